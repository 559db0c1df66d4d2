#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <thread>

#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/DeviceMixer.h"
#include "engine/audio/SoundReader.h"
#include "support/EngineTest.h"

namespace {

struct RecordingMixer final : Mixer {
    Voice Play(const std::filesystem::path&, Mode mode, Level level) override {
        modes.push_back(mode);
        const auto voice = static_cast<Voice>(modes.size());
        levels[voice] = level;
        return voice;
    }
    void SetLevel(Voice voice, Level level) override { levels.at(voice) = level; }
    void Stop(Voice voice) override { levels.erase(voice); }
    void SetPaused(bool value) override { paused = value; }

    std::vector<Mode> modes;
    std::map<Voice, Level> levels;
    bool paused = false;
};

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        WriteContent("sound/effects/notes.txt", "");
        Synthesise("effects/blip.wav", "0.5");
        Synthesise("tune.ogg", "6");
        source = SceneObject::Create("Source").Add<AudioSource>();
    }
    void Synthesise(const std::string& file, const std::string& seconds) {
        const std::string path = engine->ContentDir() / "sound" / file;
        ASSERT_EQ(std::system(("sox -n -r 8000 '" + path + "' synth " + seconds + " sine 440 vol 0.5").c_str()), 0);
    }

    Ref<AudioSource> source;
};

/// Effects are decoded beside the game: waits until the mixer keeps other than `before` decoded, for at most 10 s.
std::size_t DecodedOnceChanged(const Mixer& mixer, std::size_t before) {
    for (int tries = 0; tries < 1000 && mixer.DecodedBytes() == before; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return mixer.DecodedBytes();
}

int LoudestOf(std::span<const std::int16_t> samples) {
    return std::abs(std::ranges::max(samples, {}, [](int sample) { return std::abs(sample); }));
}

/// The loudest sample of what the mixer plays next, asked for a little later, as the device would: effects are
/// decoded as they play.
int Loudest(DeviceMixer& mixer) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<std::int16_t> samples(2048);
    mixer.Fill(samples);
    return LoudestOf(samples);
}

TEST_F(AudioTest, ASoundLastsItsLengthWithNoDevice) {
    EXPECT_FLOAT_EQ(AudioClip::Find("tune").Length(), 6);
    EXPECT_FALSE(AudioClip::Find("notes"));
    Time::SetScale(0);
    source->PlayOneShot(AudioClip::Find("blip"));
    Wait(0.45);
    EXPECT_TRUE(source->IsPlaying());
    Wait(0.1);
    EXPECT_FALSE(source->IsPlaying());

    source->clip = AudioClip::Find("blip");
    source->loop = true;
    source->Play();
    Wait(2);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, TheMixerFollowsTheSource) {
    Audio::Get().SetMixer(std::make_unique<RecordingMixer>());
    const auto& mixer = static_cast<RecordingMixer&>(*Audio::Get().Output());
    SceneObject::Create("Ear").Add<AudioListener>();
    source->clip = AudioClip::Find("tune");
    source->loop = true;
    source->Play();
    source->Play();
    EXPECT_EQ(mixer.modes.back(), Mixer::Mode::Music);
    ASSERT_EQ(mixer.levels.size(), 1u);
    const Mixer::Level& level = mixer.levels.begin()->second;

    source->spatialBlend = 1;
    source->Object().SetPosition({-(source->minDistance + source->maxDistance) / 2, 0});
    Step();
    EXPECT_FLOAT_EQ(level.volume, 0.5f);
    EXPECT_LT(level.pan, 0);
    source->mute = true;
    Step();
    EXPECT_EQ(level.volume, 0);

    engine->SetPaused(true);
    EXPECT_TRUE(mixer.paused);
    source->Object().Destroy();
    Step();
    EXPECT_TRUE(mixer.levels.empty());
}

TEST_F(AudioTest, ARealMixerPlaysBothFormatsAndNoDeviceIsNoError) {
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    EXPECT_FALSE(OpenDeviceMixer());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::unique_ptr<Mixer> mixer = OpenDeviceMixer();
    ASSERT_TRUE(mixer);
    EXPECT_NE(mixer->Play(AudioClip::Find("tune").File(), Mixer::Mode::Music, {}), Mixer::kNoVoice);
    EXPECT_NE(mixer->Play(AudioClip::Find("tune").File(), Mixer::Mode::Once, {}), Mixer::kNoVoice);
    EXPECT_NE(mixer->Play(AudioClip::Find("blip").File(), Mixer::Mode::Loop, {0.5f, 1}), Mixer::kNoVoice);
}

