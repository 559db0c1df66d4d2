#pragma once

#include <string>
#include <vector>

#include "core/Log.h"

/// Holds the errors logged while it lives against those that were declared, for tests and driver scripts.
class ErrorWatch {
public:
    ErrorWatch();

    /// From now on, errors that contain this text are wanted, and at least one must come.
    void Expect(std::string text);
    /// One line for each undeclared error and for each declared one that never came.
    std::vector<std::string> Problems() const;

private:
    struct Expected {
        std::string text;
        bool seen = false;
    };

    void Hear(std::string_view error);

    std::vector<Expected> expected;
    std::vector<std::string> undeclared;
    Log::Listener listener;
};
