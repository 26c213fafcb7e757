#pragma once
// Headless backend: plays nothing, records every play, one-shot and stop with the clip's name and
// the game time, and keeps track of what would be sounding so tests can ask.
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace mt {

enum class AudioEventKind { Play, OneShot, Stop };

struct AudioEvent {
    AudioEventKind kind;
    AudioSourceId source;
    std::string clip;  // empty for a stop
    double time;       // game seconds
    float volume;      // the source's volume; for a one-shot, times its scale
    bool loop;
};

class RecordingAudioDevice final : public AudioDevice {
public:
    RecordingAudioDevice();

    const char* name() const override { return "recording"; }
    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void Play(AudioSourceId source, const AudioClip& clip, float volume, bool loop) override;
    void Stop(AudioSourceId source) override;
    void PlayOneShot(AudioSourceId source, const AudioClip& clip, float volumeScale) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetLoop(AudioSourceId source, bool loop) override;
    bool IsPlaying(AudioSourceId source) const override;

    const std::vector<AudioEvent>& events() const { return _events; }
    void ClearEvents() { _events.clear(); }
    // Voices (main and one-shots) of live sources that would still be heard now.
    int SoundingCount() const;
    int liveSources() const;

private:
    struct Voice {
        double start;
        float length;  // seconds
        bool loop;
    };
    struct Source {
        bool live = false;
        float volume = 1;
        bool loop = false;
        bool hasMain = false;
        Voice main{};
        std::vector<Voice> oneShots;
    };

    Source* Find(AudioSourceId source);
    const Source* Find(AudioSourceId source) const;
    static bool Sounding(const Voice& v, double now);
    void Record(AudioEventKind kind, AudioSourceId source, const AudioClip* clip, float volume, bool loop);

    std::vector<Source> _sources;  // id - 1
    std::vector<AudioEvent> _events;
};

}  // namespace mt
