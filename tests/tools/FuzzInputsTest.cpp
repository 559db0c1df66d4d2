#include "core/BuildInfo.h"
#include "core/Files.h"
#include "fuzz/targets/FuzzTargets.h"
#include "support/Testing.h"

namespace {

/// What the fuzzers start from, and every input that once crashed the game: each must go through cleanly.
TEST(FuzzInputsTest, TheKeptInputsAndEveryFindingGoThroughEachTarget) {
    const Files::Path fuzz = Files::Path(BuildInfo::SourceDir()) / "tests/fuzz";
    for (const FuzzTargets::Entry& entry : FuzzTargets::All()) {
        std::vector<Files::Path> inputs = Files::List(fuzz / "corpus" / entry.inputs);
        for (const Files::Path& finding : Files::List(fuzz / "findings" / entry.inputs)) inputs.push_back(finding);
        ASSERT_FALSE(inputs.empty()) << entry.name;
        const std::unique_ptr<FuzzTargets::Target> target = entry.make();
        for (const Files::Path& input : inputs) {
            SCOPED_TRACE(input.string());
            target->Run(Files::Read(input).value());
        }
    }
}

}  // namespace
