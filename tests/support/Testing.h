#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/ErrorWatch.h"
#include "core/TempFolder.h"

// Every test runs inside an `AppScope` of its own, and fails when it logs an error that it has not declared.

/// The running test's watch.
ErrorWatch& TestErrors();

/// Declares that the rest of this test logs an error that contains the text, once or more.
inline void ExpectError(std::string text) {
    TestErrors().Expect(std::move(text));
}

/// The game's own content folder.
std::filesystem::path DefaultContentDir();

/// The running test's own folder under the test logs (`build/test-logs/shots/<suite>/<test>`, or under `$TEST_LOGS`),
/// emptied when the test starts and made on first use, so that runs side by side never overwrite each other's files.
std::filesystem::path TestShotFolder();
/// Where the running test keeps the screenshot of that name (".png" is added); a failing test names the ones it took.
std::filesystem::path TestShot(std::string_view name);

/// A case's name as a parameterised test's name: its words run together, each from a capital, all but letters and
/// digits left out ("a text key" is "ATextKey").
inline std::string CaseName(std::string_view words) {
    std::string name;
    bool upper = true;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}
