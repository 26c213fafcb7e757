// The page's Ogg Vorbis clips decode to the same sounds as the WAVs they were encoded from.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "content/AudioContent.h"
#include "platform/audio/AudioClip.h"
#include "../core/TestEngine.h"
#include "../storage/TempFolder.h"

namespace {

using mt::AudioClip;

struct Likeness {
    double correlation = 0;  // 1 for the same waveform
    double loudness = 0;     // RMS of b over RMS of a
};

Likeness Compare(const AudioClip& a, const AudioClip& b) {
    const auto& x = a.samples();
    const auto& y = b.samples();
    const size_t n = std::min(x.size(), y.size());
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i < n; ++i) {
        xy += double(x[i]) * y[i];
        xx += double(x[i]) * x[i];
        yy += double(y[i]) * y[i];
    }
    return {xy / std::sqrt(xx * yy), std::sqrt(yy / xx)};
}

TEST(VorbisClipTest, EncodedClipsSoundLikeTheirWavs) {
    for (const char* name : {"music", "touch_1", "touch_8", "level_successful", "merge", "button"}) {
        const auto wav = AudioClip::Load(SoundFolder(MT_DEFAULT_DATA_DIR) + "/" + name + ".wav");
        const auto ogg = AudioClip::Load(SoundFolder(MT_DEFAULT_DATA_DIR) + "/" + name + ".ogg");
        ASSERT_TRUE(wav && ogg) << name;
        EXPECT_EQ(ogg->name(), name);
        EXPECT_EQ(ogg->sampleRate(), wav->sampleRate()) << name;
        EXPECT_EQ(ogg->channels(), wav->channels()) << name;
        // The stream keeps the exact length, which a seamless music loop depends on.
        EXPECT_EQ(ogg->frameCount(), wav->frameCount()) << name;
        const Likeness like = Compare(*wav, *ogg);
        EXPECT_GT(like.correlation, 0.98) << name;
        EXPECT_NEAR(like.loudness, 1.0, 0.05) << name;
    }
}

// Loading keeps the stream; it is decoded when first read, or a clip at a time through
// DecodeWaiting in load order, skipping clips decoded already or gone.
TEST(VorbisClipTest, AnOggClipDecodesWhenFirstReadOrWhenItsTurnComes) {
    while (AudioClip::DecodeWaiting(64) > 0) {}
    const auto path = [](const char* name) { return SoundFolder(MT_DEFAULT_DATA_DIR) + "/" + name + ".ogg"; };
    const auto first = AudioClip::Load(path("touch_1"));
    auto dropped = AudioClip::Load(path("touch_2"));
    const auto readEarly = AudioClip::Load(path("touch_3"));
    const auto last = AudioClip::Load(path("merge"));
    ASSERT_TRUE(first && dropped && readEarly && last);
    const auto wav = AudioClip::Load(SoundFolder(MT_DEFAULT_DATA_DIR) + "/touch_3.wav");
    EXPECT_GT(Compare(*wav, *readEarly).correlation, 0.98);  // read: decoded there and then
    dropped.reset();
    EXPECT_EQ(AudioClip::DecodeWaiting(1), 1);  // the first
    EXPECT_EQ(AudioClip::DecodeWaiting(8), 1);  // only the last was left
    EXPECT_EQ(AudioClip::DecodeWaiting(8), 0);
    EXPECT_EQ(first->frameCount(), AudioClip::Load(SoundFolder(MT_DEFAULT_DATA_DIR) + "/touch_1.wav")->frameCount());
}

TEST(VorbisClipTest, ABrokenStreamIsReportedNamingTheFile) {
    mt::test::LogCapture log;
    mt::test::TempFolder folder;
    std::ofstream(folder.File("music.ogg"), std::ios::binary) << "OggS and then nothing a decoder can use";
    EXPECT_FALSE(AudioClip::Load(folder.File("music.ogg")));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text.rfind(folder.File("music.ogg") + ": ", 0), 0u) << log.lines[0].text;
}

}  // namespace
