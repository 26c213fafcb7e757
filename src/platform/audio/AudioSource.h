#pragma once
// Plays clips from a scene object: one main voice (clip, loop, volume, play when created) and
// any number of overlapping one-shots. Disabling or destroying the source silences it.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace mt {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // Takes effect on the next Play.
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }

    bool loop() const { return _loop; }
    void SetLoop(bool loop);

    // 0 to 1; applies at once to what is sounding.
    float volume() const { return _volume; }
    void SetVolume(float volume);

    // Start the clip as soon as the source is created or enabled.
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // From the start of the clip; nothing without a clip.
    void Play();
    // Silences the clip and every one-shot of this source.
    void Stop();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The device's number for this source, made on first use and again after a backend change.
    AudioSourceId DeviceSource();
    bool HasDeviceSource() const;
    void Release();

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _playOnAwake = true;
    AudioSourceId _source = 0;
    uint32_t _generation = 0;
};

}  // namespace mt
