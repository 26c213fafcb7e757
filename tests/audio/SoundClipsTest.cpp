// The synthesised clips the build writes into the data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/AudioContent.h"
#include "platform/audio/AudioClip.h"

namespace {

using mt::AudioClip;

// Loads a synthesised clip by its bare name, without folder or extension. The result is null when
// loading fails, so callers assert on it before use.
std::shared_ptr<AudioClip> Clip(const std::string& name) { return AudioClip::Load(SoundFolder(MT_DEFAULT_DATA_DIR) + "/" + name + ".wav"); }

// Pitch from zero crossings over a window after the mallet's knock: the fundamental dominates.
double PitchHz(const AudioClip& clip, double from, double to) {
    // A tone crosses zero twice per cycle, so pitch is crossings / 2 / seconds. Over the 0.2 s
    // window used below, 209 crossings give 522.5 Hz, and one crossing more or less shifts the
    // result by 2.5 Hz. The divisor is the full window, so the clip must last at least `to`
    // seconds.
    const auto& s = clip.samples();
    const size_t a = static_cast<size_t>(from * clip.sampleRate());
    const size_t b = std::min(s.size(), static_cast<size_t>(to * clip.sampleRate()));
    int crossings = 0;
    // Zero counts as positive here, so a run of zeros is not taken for a string of crossings.
    for (size_t i = a + 1; i < b; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings / 2.0 / (to - from);
}

TEST(SoundClipsTest, EffectsAreShortCompleteAndEndInSilence) {
    const std::pair<const char*, float> effects[] = {
        {"merge", 0.6f}, {"level_successful", 3.0f}, {"level_fail", 3.0f}, {"button", 0.3f}, {"touch_1", 1.0f}};
    for (auto [name, longest] : effects) {
        const auto clip = Clip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_LE(clip->length(), longest) << name;
        int16_t peak = 0;
        for (int16_t v : clip->samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
        EXPECT_GT(peak, 8000) << name << " is too quiet";
        EXPECT_LT(peak, 32000) << name << " clips";
        EXPECT_LT(std::abs(clip->samples().back()), 8) << name << " is cut off instead of fading out";
    }
}

TEST(SoundClipsTest, TheTouchNotesRiseOneAfterAnother) {
    double previous = 0;
    for (int i = 1; i <= 8; ++i) {
        const auto clip = Clip("touch_" + std::to_string(i));
        ASSERT_TRUE(clip) << i;
        const double pitch = PitchHz(*clip, 0.03, 0.23);
        // With `previous` at 0 the first note only has to have some pitch. After 523.3 Hz the next
        // must exceed about 549.5 Hz, a little less than a semitone up.
        EXPECT_GT(pitch, previous * 1.05) << "touch_" << i;
        previous = pitch;
    }
    EXPECT_NEAR(PitchHz(*Clip("touch_1"), 0.03, 0.23), 523.3, 10.0);  // C5
}

TEST(SoundClipsTest, TheMusicLoopsForTwentySecondsOrMoreWithoutAClick) {
    const auto music = Clip("music");
    ASSERT_TRUE(music);
    EXPECT_GE(music->length(), 20.0f);
    const auto& s = music->samples();
    std::vector<int> steps;
    steps.reserve(s.size());
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The steps are sorted, so this index leaves only the largest thousandth above it, which keeps
    // a few sharp attacks from setting the limit.
    const int typical = steps[steps.size() * 999 / 1000];
    // Going from the last sample back to the first is no bigger a jump than the music makes itself.
    const int seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, typical) << "seam step " << seam << ", 99.9th percentile step " << typical;
    std::printf("music %.1f s, seam step %d, 99.9th percentile step %d\n", music->length(), seam, typical);
}

}  // namespace
