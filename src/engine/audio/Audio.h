#pragma once

#include <memory>

#include "core/Signal.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

/// Where positional sounds are heard from: the listener switched on last. Without one they sound as if close by.
class AudioListener : public Component {
protected:
    void OnActivate() override;
};

/// The app's sound output. It is silent until the host gives it a mixer.
class Audio {
public:
    static Audio& Get();

    /// Null is silence. What was playing on the mixer before is no longer heard.
    void SetMixer(std::unique_ptr<Mixer> value);
    Mixer* Output() const { return mixer.get(); }
    void SetPaused(bool paused);

    /// Raised by `SetMixer`, so that music can start again; true when one device took the place of another.
    Signal<bool> configurationChanged;
    Ref<AudioListener> listener;

private:
    std::unique_ptr<Mixer> mixer;
};
