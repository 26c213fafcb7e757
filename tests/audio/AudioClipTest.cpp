/*
 * Builds WAV files in memory and checks how AudioClip turns them into 16-bit samples or refuses
 * them. WavBuilder's defaults describe a valid mono 16-bit file at 8000 Hz; a test changes a
 * field, calls Bytes() and hands the result to FromWav. The last test goes through real files and
 * Load, which adds the clip's name and the logging of errors.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "../core/TestEngine.h"
#include "../storage/TempFolder.h"
#include "platform/core/GameObject.h"

namespace {

using mt::AudioClip;

// A WAV file built field by field, so each test can break exactly one field.
struct WavBuilder {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    // Added to the correct block align; 1 turns the default 1 * 16 / 8 = 2 into the 3 that the
    // refusal test expects to see named.
    int blockAlignDelta = 0;
    bool extensible = false;
    bool withFormat = true;
    std::vector<uint8_t> data;
    // Added to the declared size only, not to the bytes written: 100 makes a 4-byte chunk claim
    // 104 and run past the end.
    uint32_t dataSizeDelta = 0;

    // RIFF numbers are little-endian, so the low byte goes first: 8000, or 0x1F40, is written as
    // 40 1F.
    static void U16(std::vector<uint8_t>& o, uint16_t v) { o.insert(o.end(), {uint8_t(v), uint8_t(v >> 8)}); }
    static void U32(std::vector<uint8_t>& o, uint32_t v) {
        o.insert(o.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    }
    static void Tag(std::vector<uint8_t>& o, const char* t) {
        // Byte by byte: g++ 12 at -O3 misreads a ranged insert here as an overflow.
        for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(t[i]));
    }

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> body;
        Tag(body, "WAVE");
        // An unknown chunk with odd size first: readers must skip it and its pad byte.
        Tag(body, "LIST");
        U32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});
        if (withFormat) {
            Tag(body, "fmt ");
            // The extensible form adds 24 bytes to the basic 16: a 2-byte extension size, then the
            // 22 bytes it announces (valid bits 2, channel mask 4, sub-format 16).
            U32(body, extensible ? 40 : 16);
            U16(body, extensible ? 0xFFFE : tag);
            U16(body, channels);
            U32(body, rate);
            U32(body, rate * channels * bits / 8);
            U16(body, static_cast<uint16_t>(channels * bits / 8 + blockAlignDelta));
            U16(body, bits);
            if (extensible) {
                U16(body, 22);
                U16(body, bits);
                U32(body, 0);
                U16(body, tag);  // sub-format GUID: the real tag, then the fixed tail
                body.insert(body.end(), 14, 0);
            }
        }
        Tag(body, "data");
        U32(body, static_cast<uint32_t>(data.size()) + dataSizeDelta);
        body.insert(body.end(), data.begin(), data.end());
        std::vector<uint8_t> out;
        Tag(out, "RIFF");
        // The RIFF size counts what follows it, from "WAVE" on, and leaves out the 8 bytes of the
        // tag and the size itself.
        U32(out, static_cast<uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
};

std::vector<uint8_t> Floats(std::initializer_list<float> values) {
    std::vector<uint8_t> out(values.size() * 4);
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}

TEST(AudioClipTest, DecodesEverySupportedSampleFormatTo16Bit) {
    struct Case {
        const char* what;
        WavBuilder wav;
        int channels;
        std::vector<int16_t> expected;
    };
    WavBuilder pcm16;
    pcm16.data = {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00};  // -32768, 32767, 1
    WavBuilder pcm8;
    pcm8.bits = 8;
    // 8-bit WAV samples are unsigned with silence at 128, so each becomes (v - 128) * 256: 0 gives
    // -32768, 128 gives 0 and 255 gives 127 * 256 = 32512.
    pcm8.data = {0, 128, 255};
    WavBuilder pcm24;
    pcm24.bits = 24;
    // The upper two of the three bytes are kept: AA 00 40 is 0x4000AA, which gives 0x4000 = 16384,
    // and the low AA is dropped.
    pcm24.data = {0xAA, 0x00, 0x40, 0xFF, 0xFF, 0xFF};  // 0x4000xx, -1
    WavBuilder floatStereo;
    floatStereo.tag = 3;
    floatStereo.channels = 2;
    floatStereo.extensible = true;  // the form OpenAL Soft's file writer uses
    floatStereo.bits = 32;
    // The expected values follow a scale of 32767: 0.5 gives 16383.5, rounded to 16384, and -1
    // gives -32767. 2.0 lies outside the range and is held at 32767.
    floatStereo.data = Floats({0.5f, -1.0f, 2.0f, 0.0f});
    const Case cases[] = {
        {"16-bit", pcm16, 1, {-32768, 32767, 1}},
        {"8-bit", pcm8, 1, {-32768, 0, 32512}},
        {"24-bit", pcm24, 1, {16384, -1}},
        {"float, extensible, stereo, clamped", floatStereo, 2, {16384, -32767, 32767, 0}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = AudioClip::FromWav("x", c.wav.Bytes(), error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_EQ(clip->sampleRate(), 8000) << c.what;
        EXPECT_EQ(clip->samples(), c.expected) << c.what;
    }
}

TEST(AudioClipTest, RefusesBrokenFilesNamingWhatIsWrong) {
    struct Case {
        WavBuilder wav;
        const char* error;
    };
    std::vector<Case> cases;
    // Every case starts from a file that would load, two samples long, and changes one thing, so
    // the error can only come from that change.
    auto add = [&](auto change, const char* error) {
        WavBuilder w;
        w.data = {1, 2, 3, 4};
        change(w);
        cases.push_back({w, error});
    };
    add([](WavBuilder& w) { w.tag = 2; }, "format tag 2 is not PCM or float");
    add([](WavBuilder& w) { w.channels = 6; }, "channel count 6 is not 1 or 2");
    add([](WavBuilder& w) { w.rate = 0; }, "sample rate 0 is out of range");
    add([](WavBuilder& w) { w.bits = 12; }, "bits per sample 12 is not supported for this format");
    add([](WavBuilder& w) { w.blockAlignDelta = 1; }, "block align 3 does not match channels and bits per sample");
    add([](WavBuilder& w) { w.withFormat = false; }, "'fmt ' chunk is missing");
    add([](WavBuilder& w) { w.dataSizeDelta = 100; }, "chunk 'data' runs past the end of the file");
    add([](WavBuilder& w) { w.data.clear(); }, "'data' chunk holds no samples");
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav("x", c.wav.Bytes(), error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // Twelve bytes, as long as a complete RIFF/WAVE header, so the refusal must come from the
    // wrong tags and not from a short file.
    const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    EXPECT_FALSE(AudioClip::FromWav("x", text, error));
    EXPECT_EQ(error, "not a RIFF/WAVE file");
}

TEST(AudioClipTest, LoadNamesTheClipAfterTheFileAndReportsBadFilesOnce) {
    mt::test::LogCapture log;
    mt::test::TempFolder folder;
    WavBuilder good;
    good.data = {0, 0, 0, 0};
    {
        // The inner block closes the stream, which writes out its buffer before Load opens the
        // file.
        std::ofstream out(folder.File("level_fail.wav"), std::ios::binary);
        const auto bytes = good.Bytes();
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(folder.File("broken.wav")) << "RIFF";
    }
    auto clip = AudioClip::Load(folder.File("level_fail.wav"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "level_fail");
    // Four data bytes are two 16-bit mono samples, hence 2 / 8000 of a second.
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 8000.0f);

    EXPECT_FALSE(AudioClip::Load(folder.File("broken.wav")));
    EXPECT_FALSE(AudioClip::Load(folder.File("missing.wav")));
    // Exactly two lines: the good file logged nothing and each bad one logged once, with its path
    // in front of the reason.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, folder.File("broken.wav") + ": not a RIFF/WAVE file");
    EXPECT_EQ(log.lines[1].text, folder.File("missing.wav") + ": cannot be read (No such file or directory)");
    EXPECT_EQ(log.Count(mt::LogLevel::Error), 2u);
}

}  // namespace
