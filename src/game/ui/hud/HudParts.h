#pragma once

#include <string_view>
#include <vector>

/// Where on the restaurant's HUD a part goes: at the end of an edge's column, so that it slides with the edge, or over
/// the middle of the restaurant, where its template's own anchors place it.
enum class HudPlace { Left, Right, Top, Bottom, Middle };

/// The parts of the restaurant's HUD that features add from their own files: a template put in its place whenever a
/// HUD is made, shown by its rule and, when it is a button, answering taps. They go in the order that HudParts.cpp
/// lists by name, and a part whose name is missing there is a load error.
///
///     REGISTER_HUD_PART("stage quest", .place = HudPlace::Middle, .path = "UI/HUD/StageQuest");
///     REGISTER_HUD_PART("costumes", .place = HudPlace::Left, .path = "UI/HUD/CostumeButton",
///                       .shows = [] { return ProjectUtility::ContentsOpenCheck(ContentsOpenType::costume, false); },
///                       .tap = [] { GameRoot::UISystem().OpenUI<PageCostume>(); });
namespace HudParts {

struct Part {
    HudPlace place = HudPlace::Middle;
    /// The address of its template.
    std::string_view path;
    /// Whether it shows now, asked whenever the HUD shows and after the upgrades popup has closed. Empty leaves it
    /// to the template's own components.
    bool (*shows)() = nullptr;
    /// What a tap does, when the template's root is a button.
    void (*tap)() = nullptr;
};

struct Named {
    std::string_view name;
    Part part;
};

// Adding, at static initialisation: use REGISTER_HUD_PART.
bool Add(std::string_view name, Part part);

/// The parts that have been added, in their order.
std::vector<Named> InOrder();

}  // namespace HudParts

#define VRISKORN_HUD_PART_JOIN_INNER(a, b) a##b
#define VRISKORN_HUD_PART_JOIN(a, b) VRISKORN_HUD_PART_JOIN_INNER(a, b)

/// Adds a HUD part under its name in the order. Write it once, in the feature's own source file.
#define REGISTER_HUD_PART(name, ...)                                                        \
    [[maybe_unused]] static const bool VRISKORN_HUD_PART_JOIN(kHudPartAdded, __COUNTER__) = \
        HudParts::Add(name, HudParts::Part{__VA_ARGS__})
