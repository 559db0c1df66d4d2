/*
 * Checks which sounds the game starts, when and how loud, without making any: a mixer that only
 * records is handed to Audio, and the tests read back what it was given. Sounds are asked for by
 * key while the mixer sees the file, so the key bgm is heard as bgm_park. SoundPlayer's layers,
 * switches and sources are shared state, which the first fixture prepares for each test. The last
 * two fixtures boot the whole game instead and put the mixer in afterwards.
 */
#include <gmock/gmock.h>
#include "game/data/SoundPlayer.h"

#include "core/Files.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "game/data/SoundComponents.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/SceneSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/PopupMessage.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"

namespace {

/// Hears what the player asks of the sound device, by the names of the sounds.
struct RecordingMixer final : Mixer {
    // Voices are numbered from 1, so volumes[last] is the newest sound, and 0 means that nothing
    // has been played yet.
    Voice Play(const std::filesystem::path& file, Mode mode, Level level) override {
        played.push_back(file.stem().string());
        volumes[++last] = level.volume;
        modes[last] = mode;
        return last;
    }
    void SetLevel(Voice voice, Level level) override { volumes[voice] = level.volume; }
    void Stop(Voice voice) override { volumes.erase(voice); }
    void SetPaused(bool) override {}

    // Empties the list as it reads it, so each call tells only what began since the call before.
    // Two sounds give "get toast", none gives an empty text.
    std::string Heard() {
        std::string heard;
        for (const std::string& name : played) heard += (heard.empty() ? "" : " ") + name;
        played.clear();
        return heard;
    }

    std::vector<std::string> played;
    std::map<Voice, float> volumes;
    std::map<Voice, Mode> modes;
    Voice last = 0;
};

class SoundPlayerTest : public EngineTest {
protected:
    // Audio owns the mixer from here on, and the plain pointer is kept only for reading it. The
    // root is made before SetRoot, and Sources later looks for the player's sources beneath it.
    SoundPlayerTest() {
        auto owned = std::make_unique<RecordingMixer>();
        mixer = owned.get();
        Audio::Get().SetMixer(std::move(owned));
        root = SceneObject::Create("Root");
        SoundPlayer::Load();
        SoundPlayer::SetRoot(*root);
    }

    std::vector<AudioSource*> Sources(std::string_view name) const {
        std::vector<AudioSource*> found;
        for (AudioSource* source : root->GetAllInChildren<AudioSource>()) {
            if (source->Object().Name() == name) found.push_back(source);
        }
        return found;
    }

