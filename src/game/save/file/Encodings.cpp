/*
 * Converts between stored values and the types used in play: times, big numbers, languages and
 * maps. The readers differ in how they treat bad input: times outside the calendar and malformed
 * amounts throw DamagedSave, while unreadable date texts and languages get a fallback. The two map
 * encodings store plain lists of numbers.
 */
#include "game/save/file/Encodings.h"

#include "game/frame/TimeSystem.h"

namespace SaveFormat {
namespace {

std::optional<DateTime> ParseOldDate(const std::string& text) {
    const std::string english = Text::Replace(Text::Replace(text, "p. m.", "PM"), "a. m.", "AM");
    // The dotted forms put the day first, which the general parser must not be left to guess.
    const bool isDotted = Text::Contains(english, ".") && !Text::Contains(english, ":");
    // For example, 05.3.2021 14.07.09 has dots and no colon, so this result is passed over and the
    // patterns below read it as 5 March.
    if (const auto date = DateTime::Parse(english); date && !isDotted) return date;

    const std::string bare = Text::Replace(Text::Replace(english, " PM", ""), " AM", "");
    for (const char* pattern : {"dd.M.yyyy HH.mm.ss", "dd.MM.yyyy HH.mm.ss", "M/dd/yyyy H:mm:ss", "dd/MM/yyyy h:mm:ss",
                                "dd/MM/yyyy HH:mm:ss"}) {
        if (const auto date = DateTime::ParseExact(bare, pattern)) return date;
    }
    return std::nullopt;
}

}  // namespace

DateTime TimeFromTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxValue().Ticks()) throw DamagedSave("a time lies outside the calendar");
    return DateTime(ticks);
}

BigInt NumberFromText(const std::string& text) {
    const std::optional<BigInt> number = BigInt::Parse(text);
    if (!number) throw DamagedSave("an amount is no number");
    return *number;
}

void TickText::Read(const Stored& text, DateTime& time) const {
    // Text that is no number becomes tick 0 instead of an error; a negative number still throws.
    time = TimeFromTicks(Text::ParseInt64(text).value_or(0));
}

void DateText::Read(const Stored& text, DateTime& time) const {
    const std::optional<std::int64_t> ticks = Text::ParseInt64(text);
    time = ticks ? TimeFromTicks(*ticks) : ParseOldDate(text).value_or(TimeSystem::GetCurTime());
}

std::string LanguageName::Write(Config::Language language) const {
    return EnumName(language);
}

void LanguageName::Read(const Stored& text, Config::Language& language) const {
    // Tries the name first, then a number; any other text counts as 0.
    language = ParseEnum<Config::Language>(text).value_or(Config::Language(Text::ParseInt(text).value_or(0)));
    if (!IsDefined(language)) language = Config::Language::en;
}

std::vector<int> DenseMap::Write(const OrderedMap<int, int>& map) const {
    // The index is the key, and gaps hold 0: a map with just 3 to 7 becomes 0, 0, 0, 7, and an
    // empty one 0, 0.
    Stored values(2);
    for (const auto& [key, value] : map) {
        // A negative key has no index in the list.
        if (key < 0) continue;
        if (key >= std::ssize(values)) values.resize(key + 1);
        values[key] = value;
    }
    return values;
}

void DenseMap::Read(const Stored& values, OrderedMap<int, int>& map) const {
    for (int key = 0; key < std::ssize(values); ++key) map[key] = values[key];
}

std::vector<int> PositiveKeys::Write(const OrderedMap<int, bool>& flags) const {
    Stored keys;
    for (const auto& entry : flags) keys.push_back(entry.first);
    return keys;
}

void PositiveKeys::Read(const Stored& keys, OrderedMap<int, bool>& flags) const {
    for (const int key : keys) {
        // A list of 3, 0 and -1 sets the flag of 3 alone.
        if (key > 0) flags[key] = true;
    }
}

}  // namespace SaveFormat
