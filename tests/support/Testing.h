#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