    RecordingMixer* mixer = nullptr;
    Ref<SceneObject> root;
};

TEST_F(SoundPlayerTest, EveryListedSoundHasARenderedClip) {
    for (const char* key : {"bgm", "bgm_region_2", "bgm_region_3", "bgm_story", "btn", "btn_back", "get",
                            "effect_rankup", "effect_tipget", "stage_clear"}) {
        const AudioClip clip = SoundPlayer::GetSoundData(key);
        EXPECT_TRUE(clip) << key;
        EXPECT_GT(clip.Length(), 0.1f) << key;
    }
}

TEST_F(SoundPlayerTest, AnEffectIsHeardOnlyFromTheLayerOnTop) {
    // A sound asked for without a layer is not heard while MiniGame is on top.
    SoundPlayer::PushLayer(SoundLayer::MiniGame);
    SoundPlayer::PlaySound("btn");
    EXPECT_EQ(mixer->Heard(), "");
    SoundPlayer::PlaySound("effect_bubble", SoundLayer::MiniGame);
    SoundPlayer::PlaySound("get", SoundPlayer::PeekLayer());
    EXPECT_EQ(mixer->Heard(), "effect_bubble get");

    // Popping a layer that is not on top changes nothing, so MiniGame has to be popped by its own
    // name.
    SoundPlayer::PopLayer(SoundLayer::Story);
    EXPECT_EQ(SoundPlayer::PeekLayer(), SoundLayer::MiniGame);
    SoundPlayer::PopLayer(SoundLayer::MiniGame);
    SoundPlayer::EffectSwitch(false);
    SoundPlayer::PlaySound("btn");
    SoundPlayer::PlaySound("no_such_key");
    SoundPlayer::EffectSwitch(true);
    SoundPlayer::PlaySound("btn");
    EXPECT_EQ(mixer->Heard(), "btn");
    EXPECT_FLOAT_EQ(mixer->volumes[mixer->last], 0.2f);
}

TEST_F(SoundPlayerTest, OverlappingEffectsTakeNewSourcesAndIdleOnesAreReused) {
    SoundPlayer::PlaySound("get");
    SoundPlayer::PlaySound("toast");
    EXPECT_EQ(Sources("sound entity").size(), 2u);
    // Both effects are over after three seconds, so the next one takes an idle source and the
    // count stays at 2.
    Wait(3);
    SoundPlayer::PlaySound("btn");
    EXPECT_EQ(Sources("sound entity").size(), 2u);
    EXPECT_EQ(mixer->Heard(), "get toast btn");
}

TEST_F(SoundPlayerTest, MusicGivesWayToAStory) {
    SoundPlayer::PlayBGM("bgm", true);
    EXPECT_EQ(mixer->Heard(), "bgm_park");
    EXPECT_EQ(mixer->modes[mixer->last], Mixer::Mode::Music);

    SoundPlayer::PushLayer(SoundLayer::Story);
    SoundPlayer::StopBGM();
    // During a story this request is neither played nor kept: bgm_park comes back afterwards. The
    // second PlayStoryBGM with the same clip does not start it again.
    SoundPlayer::PlayBGM("bgm_region_2", true);
    SoundPlayer::PlayStoryBGM(SoundPlayer::GetSoundData("bgm_story"));
    SoundPlayer::PlayStoryBGM(SoundPlayer::GetSoundData("bgm_story"));
    EXPECT_EQ(mixer->Heard(), "bgm_story");

    // A new sound device while the story is told brings back the story, not the restaurant's music.
    Audio::Get().configurationChanged(true);
    EXPECT_EQ(mixer->Heard(), "bgm_story");

    SoundPlayer::StopStoryBGM();
    SoundPlayer::PopLayer(SoundLayer::Story);
    SoundPlayer::ResumeBGM();
    SoundPlayer::RecoveryBGM();
    EXPECT_EQ(mixer->Heard(), "bgm_park bgm_park");
}

TEST_F(SoundPlayerTest, MutedMusicStaysMutedOnALaterStorySource) {
    SoundPlayer::PlayBGM("bgm");
    // The switch goes off before the story's music is first asked for, so the story's source has
    // to take the mute over.
    SoundPlayer::BgmSwitch(false);
    SoundPlayer::PushLayer(SoundLayer::Story);
    SoundPlayer::PlayStoryBGM(SoundPlayer::GetSoundData("bgm_story"));
    Step();
    ASSERT_EQ(Sources("story bgm entity").size(), 1u);
    EXPECT_TRUE(Sources("story bgm entity")[0]->mute);
    EXPECT_EQ(mixer->volumes[mixer->last], 0);
    SoundPlayer::BgmSwitch(true);
    Step();
    EXPECT_FLOAT_EQ(mixer->volumes[mixer->last], 0.7f);
}

TEST_F(SoundPlayerTest, APositionalSourceWhoseObjectIsGoneIsDroppedAndTheSearchGoesOn) {
    SceneObject& first = SceneObject::Create("Desk 1");
    SceneObject& second = SceneObject::Create("Desk 2");
    SoundPlayer::SpacePlaySound("effect_tipappear", first);
    SoundPlayer::SpacePlaySound("effect_tipget", second);
    Step(2);
    EXPECT_EQ(mixer->Heard(), "effect_tipappear effect_tipget");
    // Both sounds have to be over, or the source of Desk 2 would not be idle for Desk 3.
    Wait(2);

    first.Destroy();
    // The object must really be gone before the next sound, so that the search has to pass its
    // source and carry on to the one of Desk 2.
    Scene::Get().FlushDestroyed();
    SceneObject& third = SceneObject::Create("Desk 3");
    SoundPlayer::SpacePlaySound("effect_cook", third);
    EXPECT_EQ(mixer->Heard(), "effect_cook");
    // The idle source of Desk 2 moved over at once, with no new one to wait for.
    EXPECT_EQ(third.GetAllInChildren<AudioSource>().size(), 1u);
    EXPECT_EQ(second.GetAllInChildren<AudioSource>().size(), 0u);
}

TEST_F(SoundPlayerTest, ButtonsClickAndTheSoundPartsPlayTheirKeys) {
    SceneObject& screen = Instantiate(R"(
<Canvas>
  <TextButton name="OkBtn" pos="0 300"/>
  <TextButton name="BackBtn" pos="0 0"><with class="PlaySoundButtonClick" keySound="get"/></TextButton>
  <TextButton name="SilentBtn" pos="0 -300" sound="none"/>
  <Object name="Banner" active="false"><with class="PlaySoundEnable" keySound="toast"/></Object>
  <Object name="Jingle" active="false"><with class="PlaySoundEnable" keySound="bgm_story" BGM="true"/></Object>
</Canvas>)");
    Step();
    Tap(Find("OkBtn"));
    Tap(Find("BackBtn"));
    Tap(Find("SilentBtn"));
    Find("Banner").SetActive(true);
    EXPECT_EQ(mixer->Heard(), "btn btn_back toast");

    SoundPlayer::PlayBGM("bgm", true);
    // With BGM set, the part plays its key as music when its object is switched on and hands back
    // to the earlier tune when it is switched off.
    Find("Jingle").SetActive(true);
    Find("Jingle").SetActive(false);
    EXPECT_EQ(mixer->Heard(), "bgm_park bgm_story bgm_park");
    screen.Destroy();
}

TEST_F(SoundPlayerTest, ADelayedSoundWaitsItsTimeAndTheListenerFollowsItsTarget) {
    SceneObject& later = Instantiate(R"(<Object><with class="PlaySoundDelay" delay="0.5" soundKey="get"/></Object>)");
    // The delay counts from this call: silent at 0.4 seconds, heard by 0.6.
    ASSERT_TRUE(later.Get<PlaySoundDelay>()->CallMethod("PlaySound"));
    Wait(0.4);
    EXPECT_EQ(mixer->Heard(), "");
    Wait(0.2);
    EXPECT_EQ(mixer->Heard(), "get");

    SceneObject& cat = SceneObject::Create("Cat");
    SceneObject& ear = SceneObject::Create("Ear");
    ear.Add<SpaceAudioListner>().TargetTr = cat;
    cat.SetPosition({3, -2});
    // The ear is moved during a frame, not by SetPosition, so one step has to pass first.
    Step();
    EXPECT_EQ(ear.Position(), Vec2(3, -2));
}

}  // namespace

