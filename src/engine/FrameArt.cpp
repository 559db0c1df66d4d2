#include "engine/FrameArt.h"

#include "core/AppScope.h"

namespace {

/// Less than this is an ordinary frame's: a label's new text, a picture seen at a new size.
constexpr double kSliverSeconds = 0.001;

struct LastFrame {
    double seconds = 0;
};

}  // namespace

namespace FrameArt {

void Report(double seconds) {
    PerApp<LastFrame>().seconds = seconds;
}

bool IsBeingMade() {
    return PerApp<LastFrame>().seconds > kSliverSeconds;
}

}  // namespace FrameArt
