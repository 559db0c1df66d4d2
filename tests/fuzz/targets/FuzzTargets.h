#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

/// The inputs from outside that the game reads, as the fuzzer feeds them: a save, a design table, a template, a
/// story, and the data folder's settings file, preferences and sign-in session. Each takes any bytes, and must neither
/// crash nor hang nor trip a sanitizer; what is not safe to go on with ends the process, so that the fuzzer keeps the
/// input.
namespace FuzzTargets {

class Target {
public:
    virtual ~Target() = default;
    virtual void Run(std::string_view bytes) = 0;
};

struct Entry {
    const char* name;
    /// The folder of tests/fuzz/corpus and tests/fuzz/findings that its inputs are kept in.
    const char* inputs;
    /// Sets up what the inputs are fed to, once for many inputs.
    std::unique_ptr<Target> (*make)();
};

const std::vector<Entry>& All();
/// Null for an unknown name.
std::unique_ptr<Target> Make(std::string_view name);

/// The game's content: `$TEST_CONTENT`, or the checkout's. A long run can go on from a copy while the checkout
/// changes under it.
std::filesystem::path ContentDir();

/// Ends the process with the reason, as a sanitizer would, so that the fuzzer keeps the input.
[[noreturn]] void Finding(std::string_view what);

}  // namespace FuzzTargets
