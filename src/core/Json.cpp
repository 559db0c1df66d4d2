/*
 * Holds JSON as a tree of `Json` values and leaves the text format to nlohmann's ordered tree.
 * `Parse` builds that tree and copies it over with `FromTree`; `Dump` goes the other way through
 * `ToTree`. Lookups that find nothing share one constant null, so they can be chained without
 * checks.
 */
#include "core/Json.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "core/Format.h"
#include "core/Numbers.h"
#include "core/Text.h"

namespace {

using Tree = nlohmann::ordered_json;

/// Texts come from servers too, and must not be able to use up the stack.
constexpr int kDeepestNesting = 200;

// Lives as long as the program, so the references that the lookups give out do not dangle.
const Json& Null() {
    static const Json null;
    return null;
}

// Called by the parser as it goes, so a deep text is stopped before `FromTree` recurses into it.
// `Parse` catches the exception; returning true keeps the value.
bool LimitNesting(int depth, Tree::parse_event_t, Tree&) {
    if (depth > kDeepestNesting) throw std::length_error("JSON is nested too deeply");
    return true;
}

Json FromTree(const Tree& tree) {
    if (tree.is_boolean()) return tree.get<bool>();
    if (tree.is_string()) return tree.get<std::string>();
    // Must come before the integer test, which is true for unsigned numbers too.
    // 9223372036854775808 is one too large for an `int64_t` and becomes a double.
    if (tree.is_number_unsigned() && !std::in_range<std::int64_t>(tree.get<std::uint64_t>())) return tree.get<double>();
    if (tree.is_number_integer()) return tree.get<std::int64_t>();
    if (tree.is_number()) return tree.get<double>();
    if (tree.is_array()) {
        Json array = Json::Array();
        for (const Tree& item : tree) array.Push(FromTree(item));
        return array;
    }
    if (!tree.is_object()) return nullptr;
    std::vector<Json::Member> members;
    for (const auto& [key, value] : tree.items()) members.emplace_back(key, FromTree(value));
    return Json::Object(std::move(members));
}

Tree ToTree(const Json& json) {
    if (json.IsNull()) return nullptr;
    if (json.IsBool()) return json.AsBool();
    if (json.IsString()) return json.AsString();
    // Comes before `IsNumber`, which is true for integers too and would send them through a
    // double, losing digits above 2^53.
    if (json.IsInteger()) return json.AsInt64();
    if (json.IsNumber()) return json.AsDouble();
    Tree tree = json.IsArray() ? Tree::array() : Tree::object();
    // At most one of these loops has anything to do: an array has no members and an object no
    // items.
    for (const Json& item : json.Items()) tree.push_back(ToTree(item));
    for (const auto& [key, value] : json.Members()) tree[key] = ToTree(value);
    return tree;
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool flag) : kind(Kind::Bool), integer(flag) {}
// Goes through the shortest text, since widening 0.1f directly would give 0.10000000149.
Json::Json(float number) : Json(Text::ParseDouble(ToText(number)).value_or(number)) {}
Json::Json(double number) : kind(Kind::Real), integer(ToInt64(number)), real(number) {}
Json::Json(std::string text) : kind(Kind::String), text(std::move(text)) {}
Json::Json(std::string_view text) : Json(std::string(text)) {}
Json::Json(const char* text) : Json(std::string(text)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// By value, so that a value can be replaced with one of its own parts.
Json& Json::operator=(Json other) noexcept {
    // Only moves happen from here on. A copy that fails does so while the parameter is made, and
    // leaves this value as it was.
    kind = other.kind;
    integer = other.integer;
    real = other.real;
    text = std::move(other.text);
    items = std::move(other.items);
    members = std::move(other.members);
    return *this;
}

Json Json::Array(std::vector<Json> items) {
    Json array;
    array.kind = Kind::Array;
    array.items = std::move(items);
    return array;
}

Json Json::Object(std::vector<Member> members) {
    Json object;
    object.kind = Kind::Object;
    object.members = std::move(members);
    return object;
}

void Json::SetInteger(std::int64_t number) {
    kind = Kind::Integer;
    integer = number;
    real = static_cast<double>(number);
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    try {
        return FromTree(Tree::parse(text, LimitNesting));
    } catch (const std::exception& problem) {
        if (error) *error = problem.what();
        return std::nullopt;
    }
}

std::string Json::Dump(int indent) const {
    // Bytes that are not valid UTF-8 are replaced instead of throwing, and other letters are
    // written unescaped.
    return ToTree(*this).dump(indent, ' ', false, Tree::error_handler_t::replace);
}

int Json::AsInt(int fallback) const {
    // A double holds every `int` exactly, so the detour does not change the fallback.
    return ToInt(AsDouble(fallback));
}

const Json& Json::operator[](std::size_t index) const {
    return index < items.size() ? items[index] : Null();
}

void Json::Push(Json item) {
    // `item` is already a value of its own, so pushing a value into itself works even when this
    // line clears it.
    if (!IsArray()) *this = Array();
    items.push_back(std::move(item));
}

const Json& Json::operator[](std::string_view key) const {
    const Json* value = Find(key);
    return value ? *value : Null();
}

const Json* Json::Find(std::string_view key) const {
    // A linear search that gives the first match. The pointer holds only until members are added
    // or removed.
    const auto found = std::ranges::find(members, key, &Member::first);
    return found == members.end() ? nullptr : &found->second;
}

Json& Json::Set(std::string_view key, Json value) {
    if (!IsObject()) *this = Object();
    // A known key keeps its place in the order; a new one goes last. The reference given back can
    // dangle once another member is added.
    if (Json* old = Find(key)) return *old = std::move(value);
    return members.emplace_back(key, std::move(value)).second;
}

void Json::Remove(std::string_view key) {
    // The key is copied because it may view the name of a member, which the erasing moves or
    // destroys while names are still being compared.
    std::erase_if(members, [removed = std::string(key)](const Member& member) { return member.first == removed; });
}

bool Json::operator==(const Json& other) const {
    const bool sameKind = kind == other.kind || (IsNumber() && other.IsNumber());
    // Comparing both number fields lets 2 equal 2.0, yet tells apart large integers that round to
    // the same double, such as 2^53 and 2^53 + 1.
    return sameKind && integer == other.integer && real == other.real && text == other.text && items == other.items &&
           std::is_permutation(members.begin(), members.end(), other.members.begin(), other.members.end());
}

std::ostream& operator<<(std::ostream& out, const Json& value) {
    return out << value.Dump();
}
