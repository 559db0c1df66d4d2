#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/data/SoundPlayer.h"

// Small parts that layouts put on objects to play a sound at a fixed moment.

/// `PlaySoundDirect`, called by a button or an animation event, plays its key.
class PlaySound : public Component {
public:
    void Describe(Fields& fields) override;
    void PlaySoundDirect() const;

    std::string soundKey;
};

/// For animation events that name the key themselves.
class PlaySoundAnimationKey : public Component {
public:
    void Describe(Fields& fields) override;
    /// On the Main layer. Neither plays before the sound list is read.
    static void PlaySound(const std::string& key);
    /// On whatever layer is on top.
    static void PlaySoundTopLayer(const std::string& key);
};

/// Puts the player's music option back and plays the music of the mode.
class PlaySoundBgmDefault : public Component {
public:
    void Describe(Fields& fields) override;
    static void PlayBgmDefault();
    static void PlayBgmSwitchFalse();
};

/// Gives its button a sound of its own: "btn_back" for any button whose name says "Back", else `keySound`, which may be
/// nothing.
class PlaySoundButtonClick : public Component {
public:
    void Describe(Fields& fields) override;

    std::string keySound;
    SoundLayer soundLayer = SoundLayer::Main;

protected:
    void OnCreate() override;

private:
    void OnClick() const;
};

/// `PlaySound` plays the key after `delay` seconds of game time, unless the object is switched off meanwhile.
class PlaySoundDelay : public Component {
public:
    void Describe(Fields& fields) override;
    void PlaySound();

    float delay = 0;
    std::string soundKey;
};

/// Plays its key each time it is switched on. With `BGM` that is music, which gives way to the remembered music when
/// it is switched off.
class PlaySoundEnable : public Component {
public:
    void Describe(Fields& fields) override;

    std::string keySound;
    bool BGM = false;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

/// Plays its key at each change of the toggle on its object.
class PlaySoundTmpToggleClick : public Component {
public:
    void Describe(Fields& fields) override;

    std::string keySound;

protected:
    void OnCreate() override;
};

/// Keeps the listener of positional sound over its target, on the restaurant's plane.
class SpaceAudioListner : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<SceneObject> TargetTr;

protected:
    void OnLateFrame() override;
};
