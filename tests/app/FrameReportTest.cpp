/*
 * Checks how `SplitFrame` divides a step's time when the measured spans overlap. Each case starts
 * from parts that don't overlap, builds from them the nested times that a window would report, and
 * expects the split to give the parts back.
 */
#include "app/FrameReport.h"

#include "support/Testing.h"

namespace {

// A frame built from known parts, in milliseconds: what the game did besides its texts, the shapes gathered, texts laid
// out while gathering and elsewhere in the step, textures made while painting, and the graphics library's own work.
struct KnownFrame {
    const char* name;
    double updating;
    double gathering;
    double textWhileGathering;
    double textElsewhere;
    double textures;
    double painting;
    double presenting;
    double keeping;
};

TEST(FrameReportTest, AFramesPartsAddUpToItsStepWhereverItsTextsWereLaidOut) {
    constexpr double kMs = 1e-3;
    const KnownFrame frames[] = {
        {"no text", 2, 1, 0, 0, 0, 3, 4, 0},
        {"a popup's texts first laid out as it is first drawn", 1, 1, 9, 0, 0, 3, 4, 0.5},
        {"texts laid out while updating and while gathering", 3, 1, 4, 6, 0, 2, 1, 0},
        {"textures made while painting", 2, 1, 0, 2, 7, 1, 1, 0},
    };
    for (const KnownFrame& frame : frames) {
        SCOPED_TRACE(frame.name);
        // The split gets just this sum; the share laid out while gathering reaches it through
        // `gatheringText`.
        const double text = frame.textWhileGathering + frame.textElsewhere;
        // The popup's case gives 1 + 1 + 9 + 0 = 11 ms, and a step of 11 + 3 + 4 + 0.5 = 18.5 ms.
        // Painting, presenting and keeping count toward the step but not toward this.
        const double own = frame.updating + frame.gathering + text + frame.textures;
        const double step = (own + frame.painting + frame.presenting + frame.keeping) * kMs;
        // Gathering includes the texts laid out during it, and painting the textures made during
        // it. The popup reports 10 ms of gathering, 9 of them text, so 1 ms must come back.
        const Window::DrawTimes draw{.gathering = (frame.gathering + frame.textWhileGathering) * kMs,
                                     .gatheringText = frame.textWhileGathering * kMs,
                                     .painting = (frame.painting + frame.textures) * kMs,
                                     .pictures = frame.textures * kMs,
                                     .presenting = frame.presenting * kMs,
                                     .keeping = frame.keeping * kMs};
        const FrameParts parts = SplitFrame(step, text * kMs, draw);
        // What the other parts leave of the step: with texts in both places, 17 - 5 gathering - 6
        // text elsewhere - 2 painting - 1 presenting = 3 ms. Text taken off twice would make it
        // too small.
        EXPECT_NEAR(parts.updating(), frame.updating * kMs, 1e-9);
        EXPECT_NEAR(parts.gathering, frame.gathering * kMs, 1e-9);
        EXPECT_NEAR(parts.text, text * kMs, 1e-9);
        EXPECT_NEAR(parts.textures, frame.textures * kMs, 1e-9);
        EXPECT_NEAR(parts.painting, frame.painting * kMs, 1e-9);
        EXPECT_NEAR(parts.presenting, frame.presenting * kMs, 1e-9);
        EXPECT_NEAR(parts.own, own * kMs, 1e-9);
    }
}

}  // namespace
