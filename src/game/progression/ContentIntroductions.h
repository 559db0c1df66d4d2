#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "game/data/ConfigEnums.h"

/// What follows the purchase of a stage upgrade, whatever bought it (the upgrades popup, its quick cell, an ad, the
/// HUD's tooltip): the introductions of the contents that the purchase opens, as a tutorial, a HUD button, a notice
/// or an offer. Each feature adds its own from its own source file. Those that come due together (a player back after
/// a long while, one who skipped stages) take their turns one after another, in the order a player meets them: by the
/// stage and the upgrade that open their contents, and else as ContentIntroductions.cpp lists them by name; a name
/// missing from that list is a load error.
///
///     REGISTER_CONTENT_INTRODUCTION("review",
///         .due = [](int bought) { return ContentIntroductions::OpensWith(ContentsOpenType::review, bought, false); },
///         .introduce = [] { ContentIntroductions::AfterUpgradesClose("review", [] { ...OpenUI<PopupReview>(); }); });
namespace ContentIntroductions {

/// The order that the purchases run when the upgrades popup opens, for the contents whose introduction is overdue.
inline constexpr int kPopupOpens = -1;

struct Introduction {
    /// Whether the content is to be introduced now. `bought` is the order just bought on the stage being played, or
    /// `kPopupOpens`.
    bool (*due)(int bought) = nullptr;
    /// Runs when it is due. What must not cover the upgrades popup goes through `AfterUpgradesClose`.
    void (*introduce)() = nullptr;
};

// Adding, at static initialisation: use REGISTER_CONTENT_INTRODUCTION.
bool Add(std::string_view name, Introduction introduction);

// Running
/// Introduces every content that is due, in the order. `StageUpgrades::Apply` runs it after each purchase, and the
/// upgrades popup with `kPopupOpens` as it opens.
void Run(int bought);
/// Runs `step` in its turn: once the upgrades popup has closed and the player is back in the restaurant, with no
/// popup, full-screen page or tutorial over it, after the steps that were waiting before it. It runs at once when
/// that is so already. A name waits once, however many purchases find it due.
void AfterUpgradesClose(std::string_view name, std::function<void()> step);
/// The same, for a step that may play over the upgrades popup (a tutorial that points into it, or closes it first).
void OverUpgrades(std::string_view name, std::function<void()> step);
/// Runs the waiting step now when its turn has come: the upgrades popup calls it as it closes, so that what waited
/// for it follows in the same frame.
void TakeTurn();
/// The names that run, as the list in ContentIntroductions.cpp has them.
std::vector<std::string_view> Plan();

// For `due`
/// `bought` is the content's opening order, bought on its opening stage (or past it, with `orLater`): in the main
/// mode when `main`, else in the mode being played.
bool OpensWith(Config::ContentsOpenType content, int bought, bool main, bool orLater = false);

}  // namespace ContentIntroductions

#define VRISKORN_INTRODUCTION_JOIN_INNER(a, b) a##b
#define VRISKORN_INTRODUCTION_JOIN(a, b) VRISKORN_INTRODUCTION_JOIN_INNER(a, b)

/// Adds a content's introduction under its name in the order, with `.due` and `.introduce`. Write it once, in the
/// feature's own source file.
#define REGISTER_CONTENT_INTRODUCTION(name, ...)                                                     \
    [[maybe_unused]] static const bool VRISKORN_INTRODUCTION_JOIN(kIntroductionAdded, __COUNTER__) = \
        ContentIntroductions::Add(name, ContentIntroductions::Introduction{__VA_ARGS__})