TEST_F(AudioTest, ARealMixerHoldsAnEffectDecodedOnlyWhileAVoicePlaysIt) {
    DeviceMixer mixer;
    // The tune's six seconds as the device takes them: 44.1 kHz, two channels of 16 bits.
    constexpr std::size_t kTuneBytes = 44100 * 2 * 2 * 6;
    const Mixer::Voice tune = mixer.Play(AudioClip::Find("tune").File(), Mixer::Mode::Once, {});
    EXPECT_EQ(DecodedOnceChanged(mixer, 0), kTuneBytes);
    const Mixer::Voice blips = mixer.Play(AudioClip::Find("blip").File(), Mixer::Mode::Loop, {});
    const std::size_t blipBytes = DecodedOnceChanged(mixer, kTuneBytes) - kTuneBytes;
    EXPECT_EQ(blipBytes, kTuneBytes / 12);
    // Played again while it plays, it is not decoded again.
    EXPECT_NE(mixer.Play(AudioClip::Find("blip").File(), Mixer::Mode::Once, {}), Mixer::kNoVoice);
    EXPECT_NE(Loudest(mixer), 0);
    EXPECT_EQ(mixer.DecodedBytes(), kTuneBytes + blipBytes);

    // Stopped, the tune goes once the device has let go of it; the blip plays on and stays.
    mixer.Stop(tune);
    mixer.Stop(blips);
    EXPECT_NE(Loudest(mixer), 0);
    EXPECT_EQ(DecodedOnceChanged(mixer, kTuneBytes + blipBytes), blipBytes);
    // Ended, so does the blip.
    std::vector<std::int16_t> past(44100 * 2);
    mixer.Fill(past);
    EXPECT_EQ(DecodedOnceChanged(mixer, blipBytes), 0u);
    EXPECT_EQ(Loudest(mixer), 0);

    // Asked for again, it is decoded again and heard.
    EXPECT_NE(mixer.Play(AudioClip::Find("tune").File(), Mixer::Mode::Once, {}), Mixer::kNoVoice);
    EXPECT_EQ(DecodedOnceChanged(mixer, 0), kTuneBytes);
    EXPECT_NEAR(Loudest(mixer), 16384, 1000);
}

/// Every sample that the mixer plays, in pieces as the device takes them, until `frames` have sounded.
std::vector<std::int16_t> HeardFromItsStart(DeviceMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> heard;
    std::vector<std::int16_t> piece(1024 * 2);
    for (int tries = 0; tries < 1000 && heard.size() < frames * 2; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        mixer.Fill(piece);
        if (heard.empty()) {
            const auto sounding = std::ranges::find_if(piece, [](std::int16_t sample) { return sample != 0; });
            heard.assign(sounding, piece.end());
        } else {
            heard.insert(heard.end(), piece.begin(), piece.end());
        }
    }
    heard.resize(frames * 2);
    return heard;
}

TEST_F(AudioTest, ARealMixerPlaysAnEffectDecodedAsItPlaysSampleForSampleAsTheWholeFile) {
    const std::filesystem::path file = engine->ContentDir() / "sound" / "effects" / "chord.ogg";
    // Lifted off nought, so that its very first sample is heard.
    ASSERT_EQ(
        std::system(
            ("sox -n -r 44100 -c 2 '" + file.string() + "' synth 1.5 sine 300 sine 451 vol 0.6 dcshift 0.3").c_str()),
        0);
    const std::optional<std::vector<std::int16_t>> whole = SoundReader::DecodeWhole(file);
    ASSERT_TRUE(whole);
    DeviceMixer mixer;
    ASSERT_NE(mixer.Play(file, Mixer::Mode::Once, {}), Mixer::kNoVoice);
    const std::vector<std::int16_t> heard = HeardFromItsStart(mixer, whole->size() / 2 + 100);
    ASSERT_EQ(heard.size(), whole->size() + 200);
    EXPECT_TRUE(std::equal(whole->begin(), whole->end(), heard.begin()));
    EXPECT_EQ(std::ranges::count(std::span(heard).last(200), 0), 200);
}

