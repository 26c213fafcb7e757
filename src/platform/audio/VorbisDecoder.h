#pragma once
// Decodes Ogg Vorbis to 16-bit PCM. The web build ships its sounds this way: a tenth of the
// download of the same clips as WAV.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mt {

class VorbisDecoder {
public:
    struct Pcm {
        int sampleRate = 0;
        int channels = 0;
        std::vector<int16_t> samples;  // interleaved, channels per frame
    };

    // True when the bytes start like an Ogg stream.
    static bool LooksLikeOgg(std::span<const uint8_t> bytes);
    // Rate and channels (no samples) from the stream's first packet, without setting up a
    // decoder; false with `error` saying why when that packet is not one it plays.
    static bool ReadHeader(std::span<const uint8_t> bytes, Pcm& out, std::string& error);
    // The whole stream at once; false with `error` saying why when it cannot be decoded.
    static bool Decode(std::span<const uint8_t> bytes, Pcm& out, std::string& error);
};

}  // namespace mt
