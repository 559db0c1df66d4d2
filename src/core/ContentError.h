#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

/// A mistake in the content pack. Its message reads "file:line: problem".
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
    ContentError(std::string_view file, int line, std::string_view problem)
        : ContentError(std::string(file) + ":" + std::to_string(line) + ": " + std::string(problem)) {}
};
