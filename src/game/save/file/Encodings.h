#pragma once

#include <string>
#include <vector>

#include "core/Text.h"
#include "game/save/file/SaveLink.h"

/// The forms in which members that are no plain numbers or lists lie in the save file.
namespace SaveFormat {

/// A big number as decimal text. Any other text fails the load.
struct BigText {
    using Stored = std::string;
    Stored Write(const BigInt& number) const { return number.ToString(); }
    template <class Member>
    void Read(const Stored& text, Member& number) const {
        number = NumberFromText(text);
    }
};

/// The same, but any other text leaves the member as it is.
struct OptionalBigText : BigText {
    template <class Member>
    void Read(const Stored& text, Member& number) const {
        if (const auto parsed = BigInt::Parse(text)) number = *parsed;
    }
};

/// Texts joined with ";".
struct TextList {
    using Stored = std::string;
    template <class List>
    Stored Write(const List& texts) const {
        return Text::Join({texts.begin(), texts.end()}, ";");
    }
    template <class List>
    void Read(const Stored& joined, List& texts) const {
        if (joined.empty()) return;
        for (std::string& text : Text::Split(joined, ';')) Append(texts, std::move(text));
    }
};

/// A time as its ticks in decimal. Any other text reads as "never".
struct TickText {
    using Stored = std::string;
    Stored Write(DateTime time) const { return std::to_string(time.Ticks()); }
    void Read(const Stored& text, DateTime& time) const;
};

/// The same, where old versions wrote a date in the device's own format. Any other text reads as now.
struct DateText : TickText {
    void Read(const Stored& text, DateTime& time) const;
};

/// A language by its name or number; English for any other text.
struct LanguageName {
    using Stored = std::string;
    Stored Write(Config::Language language) const;
    void Read(const Stored& text, Config::Language& language) const;
};

/// A map with small keys as a list in which element i is the value of key i.
struct DenseMap {
    using Stored = std::vector<int>;
    Stored Write(const OrderedMap<int, int>& map) const;
    void Read(const Stored& values, OrderedMap<int, int>& map) const;
};

/// The keys of a map of flags. They read back as set, and those below 1 not at all.
struct PositiveKeys {
    using Stored = std::vector<int>;
    Stored Write(const OrderedMap<int, bool>& flags) const;
    void Read(const Stored& keys, OrderedMap<int, bool>& flags) const;
};

/// How many of something the restaurant puts on stage. A damaged number must not make it create billions.
struct Headcount {
    static constexpr int kLimit = 1000;

    using Stored = int;
    Stored Write(int count) const { return count; }
    template <class Member>
    void Read(Stored stored, Member& count) const {
        count = std::min(stored, kLimit);
    }
};

/// A list of records, of which only the first with each key is read.
template <class Record>
struct FirstOfEach {
    using Stored = std::vector<std::shared_ptr<Record>>;
    using Keyed = OrderedMap<int, std::shared_ptr<Record>>;

    Stored Write(const ReactiveList<std::shared_ptr<Record>>& records) const { return records.Items(); }
    void Read(const Stored& stored, ReactiveList<std::shared_ptr<Record>>& records) const {
        OrderedSet<int> seen;
        for (const auto& record : stored) {
            if (seen.insert((*record).*key).second) records.Add(record);
        }
    }

    Stored Write(const Keyed& records) const {
        Stored stored;
        for (const auto& entry : records) stored.push_back(entry.second);
        return stored;
    }
    void Read(const Stored& stored, Keyed& records) const {
        for (const auto& record : stored) records.emplace((*record).*key, record);
    }

    int Record::*key;
};
template <class Record>
FirstOfEach(int Record::*) -> FirstOfEach<Record>;

}  // namespace SaveFormat
