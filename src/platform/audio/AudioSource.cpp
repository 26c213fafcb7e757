/*
 * Keeps clip, volume and loop on the component and plays them through a numbered source on the
 * current audio device, made when something is first played. The number counts only while its
 * stored generation matches Audio::deviceGeneration(); after a change the next play makes a new
 * source and hands it the stored settings. Setters store first and forward only to an existing
 * device source.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"

namespace mt {

AudioSource::~AudioSource() { Release(); }

AudioSourceId AudioSource::DeviceSource() {
    if (!HasDeviceSource()) {
        _source = Audio::device().CreateSource();
        _generation = Audio::deviceGeneration();
        if (_source) {
            Audio::device().SetVolume(_source, _volume);
            Audio::device().SetLoop(_source, _loop);
        }
    }
    return _source;
}

// A number from another generation could name a different source on the current device, so it
// counts as none.
bool AudioSource::HasDeviceSource() const { return _source != 0 && _generation == Audio::deviceGeneration(); }

// Runs from both OnDestroy and the destructor; zeroing the number makes the second call do
// nothing.
void AudioSource::Release() {
    if (HasDeviceSource()) Audio::device().DestroySource(_source);
    _source = 0;
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (HasDeviceSource()) Audio::device().SetLoop(_source, loop);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (HasDeviceSource()) Audio::device().SetVolume(_source, _volume);
}

void AudioSource::Play() {
    if (!_clip) return;
    if (const AudioSourceId id = DeviceSource()) Audio::device().Play(id, *_clip, _volume, _loop);
}

void AudioSource::Stop() {
    if (HasDeviceSource()) Audio::device().Stop(_source);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    if (const AudioSourceId id = DeviceSource()) Audio::device().PlayOneShot(id, *clip, std::max(volumeScale, 0.0f));
}

bool AudioSource::isPlaying() const { return HasDeviceSource() && Audio::device().IsPlaying(_source); }

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // A source being destroyed is silenced by its release.
    if (!destroyed()) Stop();
}

void AudioSource::OnDestroy() { Release(); }

}  // namespace mt
