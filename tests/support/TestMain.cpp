#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

#include "core/AppScope.h"
#include "core/BuildInfo.h"
#include "support/Testing.h"

namespace {

/// Surrounds each test, its fixture included.
class TestFrame : public testing::EmptyTestEventListener {
public:
    std::optional<ErrorWatch> errors;
    /// The running test's screenshot folder once it has been asked for, and the shots named so far.
    std::optional<std::filesystem::path> shotFolder;
    std::vector<std::filesystem::path> shots;

private:
    void OnTestStart(const testing::TestInfo&) override {
        errors.emplace();
        scope.emplace();
        shotFolder.reset();
        shots.clear();
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        scope.reset();
        for (const std::string& problem : errors->Problems()) ADD_FAILURE_AT(test.file(), test.line()) << problem;
        errors.reset();
        // What the screen looked like is often the quickest way to the fault.
        if (test.result()->Failed()) {
            for (const std::filesystem::path& shot : shots) {
                if (std::filesystem::exists(shot)) std::cout << "  screenshot: " << shot.string() << "\n";
            }
        }
    }

    std::optional<AppScope> scope;
};

/// The test logs' folder: `$TEST_LOGS`, or the build's own.
std::filesystem::path TestLogs() {
    if (const char* logs = std::getenv("TEST_LOGS"); logs && *logs) return logs;
    return std::filesystem::path(BuildInfo::SourceDir()) / "build" / "test-logs";
}

/// A test's name as a folder: a parameterised one's slashes become dashes.
std::string FolderName(std::string_view name) {
    std::string folder(name);
    std::ranges::replace(folder, '/', '-');
    return folder;
}

TestFrame* frame = nullptr;

}  // namespace

ErrorWatch& TestErrors() {
    return frame->errors.value();
}

std::filesystem::path DefaultContentDir() {
    if (const char* content = std::getenv("TEST_CONTENT"); content && *content) return content;
    return std::filesystem::path(BuildInfo::SourceDir()) / "content";
}

std::filesystem::path TestShotFolder() {
    if (!frame->shotFolder) {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path folder =
            TestLogs() / "shots" / FolderName(test.test_suite_name()) / FolderName(test.name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        frame->shotFolder = folder;
    }
    return *frame->shotFolder;
}

std::filesystem::path TestShot(std::string_view name) {
    std::filesystem::path shot = TestShotFolder() / (std::string(name) + ".png");
    if (std::ranges::find(frame->shots, shot) == frame->shots.end()) frame->shots.push_back(shot);
    return shot;
}

// fontconfig keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    frame = new TestFrame;
    testing::UnitTest::GetInstance()->listeners().Append(frame);
    return RUN_ALL_TESTS();
}
