/*
 * Links objects in layouts to the sound player. `Describe` exposes the fields and methods that a
 * layout can set or call; the sounds then start from a click, a toggle change, an activation or
 * such a call. The button and toggle components attach their listeners in `OnCreate` and do
 * nothing when their object lacks the control.
 */
#include "game/data/SoundComponents.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SceneSystem.h"
#include "game/save/UserDataSystem.h"

REGISTER_COMPONENT(PlaySound);
REGISTER_COMPONENT(PlaySoundAnimationKey);
REGISTER_COMPONENT(PlaySoundBgmDefault);
REGISTER_COMPONENT(PlaySoundButtonClick);
REGISTER_COMPONENT(PlaySoundDelay);
REGISTER_COMPONENT(PlaySoundEnable);
REGISTER_COMPONENT(PlaySoundTmpToggleClick);
REGISTER_COMPONENT(SpaceAudioListner);

void PlaySound::Describe(Fields& fields) {
    fields.Value("soundKey", soundKey);
    fields.Method("PlaySoundDirect", [this] { PlaySoundDirect(); });
}

void PlaySound::PlaySoundDirect() const {
    SoundPlayer::PlaySound(soundKey);
}

void PlaySoundAnimationKey::Describe(Fields& fields) {
    fields.TextMethod("PlaySound", &PlaySoundAnimationKey::PlaySound);
    fields.TextMethod("PlaySoundTopLayer", &PlaySoundAnimationKey::PlaySoundTopLayer);
}

void PlaySoundAnimationKey::PlaySound(const std::string& key) {
    if (SoundPlayer::IsLoaded()) SoundPlayer::PlaySound(key);
}

void PlaySoundAnimationKey::PlaySoundTopLayer(const std::string& key) {
    // An effect is dropped unless its layer is on top, so passing the top layer keeps it audible
    // over whatever is open.
    if (SoundPlayer::IsLoaded()) SoundPlayer::PlaySound(key, SoundPlayer::PeekLayer());
}

void PlaySoundBgmDefault::Describe(Fields& fields) {
    fields.Method("PlayBgmDefault", &PlaySoundBgmDefault::PlayBgmDefault);
    fields.Method("PlayBgmSwitchFalse", &PlaySoundBgmDefault::PlayBgmSwitchFalse);
}

void PlaySoundBgmDefault::PlayBgmDefault() {
    // Set before the music starts, since a source takes its mute from this switch when it begins
    // to play.
    SoundPlayer::BgmSwitch(GameRoot::UserData().Bgm);
    SceneSystem::SetBgm(GameRoot::CurGameType());
}

void PlaySoundBgmDefault::PlayBgmSwitchFalse() {
    // Mutes the music without stopping it, and leaves the player's saved option alone.
    SoundPlayer::BgmSwitch(false);
}

void PlaySoundButtonClick::Describe(Fields& fields) {
    fields.Value("keySound", keySound);
    fields.Value("soundLayer", soundLayer);
}

void PlaySoundButtonClick::OnCreate() {
    Button* button = Object().Get<Button>();
    if (!button) return;
    // This sound takes the place of the one that every button makes.
    button->sound = "none";
    button->onClick.Add(this, [this] { OnClick(); });
}

void PlaySoundButtonClick::OnClick() const {
    if (!SoundPlayer::IsLoaded()) return;
    // The match is case-sensitive: "BtnBack" counts, "Feedback" does not.
    const bool back = Object().Name().find("Back") != std::string::npos;
    SoundPlayer::PlaySound(back ? "btn_back" : keySound, soundLayer);
}

void PlaySoundDelay::Describe(Fields& fields) {
    fields.Value("delay", delay);
    fields.Value("soundKey", soundKey);
    fields.Method("PlaySound", [this] { PlaySound(); });
}

void PlaySoundDelay::PlaySound() {
    // The key and delay are parameters, not captures: a coroutine copies its parameters into its
    // own frame, while captures would die with this temporary lambda at the first wait.
    StartRoutine([](float seconds, std::string key) -> Routine {
        co_await Seconds(seconds);
        SoundPlayer::PlaySound(key);
    }(delay, soundKey));
}

void PlaySoundEnable::Describe(Fields& fields) {
    fields.Value("keySound", keySound);
    fields.Value("BGM", BGM);
}

void PlaySoundEnable::OnActivate() {
    if (BGM) {
        // False keeps this track from being remembered, so `OnDeactivate` can return to the one
        // before it.
        SoundPlayer::PlayBGM(keySound, false);
    } else {
        SoundPlayer::PlaySound(keySound);
    }
}

void PlaySoundEnable::OnDeactivate() {
    if (BGM) SoundPlayer::RecoveryBGM();
}

void PlaySoundTmpToggleClick::Describe(Fields& fields) {
    fields.Value("keySound", keySound);
}

void PlaySoundTmpToggleClick::OnCreate() {
    if (Toggle* toggle = Object().Get<Toggle>()) {
        // Sounds for switching on and off alike; the new value is ignored.
        toggle->onValueChanged.Add(this, [this](bool) { SoundPlayer::PlaySound(keySound); });
    }
}

void SpaceAudioListner::Describe(Fields& fields) {
    fields.OptionalLink("TargetTr", TargetTr);
}

void SpaceAudioListner::OnLateFrame() {
    // Without a target the object stays where it is.
    if (TargetTr) Object().SetPosition(TargetTr->Position());
}
