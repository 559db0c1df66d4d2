#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "game/save/PlayerState.h"
#include "game/save/schema/UserData_generated.h"

/// Carries records to and from the tables of the save file. Each record has one `Map` function that pairs its members
/// with the table's fields, and that same function both writes and reads, so the two directions cannot drift apart.
///
/// Reading always fills a newly made record from a buffer that the verifier has passed.
namespace SaveFormat {

namespace Data = Morvasta::Data;

/// Thrown while reading a buffer that is well formed but holds something impossible.
struct DamagedSave : std::runtime_error {
    using runtime_error::runtime_error;
};

struct Output {
    flatbuffers::FlatBufferBuilder builder;
    bool keepEmptyLists = false;
};

struct Input {
    /// Counts elements and characters against the buffer's size. A crafted buffer can point at one long vector from
    /// many tables, which would otherwise make a small file take any amount of time and memory.
    void Spend(std::size_t amount) {
        if (amount > allowance) throw DamagedSave("it holds more than fits in it");
        allowance -= amount;
    }

    std::size_t allowance;
};

DateTime TimeFromTicks(std::int64_t ticks);
BigInt NumberFromText(const std::string& text);

template <class Table>
class Link;

// ---- Containers

template <class T>
void Append(std::vector<T>& list, std::type_identity_t<T> item) {
    list.push_back(std::move(item));
}
template <class T>
void Append(ReactiveList<T>& list, T item) {
    list.Add(std::move(item));
}
inline void Append(std::deque<int>& queue, int item) {
    queue.push_back(item);
}
inline void Append(OrderedSet<int>& set, int item) {
    set.insert(item);
}
template <class Key, class Value>
void Append(OrderedMap<Key, Value>& map, std::pair<Key, Value> entry) {
    if (!map.insert(std::move(entry)).second) throw DamagedSave("a key occurs twice");
}

template <class List>
using ItemOf = std::remove_cvref_t<decltype(*std::declval<const List&>().begin())>;

template <class T>
constexpr bool kIsShared = false;
template <class T>
constexpr bool kIsShared<std::shared_ptr<T>> = true;

// ---- Values, by the type of the field that holds them

template <class Wire>
struct Value {
    template <class Member>
    static Wire Write([[maybe_unused]] Output& out, const Member& member) {
        if constexpr (requires { member.Value(); }) {
            return Write(out, member.Value());
        } else if constexpr (std::is_same_v<Member, DateTime>) {
            return member.Ticks();
        } else {
            return static_cast<Wire>(member);
        }
    }
    template <class Member>
    static void Read([[maybe_unused]] Input& in, Wire wire, Member& member) {
        if constexpr (std::is_same_v<Member, SavedInt>) {
            member.Restore(wire);
        } else if constexpr (requires { member.Value(); }) {
            auto plain = member.Value();
            Read(in, wire, plain);
            member.Set(plain);
        } else if constexpr (std::is_same_v<Member, DateTime>) {
            member = TimeFromTicks(wire);
        } else {
            member = static_cast<Member>(wire);
        }
    }
};

template <>
struct Value<const flatbuffers::String*> {
    static flatbuffers::Offset<flatbuffers::String> Write(Output& out, const std::string& text) {
        return out.builder.CreateString(text);
    }
    static void Read(Input& in, const flatbuffers::String* saved, std::string& text) {
        if (!saved) return;
        in.Spend(saved->size());
        text = saved->str();
    }
};

/// A sub-table. An absent one leaves the record as it was made.
template <class Table>
struct Value<const Table*> {
    template <class Record>
    static flatbuffers::Offset<Table> Write(Output& out, const Record& record) {
        if constexpr (kIsShared<Record>) {
            return Write(out, *record);
        } else {
            Link<Table> link(out);
            Map(link, const_cast<Record&>(record));
            return link.Finish();
        }
    }
    template <class Record>
    static void Read(Input& in, const Table* saved, Record& record) {
        if (!saved) return;
        if constexpr (kIsShared<Record>) {
            if (!record) record = std::make_shared<typename Record::element_type>();
            Read(in, saved, *record);
        } else {
            Link<Table> link(in, *saved);
            Map(link, record);
        }
    }
};

/// A vector. One of tables is left out when it is empty, one of numbers is not.
template <class Element>
struct Value<const flatbuffers::Vector<Element>*> {
    using Saved = flatbuffers::Vector<Element>;
    using Each = Value<typename Saved::return_type>;

