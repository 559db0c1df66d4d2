#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// A JSON value whose objects keep their order. Reading never fails: what is missing is null, and a value of another
/// kind gives the fallback.
///
///     Json body = Json::Object({{"uid", uid}, {"items", Json::Array({1, 2})}});
///     int first = reply["items"][0].AsInt();
class Json {
public:
    using Member = std::pair<std::string, Json>;

    Json();
    Json(std::nullptr_t);
    Json(bool flag);
    Json(std::integral auto number) : Json() { SetInteger(static_cast<std::int64_t>(number)); }
    /// Keeps the float's short decimal form: 0.1f is written as 0.1.
    Json(float number);
    Json(double number);
    Json(std::string text);
    Json(std::string_view text);
    Json(const char* text);
    static Json Array(std::vector<Json> items = {});
    static Json Object(std::vector<Member> members = {});

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    /// Nothing for a malformed text; `error` then says where.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
    /// On one line, unless an indent is given.
    std::string Dump(int indent = -1) const;

    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsInteger() const { return kind == Kind::Integer; }
    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    bool AsBool(bool fallback = false) const { return IsBool() ? integer != 0 : fallback; }
    int AsInt(int fallback = 0) const;
    std::int64_t AsInt64(std::int64_t fallback = 0) const { return IsNumber() ? integer : fallback; }
    float AsFloat(float fallback = 0) const { return static_cast<float>(AsDouble(fallback)); }
    double AsDouble(double fallback = 0) const { return IsNumber() ? real : fallback; }
    std::string AsString(std::string_view fallback = {}) const { return IsString() ? text : std::string(fallback); }

    /// The number of items or members.
    std::size_t Size() const { return items.size() + members.size(); }

    // Arrays. Pushing turns a value of another kind into an array.
    const std::vector<Json>& Items() const { return items; }
    const Json& operator[](std::size_t index) const;
    void Push(Json item);

    // Objects. Setting turns a value of another kind into an object.
    const std::vector<Member>& Members() const { return members; }
    const Json& operator[](std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).Find(key)); }
    /// Gives the stored value.
    Json& Set(std::string_view key, Json value);
    void Remove(std::string_view key);

    /// The order of members does not count.
    bool operator==(const Json& other) const;
    friend std::ostream& operator<<(std::ostream& out, const Json& value);

private:
    enum class Kind { Null, Bool, Integer, Real, String, Array, Object };

    void SetInteger(std::int64_t number);

    Kind kind = Kind::Null;
    /// A number is held both ways.
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<Member> members;
};
