/*
 * Wraps bytes and timestamps in JSON objects under a tag key, by which the matching readers
 * recognise them, and tests a document's fields against a query's filters.
 */
#include "kits/Document.h"

#include <algorithm>

#include "core/Crypto.h"

namespace {

constexpr const char* kBytesTag = "$bytes";
constexpr const char* kTimestampTag = "$timestamp";

bool IsAtLeast(const Json& value, const Json& bound) {
    // Integers are compared as such because a double cannot hold every one beyond 2^53. Values of
    // unlike kinds, such as a text and a number, never pass.
    if (value.IsInteger() && bound.IsInteger()) return value.AsInt64() >= bound.AsInt64();
    if (value.IsNumber() && bound.IsNumber()) return value.AsDouble() >= bound.AsDouble();
    return value.IsString() && bound.IsString() && value.AsString() >= bound.AsString();
}

}  // namespace

Json DocumentField::Bytes(std::string_view bytes) {
    return Json::Object({{kBytesTag, Crypto::Base64Encode(bytes)}});
}

std::optional<std::string> DocumentField::ReadBytes(const Json& field) {
    if (!field[kBytesTag].IsString()) return std::nullopt;
    return Crypto::Base64Decode(field[kBytesTag].AsString());
}

Json DocumentField::Timestamp(DateTime utc) {
    return Json::Object({{kTimestampTag, utc.Ticks()}});
}

std::optional<DateTime> DocumentField::ReadTimestamp(const Json& field) {
    // A field still holding the ServerTimestamp mark has text under the tag, so it reads as no
    // time.
    if (!field[kTimestampTag].IsInteger()) return std::nullopt;
    return DateTime(field[kTimestampTag].AsInt64());
}

Json DocumentField::ServerTimestamp() {
    return Json::Object({{kTimestampTag, "server"}});
}

bool DocumentQuery::Matches(const Json& fields) const {
    // A query without filters matches every document.
    return std::ranges::all_of(filters, [&fields](const Filter& filter) {
        const Json& value = fields[filter.field];
        return filter.test == Filter::Test::Equal ? value == filter.value : IsAtLeast(value, filter.value);
    });
}
