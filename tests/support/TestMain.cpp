#include <optional>

#include "core/AppScope.h"
#include "core/BuildInfo.h"
#include "support/Testing.h"

namespace {

/// Surrounds each test, its fixture included.
class TestFrame : public testing::EmptyTestEventListener {
public:
    std::optional<ErrorWatch> errors;

private:
    void OnTestStart(const testing::TestInfo&) override {
        errors.emplace();
        scope.emplace();
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        scope.reset();
        for (const std::string& problem : errors->Problems()) ADD_FAILURE_AT(test.file(), test.line()) << problem;
        errors.reset();
    }

    std::optional<AppScope> scope;
};

TestFrame* frame = nullptr;

}  // namespace

ErrorWatch& TestErrors() {
    return frame->errors.value();
}

std::filesystem::path DefaultContentDir() {
    return std::filesystem::path(BuildInfo::SourceDir()) / "content";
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
