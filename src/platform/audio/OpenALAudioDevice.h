#pragma once
// Sound through OpenAL: OpenAL Soft on the desktop, the toolchain's OpenAL over Web Audio in the
// browser. Each source owns one AL source for its main voice; one-shots share a fixed pool of AL
// sources, so overlapping effects cost nothing per play.
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace mt {

class OpenALAudioDevice final : public AudioDevice {
public:
    // Null when no output device opens (no sound card, no driver).
    static std::unique_ptr<OpenALAudioDevice> Open();
    ~OpenALAudioDevice() override;

    const char* name() const override { return "openal"; }
    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void Play(AudioSourceId source, const AudioClip& clip, float volume, bool loop) override;
    void Stop(AudioSourceId source) override;
    void PlayOneShot(AudioSourceId source, const AudioClip& clip, float volumeScale) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetLoop(AudioSourceId source, bool loop) override;
    bool IsPlaying(AudioSourceId source) const override;
    void ForgetClip(const AudioClip& clip) override;
    void Resume() override;

private:
    struct Source {
        unsigned al = 0;  // 0: slot free
        float volume = 1;
    };
    struct OneShot {
        unsigned al = 0;
        AudioSourceId owner = 0;
        float scale = 1;
        uint64_t started = 0;  // play order, to pick the oldest when all are busy
    };
    struct Buffer {
        uint64_t clip;
        unsigned al;
    };

    // The AL device and context, kept opaque so this header needs no AL headers.
    OpenALAudioDevice(void* device, void* context);
    Source* Find(AudioSourceId source);
    const Source* Find(AudioSourceId source) const;
    unsigned BufferFor(const AudioClip& clip);
    OneShot& FreeOneShot();
    void CheckError(const char* what);

    void* _device;
    void* _context;
    std::vector<Source> _sources;  // id - 1
    std::vector<OneShot> _oneShots;
    std::vector<Buffer> _buffers;
    uint64_t _playCount = 0;
    bool _errorReported = false;
};

}  // namespace mt
