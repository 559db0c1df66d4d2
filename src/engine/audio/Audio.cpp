/*
 * Holds the current mixer and listener, and signals each `SetMixer` call.
 */
#include "engine/audio/Audio.h"

#include "core/AppScope.h"

REGISTER_COMPONENT(AudioListener);

void AudioListener::OnActivate() {
    Audio::Get().listener = this;
}

Audio& Audio::Get() {
    return PerApp<Audio>();
}

void Audio::SetMixer(std::unique_ptr<Mixer> value) {
    // Read before the move, which empties `value` and would make this false.
    const bool replacesDevice = mixer && value;
    mixer = std::move(value);
    configurationChanged(replacesDevice);
}

void Audio::SetPaused(bool paused) {
    if (mixer) mixer->SetPaused(paused);
}