namespace {

/// The restaurant's music follows the region of the current stage.
class RegionMusicTest : public GameTest {
protected:
    // Boots the game from a copy of the content whose first stage lies in the given region, and
    // returns the file name of the last sound started. The folder must be filled, and contentDir
    // pointed at it, before Boot reads the tables.
    std::string MusicInRegion(const std::string& region) {
        std::filesystem::copy(DefaultContentDir(), content.Path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path stages = content / "tables" / "StageSet.csv";
        std::string text = Files::Read(stages).value();
        const std::size_t first = text.find("\n1,1,");
        EXPECT_NE(first, std::string::npos);
        // The match is five characters long, a newline and "1,1,", so region 2 turns it into
        // "1,2," and leaves the rest of the row alone.
        text.replace(first, 5, "\n1," + region + ",");
        Files::Write(stages, text);
        options.app.contentDir = content.Path();
        Boot();
        auto owned = std::make_unique<RecordingMixer>();
        RecordingMixer& mixer = *owned;
        Audio::Get().SetMixer(std::move(owned));
        // The mixer was put in after Boot, so what it has heard comes from this call and not from
        // starting up.
        SceneSystem::SetBgm(GameType::Main);
        return mixer.played.empty() ? "" : mixer.played.back();
    }

    TempFolder content;
};

TEST_F(RegionMusicTest, TheBeachHasItsOwnTune) {
    EXPECT_EQ(MusicInRegion("2"), "bgm_beach");
}

TEST_F(RegionMusicTest, TheParkHasTheFirstTune) {
    EXPECT_EQ(MusicInRegion("1"), "bgm_park");
}

}  // namespace

namespace {

class PopupSoundTest : public GameTest {};

TEST_F(PopupSoundTest, APopupChimesAsItOpens) {
    Boot();
    auto owned = std::make_unique<RecordingMixer>();
    RecordingMixer& mixer = *owned;
    Audio::Get().SetMixer(std::move(owned));
    GameRoot::UISystem().OpenUI<PopupMessage>(
        {GameRoot::Lifetime(), [](PopupMessage& popup) { popup.Show("Hello", "A message"); }});
    // The popup may take some frames to open, so the game is driven until it is there. Other
    // sounds may be heard as well, hence Contains.
    driver->Until("PopupMessage");
    EXPECT_THAT(mixer.played, testing::Contains("popup"));
}

}  // namespace
