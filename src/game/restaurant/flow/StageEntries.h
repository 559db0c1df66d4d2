#pragma once

#include <string_view>
#include <vector>

class InGameSystem;

/// The entries of the queue that greets the player when a stage is ready: guides, notices and offers, one after the
/// other. Each feature adds its own from its own source file; the queue takes them in the order that
/// StageEntries.cpp lists by name, and an entry whose name is missing there is a load error.
///
///     REGISTER_STAGE_ENTRY("offline reward",
///         .joins = [](const InGameSystem& flow, int stage) { return !flow.firstInit; },
///         .run = [](InGameSystem& flow) { OfflineReward::Show(seconds, flow.NextEntry()); });
///
/// When its turn comes an entry shows what it has to, and hands `flow.NextEntry()` to whatever closes it; an entry
/// that gives the queue up (the first stage's guide) never calls it.
namespace StageEntries {

struct Entry {
    /// Whether it joins the queue that is being built for stage `stage`. It may not change anything.
    bool (*joins)(const InGameSystem& flow, int stage) = nullptr;
    /// Its turn.
    void (*run)(InGameSystem& flow) = nullptr;
    /// Joining, it takes the place of every entry that joined before it: a returning player's welcome comes first
    /// of all, and what it makes up for (the offline reward among them) is not offered as well.
    bool firstOfAll = false;
};

// Adding, at static initialisation: use REGISTER_STAGE_ENTRY.
bool Add(std::string_view name, Entry entry);

// Building
/// The entries that join a queue for `stage`, in their order.
std::vector<Entry> Joining(const InGameSystem& flow, int stage);
/// The names of the entries that have been added, in their order.
std::vector<std::string_view> Plan();

}  // namespace StageEntries

#define VRISKORN_ENTRY_JOIN_INNER(a, b) a##b
#define VRISKORN_ENTRY_JOIN(a, b) VRISKORN_ENTRY_JOIN_INNER(a, b)

/// Adds an entry under its name in the order, with `.joins` and `.run`. Write it once, in the feature's own source
/// file.
#define REGISTER_STAGE_ENTRY(name, ...)                                                \
    [[maybe_unused]] static const bool VRISKORN_ENTRY_JOIN(kEntryAdded, __COUNTER__) = \
        StageEntries::Add(name, StageEntries::Entry{__VA_ARGS__})
