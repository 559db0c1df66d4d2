/*
 * Drives the sound manager through channels backed by real audio sources, first with wav files
 * from the content folder and then with sounds packed into an asset bundle. The fixture writes
 * silent clips of different lengths, so the number of seconds that Play returns tells which clip
 * was started, and 0 tells that nothing was. Volumes and clips are then read from the audio source
 * itself, while Wait moves time on so that fades finish and short clips run out.
 */
#include "core/Files.h"
#include "engine/audio/AudioSource.h"
#include "game/data/studio/AssetBundle.h"
#include "game/data/studio/BundleManager.h"
#include "game/data/studio/SoundManager.h"
#include "support/EngineTest.h"
#include "support/SilentWav.h"

namespace {

using Vantreole::AssetBundle;
using Vantreole::SoundManager;

// The names of the enumerators serve as channel names: the fixture adds one channel as
// Channel::Bgm and the other as the string "Sfx", and both are later looked up by enumerator.
// Renaming one here breaks that match.
NAMED_ENUM(Channel, Bgm, Sfx);
NAMED_ENUM(BundleType, Sound);

class StudioSoundTest : public EngineTest {
protected:
    StudioSoundTest() {
        // The last two numbers multiply into the volume of the source, 0.5 * 0.8 = 0.4, while
        // GetVolume reports the first alone. This channel also loops, which brings the fade-in and
        // the refusal to restart a clip.
        sounds.AddAudioSource(Channel::Bgm, BundleType::Sound, true, "Bgm", "wav", 0.5f, 0.8f);
        sounds.AddAudioSource("Sfx", "", false, "Sfx/", ".wav", 1.0f, 1.0f);
    }

    // Dereferences the channel without a check, so it may be used only while the channel exists,
    // not after DisposeObject.
    AudioSource& Source(Channel channel) { return *sounds.Channel(channel)->AUDIO_SOURCE; }