    template <class List>
    static flatbuffers::Offset<Saved> Write(Output& out, const List& list) {
        std::vector<Element> elements;
        for (const ItemOf<List>& item : list) elements.push_back(Each::Write(out, item));
        if (elements.empty() && !std::is_arithmetic_v<Element> && !out.keepEmptyLists) return {};
        return out.builder.CreateVector(elements);
    }
    template <class List>
    static void Read(Input& in, const Saved* saved, List& list) {
        if (!saved) return;
        in.Spend(saved->size());
        for (flatbuffers::uoffset_t i = 0; i < saved->size(); ++i) {
            ItemOf<List> item{};
            Each::Read(in, saved->Get(i), item);
            Append(list, std::move(item));
        }
    }
};

// ---- Tables

/// Leaves a vector of numbers out of the file when it is empty.
struct UnlessEmpty {};

/// One record's tie to its table, in one direction.
template <class SavedTable>
class Link {
public:
    using Table = SavedTable;
    using Builder = typename Table::Builder;

    explicit Link(Output& out) : out(&out) {}
    Link(Input& in, const Table& saved) : in(&in), saved(&saved) {}

    /// The table being read, or null while writing.
    const Table* Reading() const { return saved; }

    template <auto Get, auto Add, class Member>
    void Carry(Member& member) {
        using Field = Value<decltype((saved->*Get)())>;
        if (saved) {
            Field::Read(*in, (saved->*Get)(), member);
        } else {
            Queue<Add>(Field::Write(*out, member));
        }
    }
    template <auto Get, auto Add, class Member>
    void Carry(Member& member, UnlessEmpty) {
        if (saved || out->keepEmptyLists || !member.empty()) Carry<Get, Add>(member);
    }
    /// An encoding has a type `Stored`, and `Write` and `Read` to turn the member into it and back.
    template <auto Get, auto Add, class Member, class Encoding>
    void Carry(Member& member, Encoding encoding) {
        typename Encoding::Stored stored{};
        if (!saved) stored = encoding.Write(member);
        Carry<Get, Add>(stored);
        if (saved) encoding.Read(stored, member);
    }

    flatbuffers::Offset<Table> Finish() {
        Builder table(out->builder);
        for (const Queued& field : queued) field.add(table, field.bits);
        return table.Finish();
    }

private:
    struct Queued {
        void (*add)(Builder&, std::int64_t);
        std::int64_t bits;
    };

    // A table cannot be opened before its last child is built, so its fields wait until `Finish`.
    template <auto Add, class Wire>
    void Queue(Wire wire) {
        if constexpr (std::is_same_v<Wire, float>) {
            queued.push_back({[](Builder& table, std::int64_t bits) { (table.*Add)(std::bit_cast<float>(int(bits))); },
                              std::bit_cast<int>(wire)});
        } else {
            queued.push_back({[](Builder& table, std::int64_t bits) { (table.*Add)(Wire(bits)); }, Bits(wire)});
        }
    }
    static std::int64_t Bits(std::int64_t number) { return number; }
    template <class Child>
    static std::int64_t Bits(flatbuffers::Offset<Child> child) {
        return child.o;
    }

    Output* out = nullptr;
    std::vector<Queued> queued;
    Input* in = nullptr;
    const Table* saved = nullptr;
};

template <class LinkType>
using TableOf = typename std::remove_reference_t<LinkType>::Table;

}  // namespace SaveFormat

/// Inside a `Map` function: pairs a field of the table with a member, and perhaps names an encoding.
#define FIELD(name, ...) \
    link.template Carry<&TableOf<decltype(link)>::name, &TableOf<decltype(link)>::Builder::add_##name>(__VA_ARGS__)
