/*
 * Turns WAV and Ogg Vorbis bytes into 16-bit samples. Load picks the parser by the first bytes:
 * FromWav converts everything at once, while FromVorbis checks the header, keeps the compressed
 * bytes and queues the clip. Such a clip is decoded by the first call of samples() or
 * frameCount(), or by DecodeWaiting if that comes first. A non-empty _stream marks a clip still to
 * be decoded, and Decode empties it whether it succeeds or not.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/audio/VorbisDecoder.h"
#include "platform/core/FileBytes.h"
#include "platform/core/Log.h"

namespace mt {
namespace {

// Atomic, so clips built on different threads still get different ids; the first clip gets 1.
std::atomic<uint64_t> g_nextClipId{1};

// The longest clip, the music, is about a megabyte as WAV.
constexpr size_t kMaxClipBytes = 64u << 20;

// Ogg clips loaded and not decoded yet, in load order.
std::deque<std::weak_ptr<AudioClip>>& Waiting() {
    static std::deque<std::weak_ptr<AudioClip>> waiting;
    return waiting;
}

// Little-endian whatever the host, and p needs no alignment. The casts come before the shifts
// because a byte of 128 or more shifted by 24 would not fit an int. Bytes 44 AC 00 00 give 0xAC44,
// which is 44100.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

struct WavFormat {
    uint16_t tag = 0;  // 1 integer PCM, 3 float
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

// On success the tag is kPcm or kFloat and blockAlign is above zero, which FromWav relies on when
// it divides by it.
bool ParseFormat(std::span<const uint8_t> chunk, WavFormat& f, std::string& error) {
    if (chunk.size() < 16) {
        error = "'fmt ' chunk is shorter than 16 bytes";
        return false;
    }
    f.tag = ReadU16(&chunk[0]);
    f.channels = ReadU16(&chunk[2]);
    f.sampleRate = ReadU32(&chunk[4]);
    f.blockAlign = ReadU16(&chunk[12]);
    f.bits = ReadU16(&chunk[14]);
    if (f.tag == kExtensible) {
        // The real format is the first two bytes of the sub-format GUID.
        if (chunk.size() < 40) {
            error = "'fmt ' extensible chunk is shorter than 40 bytes";
            return false;
        }
        f.tag = ReadU16(&chunk[24]);
    }
    if (f.tag != kPcm && f.tag != kFloat) {
        error = "format tag " + std::to_string(f.tag) + " is not PCM or float";
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = "channel count " + std::to_string(f.channels) + " is not 1 or 2";
        return false;
    }
    if (f.sampleRate < 1000 || f.sampleRate > 384000) {
        error = "sample rate " + std::to_string(f.sampleRate) + " is out of range";
        return false;
    }
    // Float must be 32 bits wide because DecodeSample copies exactly four bytes into a float.
    const bool bitsOk = f.tag == kFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!bitsOk) {
        error = "bits per sample " + std::to_string(f.bits) + " is not supported for this format";
        return false;
    }
    // 16-bit stereo must say 2 * 2 = 4. This lets FromWav step through the data sample by sample
    // with no gaps between frames.
    if (f.blockAlign != f.channels * (f.bits / 8)) {
        error = "block align " + std::to_string(f.blockAlign) + " does not match channels and bits per sample";
        return false;
    }
    return true;
}

int16_t ToInt16(float v) {
    if (!(v == v)) return 0;  // NaN
    v = std::fmax(-1.0f, std::fmin(1.0f, v));
    return static_cast<int16_t>(std::lround(v * 32767.0f));
}

int16_t DecodeSample(const uint8_t* p, const WavFormat& f) {
    switch (f.bits) {
        // 8-bit WAV samples are unsigned with silence at 128: 128 gives 0, 0 gives -32768, 255
        // gives 32512.
        case 8: return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);
        case 16: return static_cast<int16_t>(ReadU16(p));
        // Keeps the upper two of three bytes: 56 34 12 is 0x123456 and becomes 0x1234.
        case 24: return static_cast<int16_t>(p[1] | p[2] << 8);
        default: {
            const uint32_t raw = ReadU32(p);
            if (f.tag == kPcm) return static_cast<int16_t>(raw >> 16);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            return ToInt16(v);
        }
    }
}

}  // namespace

// A channel count below 1 becomes 1, so the division for _frames cannot be by zero. _frames reads
// the _samples member after the move, so _samples must stay declared before it in the class.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _channels(channels < 1 ? 1 : channels),
      _samples(std::move(samples)),
      _frames(_samples.size() / static_cast<size_t>(_channels)),
      _id(g_nextClipId++) {}

// Lets the sound backend drop what it holds for this clip while the clip's id can still be read.
AudioClip::~AudioClip() { Audio::ForgetClip(*this); }

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    WavFormat format;
    bool haveFormat = false;
    std::span<const uint8_t> data;
    bool haveData = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + pos;
        const uint32_t size = ReadU32(header + 4);
        pos += 8;
        // Compared with what is left rather than added to pos, so a huge size cannot wrap around.
        if (size > bytes.size() - pos) {
            error = "chunk '" + std::string(reinterpret_cast<const char*>(header), 4) + "' runs past the end of the file";
            return nullptr;
        }
        const std::span<const uint8_t> chunk = bytes.subspan(pos, size);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (!ParseFormat(chunk, format, error)) return nullptr;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // Only noted here and converted after the loop, so 'data' may come before 'fmt '. If a
            // chunk is repeated, the last one counts.
            data = chunk;
            haveData = true;
        }
        // A 5-byte chunk moves pos by 6. When the file omits the last pad byte, pos ends one past
        // the size and the loop stops.
        pos += size + (size & 1u);  // chunks are padded to an even length
    }
    if (!haveFormat) {
        error = "'fmt ' chunk is missing";
        return nullptr;
    }
    if (!haveData) {
        error = "'data' chunk is missing";
        return nullptr;
    }
    // Rounds down, so a cut-off last frame is dropped: 10 bytes at block align 4 give 2 frames.
    const size_t frames = data.size() / format.blockAlign;
    if (frames == 0) {
        error = "'data' chunk holds no samples";
        return nullptr;
    }
    const size_t bytesPerSample = format.bits / 8u;
    std::vector<int16_t> samples(frames * format.channels);
    // Gives the same samples as DecodeSample, in one copy.
    if (format.tag == kPcm && format.bits == 16 && std::endian::native == std::endian::little)
        std::memcpy(samples.data(), data.data(), samples.size() * sizeof(int16_t));  // the file's own layout
    else
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = DecodeSample(&data[i * bytesPerSample], format);
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(format.sampleRate), format.channels,
                                       std::move(samples));
}

// The samples stay empty until Decode runs; rate and channels come from the header. The bytes are
// copied, so the caller may free its own, and the queue's weak pointer does not keep the clip
// alive.
std::shared_ptr<AudioClip> AudioClip::FromVorbis(std::string name, std::span<const uint8_t> bytes,
                                                 std::string& error) {
    VorbisDecoder::Pcm pcm;
    if (!VorbisDecoder::ReadHeader(bytes, pcm, error)) return nullptr;
    auto clip = std::make_shared<AudioClip>(std::move(name), pcm.sampleRate, pcm.channels, std::vector<int16_t>{});
    clip->_stream.assign(bytes.begin(), bytes.end());
    Waiting().push_back(clip);
    return clip;
}

// Const because the const getters call it; the fields it writes are mutable. Nothing locks them,
// so one clip must not be read for the first time from two threads at once.
void AudioClip::Decode() const {
    VorbisDecoder::Pcm pcm;
    std::string error;
    if (VorbisDecoder::Decode(_stream, pcm, error)) {
        _samples = std::move(pcm.samples);
    } else {
        // The clip stays usable with zero frames. As the stream is dropped below, the error is
        // logged once and decoding is not tried again.
        Log::Error(_name + ".ogg: " + error + "; the clip plays silence");
        _samples.clear();
    }
    _frames = _samples.size() / static_cast<size_t>(_channels);
    // The swap gives the memory back, which clear() need not do, and leaves _stream empty as the
    // mark of a decoded clip.
    std::vector<uint8_t>().swap(_stream);
}

// Skipped entries do not use up the count: with clips = 1, a freed clip and an already decoded one
// in front are removed and the third is decoded. A clip that fails to decode does count.
int AudioClip::DecodeWaiting(int clips) {
    std::deque<std::weak_ptr<AudioClip>>& waiting = Waiting();
    int decoded = 0;
    while (decoded < clips && !waiting.empty()) {
        const std::shared_ptr<AudioClip> clip = waiting.front().lock();
        waiting.pop_front();
        if (!clip || clip->_stream.empty()) continue;  // gone, or decoded when first played
        clip->Decode();
        ++decoded;
    }
    return decoded;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::string file, error;
    if (!FileBytes::Read(path, kMaxClipBytes, file, error)) {
        Log::Error(error);
        return nullptr;
    }
    // A view into file, which must outlive the parsing; both parsers copy what they keep.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    std::string name = std::filesystem::path(path).stem().string();
    auto clip = VorbisDecoder::LooksLikeOgg(bytes) ? FromVorbis(std::move(name), bytes, error)
                                                   : FromWav(std::move(name), bytes, error);
    if (!clip) Log::Error(path + ": " + error);
    return clip;
}

}  // namespace mt