    // Made once the content is written, which starts the engine anew.
    SoundManager& sounds = Made();

private:
    SoundManager& Made() {
        WriteContent("sound/Bgm/theme.wav", SilentWav(3));
        WriteContent("sound/Bgm/calm.wav", SilentWav(4));
        WriteContent("sound/Sfx/ping.wav", SilentWav(1));
        return *SoundManager::Instance();
    }
};

TEST_F(StudioSoundTest, ChannelsKeepTheirVolumesAndLoopsFadeIn) {
    EXPECT_FLOAT_EQ(sounds.GetVolume(Channel::Bgm), 0.5f);
    EXPECT_FLOAT_EQ(Source(Channel::Bgm).volume, 0.4f);
    EXPECT_EQ(sounds.GetBundleName(Channel::Bgm), "Sound");
    EXPECT_EQ(sounds.GetBundleName(Channel::Sfx), "");
    EXPECT_EQ(Find("Bgm").Parent(), &sounds.Object());

    EXPECT_FLOAT_EQ(sounds.Play(Channel::Bgm, "theme", false), 3);
    EXPECT_TRUE(sounds.IsPlaying(Channel::Bgm));
    // One second in, the volume is 0.2 of 0.4, so the fade lasts about two seconds. The next wait
    // ends at 2.2 seconds, past the fade but still inside the three-second clip.
    Wait(1);
    EXPECT_NEAR(Source(Channel::Bgm).volume, 0.2f, 0.02f) << "halfway through the fade";
    Wait(1.2);
    EXPECT_FLOAT_EQ(Source(Channel::Bgm).volume, 0.4f);
    EXPECT_FLOAT_EQ(sounds.Play(Channel::Bgm, "theme", false), 0) << "a loop that plays it already";

    // Without a channel the volume goes to both: Bgm keeps its own factor, 0.25 * 0.8 = 0.2, and
    // Sfx reports 0.25.
    sounds.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(Source(Channel::Bgm).volume, 0.2f);
    EXPECT_FLOAT_EQ(sounds.GetVolume(Channel::Sfx), 0.25f);
    EXPECT_FLOAT_EQ(sounds.GetVolume("Voice"), 0) << "no such channel";

    sounds.SetVolume(Channel::Sfx, 0);
    EXPECT_FLOAT_EQ(sounds.Play(Channel::Sfx, "ping", true), 0) << "a silent channel plays nothing";
    sounds.SetVolume(Channel::Sfx, 1);
    EXPECT_FLOAT_EQ(sounds.Play(Channel::Sfx, "ping", true), 1);
    EXPECT_FALSE(Source(Channel::Sfx).clip) << "a one-shot plays on top and keeps no clip";
    EXPECT_FLOAT_EQ(sounds.Play(Channel::Sfx, "missing", false), 0);
}

TEST_F(StudioSoundTest, PauseStopAndResume) {
    sounds.Play(Channel::Bgm, "theme", false);
    sounds.Pause(Channel::Bgm);
    EXPECT_FALSE(sounds.IsPlaying(Channel::Bgm));
    EXPECT_TRUE(Source(Channel::Bgm).clip) << "a paused channel keeps its clip";
    sounds.UnPause(Channel::Bgm);
    EXPECT_TRUE(sounds.IsPlaying(Channel::Bgm));

    sounds.Stop(Channel::Bgm);
    EXPECT_FALSE(sounds.IsPlaying(Channel::Bgm));
    EXPECT_FALSE(Source(Channel::Bgm).clip);

    // With false as its last argument Play gives the clip to the source, unlike a one-shot, so
    // Resume has something to start again after the one-second clip has run out.
    sounds.Play(Channel::Sfx, "ping", false);
    Wait(1.5);
    EXPECT_FALSE(sounds.IsPlaying(Channel::Sfx));
    sounds.Resume(Channel::Sfx);
    EXPECT_TRUE(sounds.IsPlaying(Channel::Sfx)) << "resumed from its clip";
    Wait(1.5);
    sounds.Pause();
    EXPECT_FALSE(Source(Channel::Sfx).clip) << "pausing what is not playing forgets its clip";

    sounds.DisposeObject();
    EXPECT_EQ(sounds.Channel(Channel::Bgm), nullptr);
}

TEST_F(StudioSoundTest, BundleSoundsPlayAndTheLastOnePlaysBack) {
    WriteContent("studio/AssetBundleSetting.json", R"({"m_BundleType": "Local", "m_BundleResourcePath": "Res/"})");
    const std::string bundle = AssetBundle::Pack({{"Res/Bgm/theme.wav", SilentWav(3)},
                                                  {"Res/Bgm/calm.wav", SilentWav(4)},
                                                  {"Res/Jingles/win.wav", SilentWav(2)}});
    const std::string hash = AssetBundle::HashOf(bundle);
    // The bundle is filed under its own hash, and the cached list below must name that same hash
    // for the bundle to be found on disk.
    ASSERT_TRUE(Files::Write(*Vantreole::BundleCache::FileOf("sound", hash), bundle));
    ASSERT_TRUE(Files::Write(data / "CachedBundleData",
                             R"([{"NAME": "sound", "URI": "", "HASH": ")" + hash + R"(", "CRC": 0}])"));
    bool opened = false;
    const Scope owner;
    // Opening finishes during later engine steps. The callback writes to a local by reference, so
    // that local is declared before the owner and outlives it.
    Vantreole::BundleManager::Instance()->LoadCacheBundle("sound", {owner, [&opened](bool open) { opened = open; }});
    ASSERT_TRUE(StepUntil([&] { return opened; }));

    EXPECT_FLOAT_EQ(sounds.Play(Channel::Bgm, BundleType::Sound, "theme", false, false), 3);
    EXPECT_FLOAT_EQ(sounds.Play(Channel::Bgm, BundleType::Sound, "calm", false, true), 4);
    EXPECT_EQ(sounds.Channel(Channel::Bgm)->PREV_FILE_NAME, "theme");
    // PlayBack swaps the current sound with the previous one: theme is heard again, and calm
    // becomes the one to go back to.
    EXPECT_FLOAT_EQ(sounds.PlayBack(Channel::Bgm, BundleType::Sound, false), 3);
    EXPECT_EQ(sounds.Channel(Channel::Bgm)->PREV_FILE_NAME, "calm");
    Wait(2.2);
    // This form takes the bundle, path and extension directly, so it reaches a folder that belongs
    // to neither channel.
    EXPECT_FLOAT_EQ(sounds.Play(Channel::Sfx, "sound", "Jingles/win", ".wav", false, false), 2);
    EXPECT_FLOAT_EQ(sounds.Play(Channel::Sfx, "sound", "Jingles/win", ".wav", false, true), 0)
        << "the same clip is passed over when asked";
}

}  // namespace
