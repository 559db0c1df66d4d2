// One fuzzer, for the target that the build names: the fuzzing engine calls these two.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/targets/FuzzTargets.h"

namespace {

/// Never destroyed: the fuzzer ends the process from inside, after the log's listeners of the thread have gone.
FuzzTargets::Target*& Current() {
    static FuzzTargets::Target* target = nullptr;
    return target;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Current() = FuzzTargets::Make(VRISKORN_FUZZ_TARGET).release();
    if (!Current()) FuzzTargets::Finding("no such target");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Current()->Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
