/*
 * Gathers the rules that register themselves and runs them all on one loaded pack. Check listens
 * for logged errors, builds the Pack, runs a sorted copy of the rules and removes repeated
 * problems. The Pack, the listener and the rules all add to the same list.
 */
#include "check/ContentCheck.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/assets/Catalogue.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/LocalizeTable.h"

namespace ContentCheck {
namespace {

// Rules register while static objects are being initialised, in no fixed order between source
// files. A static inside the function exists from the first call on, whichever file comes first.
std::vector<Rule>& Rules() {
    static std::vector<Rule> rules;
    return rules;
}

}  // namespace

// The parameter has been moved from by the time the tables and sprites load, hence this->content.
Pack::Pack(std::filesystem::path content, std::filesystem::path sources, ContentProblems& problems)
    : content(std::move(content)), sources(std::move(sources)), tables(this->content), sprites(this->content) {
    problems.insert(problems.end(), tables.Problems().begin(), tables.Problems().end());
    for (const Morvasta::TableBase& table : tables.GetTableList()) {
        problems.insert(problems.end(), table.RepeatedKeys().begin(), table.RepeatedKeys().end());
    }
    try {
        SoundPlayer::Load();
        soundsRead = true;
    } catch (const std::exception& error) {
        problems.push_back(error.what());
    }
}

bool Pack::HasText(std::string_view key) const {
    return tables.GetTable<Morvasta::Localize>().GetData(key) != nullptr;
}

bool Pack::HasSprite(std::string_view reference) const {
    if (reference.find('/') != reference.npos) return static_cast<bool>(sprites.Find(reference));
    return std::ranges::any_of(sprites.All(),
                               [&](const auto& atlas) { return static_cast<bool>(atlas.second.GetSprite(reference)); });
}

bool Pack::HasSound(std::string_view key) const {
    // With no list to compare against, every key would look missing, so all are accepted.
    return !soundsRead || SoundPlayer::HasSound(key);
}

bool Pack::HasAddress(std::string_view address) const {
    return Catalogue::Exists(address);
}

bool Register(Rule rule) {
    Rules().push_back(rule);
    return true;
}

ContentProblems Check(const std::filesystem::path& content, const std::filesystem::path& sources) {
    // Or every file that the pack should have would be missing, each on its own line.
    if (!std::filesystem::is_directory(content)) return {content.string() + ": there is no content folder"};
    ContentProblems problems;
    // What the loaders log as an error is a mistake in the pack, reported where they found it.
    const Log::Listener errors([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) problems.emplace_back(text);
    });
    // Built after the listener, so that errors logged while loading are caught.
    const Pack pack(content, sources, problems);
    std::vector<Rule> rules = Rules();
    std::ranges::sort(rules, [](const Rule& a, const Rule& b) { return std::string_view(a.name) < b.name; });
    for (const Rule& rule : rules) {
        // A rule that throws keeps the problems it has already added, and the rules after it still
        // run.
        try {
            rule.run(pack, problems);
        } catch (const std::exception& error) {
            problems.push_back(std::string(rule.name) + ": " + error.what());
        }
    }
    // A loader may both log a mistake and hand it back.
    ContentProblems once;
    for (std::string& problem : problems) {
        if (std::ranges::find(once, problem) == once.end()) once.push_back(std::move(problem));
    }
    return once;
}

}  // namespace ContentCheck