TEST_F(AudioTest, ARealMixerDecodesAnEffectBesideTheGameAndThenStartsTheVoicesThatWaitForIt) {
    DeviceMixer mixer;
    const std::filesystem::path tune = AudioClip::Find("tune").File();
    const Mixer::Voice first = mixer.Play(tune, Mixer::Mode::Loop, {});
    EXPECT_NE(first, Mixer::kNoVoice);
    const Mixer::Voice stopped = mixer.Play(tune, Mixer::Mode::Loop, {});
    const Mixer::Voice second = mixer.Play(tune, Mixer::Mode::Loop, {.volume = 0.5f});
    EXPECT_EQ(std::set({first, stopped, second}).size(), 3u);
    mixer.Stop(stopped);
    mixer.SetPaused(true);
    const std::size_t tuneBytes = DecodedOnceChanged(mixer, 0);
    EXPECT_GT(tuneBytes, 0u);
    // Decoded once, for the two voices still asked for, which the pause holds as it holds the rest.
    EXPECT_EQ(Loudest(mixer), 0);
    mixer.SetPaused(false);
    // The synthesised tone is at half the loudest, and the two voices are in step.
    EXPECT_NEAR(Loudest(mixer), 16384 * 3 / 2, 1000);
    mixer.Stop(first);
    EXPECT_NEAR(Loudest(mixer), 16384 / 2, 500);
    // While it is held, an effect starts at once.
    mixer.Stop(second);
    EXPECT_NE(mixer.Play(tune, Mixer::Mode::Once, {}), Mixer::kNoVoice);
    EXPECT_NEAR(Loudest(mixer), 16384, 1000);
    EXPECT_EQ(mixer.DecodedBytes(), tuneBytes);

    // A file that cannot be played is tried once; after that no voice is given for it.
    const std::filesystem::path broken = engine->ContentDir() / "sound" / "effects" / "notes.txt";
    EXPECT_NE(mixer.Play(broken, Mixer::Mode::Once, {}), Mixer::kNoVoice);
    for (int tries = 0; tries < 1000 && mixer.Play(broken, Mixer::Mode::Once, {}) != Mixer::kNoVoice; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(mixer.Play(broken, Mixer::Mode::Once, {}), Mixer::kNoVoice);
    EXPECT_NEAR(Loudest(mixer), 16384, 1000);
}

/// What the mixer plays next, once it plays anything, for at most 10 s.
std::vector<std::int16_t> HeardOnceItSounds(DeviceMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> samples(frames * 2);
    for (int tries = 0; tries < 1000 && Loudest(mixer) == 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Time for the decoder to fill the ring.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    mixer.Fill(samples);
    return samples;
}

TEST_F(AudioTest, ARealMixerStreamsMusicThatLoopsAtItsEndUntilTheNextEndsIt) {
    const std::filesystem::path file = engine->ContentDir() / "sound" / "loop.ogg";
    ASSERT_EQ(std::system(("sox -n -r 44100 -c 2 '" + file.string() + "' synth 0.1 sine 300 vol 0.5").c_str()), 0);
    constexpr std::size_t kLoopFrames = 4410;
    DeviceMixer mixer;
    const Mixer::Voice music = mixer.Play(file, Mixer::Mode::Music, {.volume = 0.5f});
    ASSERT_NE(music, Mixer::kNoVoice);
    const std::vector<std::int16_t> heard = HeardOnceItSounds(mixer, 5 * kLoopFrames);
    // Heard again and again, and the same each time round.
    for (std::size_t at = 0; at + 2 * kLoopFrames < heard.size(); ++at) {
        ASSERT_EQ(heard[at], heard[at + 2 * kLoopFrames]) << at;
    }
    EXPECT_NEAR(LoudestOf(heard), 16384 / 2, 500);
    mixer.SetLevel(music, {.volume = 1});
    EXPECT_NEAR(Loudest(mixer), 16384, 1000);
    EXPECT_EQ(mixer.DecodedBytes(), 0u);

    // A file that cannot be played ends the music before it.
    EXPECT_EQ(mixer.Play(engine->ContentDir() / "sound" / "effects" / "notes.txt", Mixer::Mode::Music, {}),
              Mixer::kNoVoice);
    for (int tries = 0; tries < 100 && Loudest(mixer) != 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Loudest(mixer), 0);
    ASSERT_NE(mixer.Play(file, Mixer::Mode::Music, {}), Mixer::kNoVoice);
    EXPECT_NEAR(LoudestOf(HeardOnceItSounds(mixer, 1024)), 16384, 1000);
}

}  // namespace
