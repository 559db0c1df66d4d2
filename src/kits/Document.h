#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/Json.h"

/// A record of the document store: a JSON object of fields, at a path such as "USERDATA/<user id>".
struct Document {
    /// The last name of its path.
    std::string id;
    Json fields;

    bool operator==(const Document&) const = default;
};

/// The two kinds of field that JSON lacks.
namespace DocumentField {

Json Bytes(std::string_view bytes);
std::optional<std::string> ReadBytes(const Json& field);

Json Timestamp(DateTime utc);
std::optional<DateTime> ReadTimestamp(const Json& field);
/// Stands for the moment at which the store writes the document.
Json ServerTimestamp();

}  // namespace DocumentField

/// The documents of one collection that pass every filter, in the order of their ids.
struct DocumentQuery {
    struct Filter {
        enum class Test { Equal, AtLeast };

        std::string field;
        Test test = Test::Equal;
        Json value;
    };

    std::string collection;
    std::vector<Filter> filters = {};

    bool Matches(const Json& fields) const;
};
