#include "engine/audio/VoiceMix.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "support/Testing.h"

namespace {

using Samples = std::vector<std::int16_t>;

/// `frames` frames of the same sample in both speakers.
Samples Steady(std::int16_t sample, std::size_t frames = 8) {
    return Samples(frames * 2, sample);
}

/// Frames 1, 2, 3, ... in the left speaker and their negatives in the right.
Samples Ramp(std::size_t frames) {
    Samples samples;
    for (std::size_t frame = 1; frame <= frames; ++frame) {
        samples.push_back(static_cast<std::int16_t>(frame));
        samples.push_back(static_cast<std::int16_t>(-static_cast<int>(frame)));
    }
    return samples;
}

Samples Mixed(VoiceMix& mix, std::size_t frames) {
    Samples out(frames * 2, 12345);
    mix.Mix(out);
    return out;
}

/// The left speaker's samples.
std::vector<int> Left(const Samples& samples) {
    std::vector<int> left;
    for (std::size_t at = 0; at < samples.size(); at += 2) left.push_back(samples[at]);
    return left;
}

struct LevelCase {
    const char* name;
    Mixer::Level level;
    int left;
    int right;
};

class VoiceMixLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(VoiceMixLevelTest, AVoiceIsHeardAtItsVolumeAndPanning) {
    const LevelCase& heard = GetParam();
    VoiceMix mix;
    const Samples sound = Steady(10000);
    mix.Start(mix.FreeChannel(), 1, sound, false, VoiceMix::GainsOf(heard.level));
    const Samples out = Mixed(mix, 1);
    EXPECT_NEAR(out[0], heard.left, 1);
    EXPECT_NEAR(out[1], heard.right, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, VoiceMixLevelTest,
                         testing::Values(LevelCase{"full in the middle", {1, 0}, 10000, 10000},
                                         LevelCase{"half", {0.5f, 0}, 5000, 5000}, LevelCase{"silent", {0, 0}, 0, 0},
                                         LevelCase{"louder than full", {3, 0}, 10000, 10000},
                                         LevelCase{"all left", {1, -1}, 10000, 0},
                                         LevelCase{"all right", {1, 1}, 0, 10000},
                                         LevelCase{"half left at half", {0.5f, -0.5f}, 5000, 2500},
                                         LevelCase{"past the right", {1, 4}, 0, 10000}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(VoiceMixTest, VoicesAreSummedAndClippedToTheSamplesRange) {
    VoiceMix mix;
    const Samples loud = Steady(20000);
    const Samples low = Steady(-20000);
    const Samples soft = Steady(-5000);
    mix.Start(0, 1, loud, false, {1, 1});
    mix.Start(1, 2, loud, false, {1, 0.25f});
    EXPECT_EQ(Left(Mixed(mix, 2)), std::vector({32767, 32767}));
    mix.Stop(0);
    mix.Start(2, 3, soft, false, {1, 1});
    EXPECT_EQ(Mixed(mix, 1), Samples({15000, 0}));

    VoiceMix under;
    under.Start(0, 1, low, false, {1, 1});
    under.Start(1, 2, low, false, {1, 1});
    EXPECT_EQ(Mixed(under, 1), Samples({-32768, -32768}));
}

TEST(VoiceMixTest, ASoundThatEndsFallsSilentAndFreesItsChannel) {
    VoiceMix mix;
    const Samples sound = Ramp(3);
    const int channel = mix.FreeChannel();
    mix.Start(channel, 7, sound, false, {1, 1});
    EXPECT_TRUE(mix.Plays(channel));
    EXPECT_EQ(mix.ChannelOf(7), channel);
    EXPECT_EQ(Left(Mixed(mix, 5)), std::vector({1, 2, 3, 0, 0}));
    EXPECT_FALSE(mix.Plays(channel));
    EXPECT_EQ(mix.ChannelOf(7), -1);

    // Every channel taken, there is none free until one ends.
    const Samples longer = Steady(1, 4);
    for (int each = 0; each < VoiceMix::kChannelCount; ++each)
        mix.Start(mix.FreeChannel(), 10 + each, longer, false, {});
    EXPECT_EQ(mix.FreeChannel(), -1);
    Mixed(mix, 4);
    EXPECT_NE(mix.FreeChannel(), -1);
}

TEST(VoiceMixTest, ALoopStartsAgainAcrossPiecesAndStopsOnlyWhenTold) {
    VoiceMix mix;
    const Samples sound = Ramp(3);
    mix.Start(0, 1, sound, true, {1, 1});
    EXPECT_EQ(Left(Mixed(mix, 8)), std::vector({1, 2, 3, 1, 2, 3, 1, 2}));
    // Longer than the mixer mixes at once.
    const std::vector<int> many = Left(Mixed(mix, VoiceMix::kPieceFrames * 2 + 5));
    for (std::size_t frame = 0; frame < many.size(); ++frame) ASSERT_EQ(many[frame], (frame + 2) % 3 + 1) << frame;

    // A stop is heard at the next piece; the channel is busy until the device has let go of the sound.
    mix.SetGains(0, {0.5f, 0.5f});
    mix.Stop(0);
    EXPECT_TRUE(mix.Plays(0));
    EXPECT_EQ(Left(Mixed(mix, 2)), std::vector({0, 0}));
    EXPECT_FALSE(mix.Plays(0));
}

TEST(VoiceMixTest, ALevelChangeIsHeardFromTheNextPiece) {
    VoiceMix mix;
    const Samples sound = Steady(1000, 100);
    mix.Start(0, 1, sound, false, {1, 1});
    Mixed(mix, 1);
    mix.SetGains(0, VoiceMix::GainsOf({0.5f, 1}));
    EXPECT_EQ(Mixed(mix, 1), Samples({0, 500}));
}

TEST(VoiceMixTest, APauseHoldsEveryVoiceWhereItIsAndOnesStartedDuringIt) {
    VoiceMix mix;
    const Samples sound = Ramp(6);
    mix.Start(0, 1, sound, false, {1, 1});
    EXPECT_EQ(Left(Mixed(mix, 2)), std::vector({1, 2}));
    mix.SetPaused(true);
    mix.Start(1, 2, sound, false, {1, 1});
    EXPECT_EQ(Mixed(mix, 3), Samples(6, 0));
    mix.SetPaused(false);
    // 3 + 1, 4 + 2, ...
    EXPECT_EQ(Left(Mixed(mix, 3)), std::vector({4, 6, 8}));
}

/// The decoder's side of a sound decoded as it plays: writes its next frames and hands them to the device.
void Decode(GrowingSound& sound, const Samples& whole, std::size_t frames, bool complete = false) {
    const std::size_t at = sound.decoded.load();
    std::copy_n(whole.begin() + static_cast<std::ptrdiff_t>(at * 2), frames * 2, sound.samples.get() + at * 2);
    sound.decoded.store(at + frames);
    sound.complete.store(complete);
}

TEST(VoiceMixTest, ASoundDecodedAsItPlaysIsHeardAsTheWholeWouldBeWaitingWhereTheDecoderHasNotReached) {
    // Longer than two of the device's pieces, so that the decoder's pieces below fall within it.
    constexpr std::size_t kFrames = 2 * VoiceMix::kPieceFrames + 20;
    const Samples whole = Ramp(kFrames);
    VoiceMix wholly;
    wholly.Start(0, 1, whole, false, {0.5f, 1});
    const Samples expected = Mixed(wholly, kFrames + 5);

    // The decoder keeps ahead of the device, by pieces of another length than the device's.
    GrowingSound growing(kFrames);
    VoiceMix mix;
    Decode(growing, whole, 700);
    mix.Start(0, 1, growing, false, {0.5f, 1});
    Samples heard = Mixed(mix, 300);
    Decode(growing, whole, 700);
    const Samples more = Mixed(mix, 800);
    Decode(growing, whole, kFrames - 1400, true);
    const Samples rest = Mixed(mix, kFrames + 5 - 1100);
    heard.insert(heard.end(), more.begin(), more.end());
    heard.insert(heard.end(), rest.begin(), rest.end());
    EXPECT_EQ(heard, expected);
    EXPECT_FALSE(mix.Plays(0));

    // Where the decoder has not reached yet, the voice waits: nothing is skipped, and it ends only once complete.
    GrowingSound late(6);
    Decode(late, Ramp(6), 2);
    mix.Start(1, 2, late, false, {1, 1});
    EXPECT_EQ(Left(Mixed(mix, 4)), std::vector({1, 2, 0, 0}));
    EXPECT_TRUE(mix.Plays(1));
    Decode(late, Ramp(6), 3);
    EXPECT_EQ(Left(Mixed(mix, 2)), std::vector({3, 4}));
    EXPECT_EQ(Left(Mixed(mix, 2)), std::vector({5, 0}));
    late.complete.store(true);
    EXPECT_EQ(Left(Mixed(mix, 1)), std::vector({0}));
    EXPECT_FALSE(mix.Plays(1));

    // A loop starts again only from the end of the whole sound, and one that turns out empty ends.
    GrowingSound looped(4);
    Decode(looped, Ramp(4), 3);
    mix.Start(2, 3, looped, true, {1, 1});
    EXPECT_EQ(Left(Mixed(mix, 4)), std::vector({1, 2, 3, 0}));
    Decode(looped, Ramp(4), 1, true);
    EXPECT_EQ(Left(Mixed(mix, 4)), std::vector({4, 1, 2, 3}));
    GrowingSound empty(4);
    empty.complete.store(true);
    mix.Start(3, 4, empty, true, {1, 1});
    mix.Stop(2);
    EXPECT_EQ(Mixed(mix, 1), Samples(2, 0));
    EXPECT_FALSE(mix.Plays(3));
}

/// The decoder's side of the music: writes `frames` of `sample`, and says how many fitted.
std::size_t AddMusic(VoiceMix& mix, std::int16_t sample, std::size_t frames) {
    std::size_t added = 0;
    while (added < frames) {
        const std::span<std::int16_t> space = mix.MusicSpace();
        const std::size_t count = std::min(space.size() / 2, frames - added);
        if (count == 0) break;
        std::fill_n(space.begin(), count * 2, sample);
        mix.AddMusic(count);
        added += count;
    }
    return added;
}

TEST(VoiceMixTest, MusicIsHeardAtItsVolumeAndTheNextPieceEndsTheOneBeforeAtOnce) {
    VoiceMix mix;
    mix.AskForMusic(1);
    mix.TakeOnMusic(1);
    // Nothing is written until the device has let go of what came before.
    EXPECT_TRUE(mix.MusicSpace().empty());
    Mixed(mix, 1);
    EXPECT_EQ(AddMusic(mix, 8000, VoiceMix::kMusicFrames + 10), VoiceMix::kMusicFrames);
    mix.SetMusicVolume(0.5f);
    EXPECT_EQ(Mixed(mix, 2), Samples(4, 4000));
    EXPECT_EQ(AddMusic(mix, 8000, 10), 2u);
    // Paused, the music waits too.
    mix.SetPaused(true);
    EXPECT_EQ(Mixed(mix, 2), Samples(4, 0));
    mix.SetPaused(false);
    EXPECT_EQ(Mixed(mix, 1), Samples(2, 4000));

    // The ring is still full of the first piece, which is never heard again, even before the decoder takes on the next.
    mix.AskForMusic(2);
    EXPECT_EQ(Mixed(mix, 2), Samples(4, 0));
    EXPECT_FALSE(mix.MusicSpace().empty());
    mix.TakeOnMusic(2);
    EXPECT_TRUE(mix.MusicSpace().empty());
    EXPECT_EQ(Mixed(mix, 2), Samples(4, 0));
    EXPECT_EQ(AddMusic(mix, -2000, 3), 3u);
    EXPECT_EQ(Left(Mixed(mix, 4)), std::vector({-1000, -1000, -1000, 0}));
}

}  // namespace
