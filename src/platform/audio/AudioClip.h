#pragma once
// A sound held in memory as 16-bit PCM, loaded from a WAV or an Ogg Vorbis file. Clips are shared: the sources
// that play one keep it alive. An Ogg clip keeps its stream and decodes it when its samples are
// first read, or earlier through DecodeWaiting (the app: one clip a frame), so that loading the
// game's sounds costs its first frame nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace mt {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Reads a WAV file (PCM 8/16/24/32-bit or 32-bit float, mono or stereo) or an Ogg Vorbis
    // file (mono or stereo), told apart by their first bytes. The clip is named after the file's
    // stem. A file that cannot be used gives null and one error line naming the
    // file and what is wrong with it.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // The same from bytes already in memory; on failure `error` says why.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes, std::string& error);
    static std::shared_ptr<AudioClip> FromVorbis(std::string name, std::span<const uint8_t> bytes, std::string& error);

    // Decodes up to `clips` of the Ogg clips not decoded yet, oldest first; returns how many.
    static int DecodeWaiting(int clips);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    int channels() const { return _channels; }
    // Interleaved samples, channels() per frame.
    const std::vector<int16_t>& samples() const {
        if (!_stream.empty()) Decode();
        return _samples;
    }
    size_t frameCount() const {
        if (!_stream.empty()) Decode();
        return _frames;
    }
    // Seconds.
    float length() const { return static_cast<float>(frameCount()) / static_cast<float>(_sampleRate); }
    // Unique for the life of the process; devices key their buffers by it.
    uint64_t id() const { return _id; }

private:
    void Decode() const;

    std::string _name;
    int _sampleRate;
    int _channels;
    mutable std::vector<int16_t> _samples;
    mutable std::vector<uint8_t> _stream;  // Ogg bytes not decoded yet
    mutable size_t _frames;
    uint64_t _id;
};

}  // namespace mt
