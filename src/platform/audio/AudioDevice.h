#pragma once
// What a sound backend does for the audio sources. A source is a number the device hands out;
// each has one main voice (play, stop, loop) and any number of overlapping one-shots.
#include <cstdint>

namespace mt {

class AudioClip;

using AudioSourceId = uint32_t;  // 0 is none

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual const char* name() const = 0;

    virtual AudioSourceId CreateSource() = 0;
    // Silences everything the source plays and forgets it.
    virtual void DestroySource(AudioSourceId source) = 0;

    // Starts the main voice from the beginning of the clip, replacing what it played.
    virtual void Play(AudioSourceId source, const AudioClip& clip, float volume, bool loop) = 0;
    // Silences the main voice and the source's one-shots.
    virtual void Stop(AudioSourceId source) = 0;
    // Plays the clip once on top of whatever the source plays, at volume × the source's volume.
    virtual void PlayOneShot(AudioSourceId source, const AudioClip& clip, float volumeScale) = 0;
    // The source's volume, for its main voice and its one-shots.
    virtual void SetVolume(AudioSourceId source, float volume) = 0;
    virtual void SetLoop(AudioSourceId source, bool loop) = 0;
    // Whether the main voice is sounding.
    virtual bool IsPlaying(AudioSourceId source) const = 0;

    // The clip is going away: drop anything kept for it.
    virtual void ForgetClip(const AudioClip& /*clip*/) {}
    // Browsers keep audio suspended until a user gesture; called from one.
    virtual void Resume() {}
};

}  // namespace mt
