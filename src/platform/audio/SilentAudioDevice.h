#pragma once
// The backend when there is no sound: hands out sources and plays nothing.
#include "platform/audio/AudioDevice.h"

namespace mt {

class SilentAudioDevice final : public AudioDevice {
public:
    const char* name() const override { return "silent"; }
    AudioSourceId CreateSource() override { return ++_lastSource; }
    void DestroySource(AudioSourceId) override {}
    void Play(AudioSourceId, const AudioClip&, float, bool) override {}
    void Stop(AudioSourceId) override {}
    void PlayOneShot(AudioSourceId, const AudioClip&, float) override {}
    void SetVolume(AudioSourceId, float) override {}
    void SetLoop(AudioSourceId, bool) override {}
    bool IsPlaying(AudioSourceId) const override { return false; }

private:
    AudioSourceId _lastSource = 0;
};

}  // namespace mt
