#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

/// Plays sounds from its object, and falls silent when switched off. It keeps time by the app's unscaled clock, so
/// `IsPlaying` is the same with or without a sound device. Changes to the members are heard by the end of the frame.
class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    /// From 0, heard alike everywhere, to 1, fading and panning with its place against the `AudioListener`.
    float spatialBlend = 0;
    /// In world units: full volume up to the first, and silence from the second on.
    float minDistance = 4;
    float maxDistance = 14;

    void Describe(Fields& fields) override;

    /// Plays `clip` from its beginning, in place of what `Play` started before.
    void Play();
    /// Plays a clip once, on top of whatever is playing.
    void PlayOneShot(const AudioClip& shot);
    void Stop();
    bool IsPlaying() const;

    void OnLateFrame() override;

protected:
    void OnDeactivate() override { Stop(); }

private:
    struct Sound {
        Mixer::Voice voice;
        Mixer::Level level;
        double endsAt;
        bool isOneShot;
    };

    void Start(const AudioClip& what, Mixer::Mode mode, bool isOneShot);
    Mixer::Level CurrentLevel() const;

    std::vector<Sound> sounds;
};
