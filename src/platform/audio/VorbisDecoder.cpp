/*
 * Reads Ogg Vorbis streams from memory through stb_vorbis. ReadHeader takes channels and rate
 * straight from the first page without opening a decoder, which makes it cheap enough for loading.
 * Decode does the full work: Open creates the decoder and checks the stream, then a loop fills
 * out.samples. Both refuse streams that are not mono or stereo.
 */
#include "platform/audio/VorbisDecoder.h"

#include <algorithm>
#include <climits>
#include <cstring>

#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#endif
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif
// stb_vorbis leaves these short macro names behind.
#undef L
#undef C
#undef R

namespace mt {
namespace {

// Returns string literals, so nothing has to be freed. Codes without a case of their own get the
// general text.
const char* Describe(int code) {
    switch (code) {
        case VORBIS_unexpected_eof: return "the stream ends early";
        case VORBIS_invalid_setup:
        case VORBIS_invalid_first_page:
        case VORBIS_invalid_stream_structure_version: return "the stream's headers are broken";
        case VORBIS_missing_capture_pattern: return "no Ogg page where one should start";
        case VORBIS_ogg_skeleton_not_supported: return "it holds an Ogg skeleton, not plain Vorbis";
        case VORBIS_invalid_stream: return "not a Vorbis stream";
        case VORBIS_outofmem: return "out of memory while decoding";
        default: return "not a Vorbis stream it can read";
    }
}

// Opens the stream and checks what the game can play; null with `error` saying why.
stb_vorbis* Open(std::span<const uint8_t> bytes, VorbisDecoder::Pcm& out, std::string& error) {
    // stb_vorbis takes the length as an int, so a larger size would be cut by the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "the file is too large";
        return nullptr;
    }
    int code = 0;
    // The decoder reads from these bytes in place, so they must stay valid until stb_vorbis_close.
    // The caller of Open owns the handle and closes it.
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
    if (!v) {
        error = Describe(code);
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate == 0) {
        // The handle is not returned on this path, so it is closed here.
        stb_vorbis_close(v);
        error = "only mono and stereo streams are played";
        return nullptr;
    }
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    return v;
}

}  // namespace

bool VorbisDecoder::LooksLikeOgg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool VorbisDecoder::ReadHeader(std::span<const uint8_t> bytes, Pcm& out, std::string& error) {
    // The first Ogg page holds the identification packet alone: its segment table, then
    // 0x01 "vorbis", the version, the channels and the rate.
    constexpr size_t kSegments = 26;
    // Byte 26, the segment count, is read next, so at least 27 bytes are needed.
    if (!LooksLikeOgg(bytes) || bytes.size() <= kSegments) {
        error = "no Ogg page where one should start";
        return false;
    }
    // The table has one byte for each segment and starts at 27. With a count of 1 the packet
    // starts at 28.
    const size_t packet = kSegments + 1 + bytes[kSegments];
    // 16 bytes cover the last one read below, p[15].
    if (bytes.size() < packet + 16 || bytes[packet] != 1 || std::memcmp(bytes.data() + packet + 1, "vorbis", 6) != 0) {
        error = "not a Vorbis stream";
        return false;
    }
    const uint8_t* p = bytes.data() + packet;
    // One type byte, six of "vorbis" and four of version come first: 1 + 6 + 4 = 11.
    out.channels = p[11];
    out.sampleRate = static_cast<int>(static_cast<uint32_t>(p[12]) | static_cast<uint32_t>(p[13]) << 8 |
                                      static_cast<uint32_t>(p[14]) << 16 | static_cast<uint32_t>(p[15]) << 24);
    // A rate of 2^31 or more turns negative in the cast, so it is refused here along with zero.
    if (out.channels < 1 || out.channels > 2 || out.sampleRate <= 0) {
        error = "only mono and stereo streams are played";
        return false;
    }
    return true;
}

bool VorbisDecoder::Decode(std::span<const uint8_t> bytes, Pcm& out, std::string& error) {
    stb_vorbis* v = Open(bytes, out, error);
    if (!v) return false;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    // The length comes from the last page; a stream without one is read until it ends.
    const size_t channels = static_cast<size_t>(info.channels);
    // stb_vorbis counts samples per channel, while out.samples holds both channels interleaved,
    // hence the factor.
    const size_t known = static_cast<size_t>(stb_vorbis_stream_length_in_samples(v)) * channels;
    constexpr size_t kChunk = 4096;
    // With no known length, stereo starts with 4096 * 2 = 8192 values and doubles to 16384 when
    // full.
    out.samples.assign(known > 0 ? known : kChunk * channels, 0);
    size_t done = 0;
    for (;;) {
        if (done == out.samples.size()) {
            // A full buffer means the whole known length has been read.
            if (known > 0) break;
            out.samples.resize(out.samples.size() * 2);
        }
        // The cap keeps room within an int and limits one call to about a million values.
        const int room = static_cast<int>(std::min<size_t>(out.samples.size() - done, size_t{1} << 20));
        // room counts values over all channels, but the result counts them per channel: 1000 from
        // a stereo stream moves done by 2000. The target pointer is worked out anew each time
        // because resize may move the buffer.
        const int got = stb_vorbis_get_samples_short_interleaved(v, info.channels, out.samples.data() + done, room);
        if (got <= 0) break;
        done += static_cast<size_t>(got) * channels;
    }
    stb_vorbis_close(v);
    // Cuts off the zeros left when the stream ended before the buffer was full.
    out.samples.resize(done);
    if (done == 0) {
        error = "the stream holds no samples";
        return false;
    }
    return true;
}

}  // namespace mt
