/*
 * Declares how a named event is logged with keyed parameters, each holding a text, an integer or a
 * double.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

/// Records what players do.
class AnalyticsKit {
public:
    struct Parameter {
        std::string key;
        std::variant<std::string, std::int64_t, double> value;
    };

    virtual ~AnalyticsKit() = default;

    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};
