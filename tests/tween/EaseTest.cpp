/*
 * Checks the easing curves by their end points, by sample values and by how far some of them leave
 * the 0 to 1 range, along with the lookup of a curve by name. The tests only call pure lookups and
 * share no state.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using namespace mt;

namespace {

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsFoundByItsName) {
    // Relies on the enum running without gaps from 0 up to Count, so a curve added before Count is
    // covered by itself.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-5f) << EaseName(e);
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-5f) << EaseName(e);
        // The round trip also proves the names distinct, as a shared name could lead back to only
        // one curve.
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    // Lookup is case-sensitive, and an unknown name gives an empty optional.
    EXPECT_FALSE(EaseFromName("outQuad").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
    EXPECT_EQ(EaseFromName("OutBounce"), Ease::OutBounce);
}

TEST(Ease, KnownValuesOfEachFamily) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Out curves mirror In curves, 1 - In(1 - t): InBounce 0.234375 and OutBounce 0.765625 add up
    // to 1 at the middle. InOut curves squeeze both into halves: InOutQuad at 0.25 is InQuad(0.5)
    // / 2 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.292893f},     {Ease::OutSine, 0.5f, 0.707107f},     {Ease::InOutSine, 0.25f, 0.146447f},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},     {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.133975f},     {Ease::OutCirc, 0.5f, 0.866025f},     {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, BackAndElasticOvershootTheirEnds) {
    // Both start at the opposite end, so only sampled values can bring them past the limits below.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        lowest = std::min(lowest, EaseValue(Ease::InBack, static_cast<float>(i) / 100.0f));
        highest = std::max(highest, EaseValue(Ease::OutElastic, static_cast<float>(i) / 100.0f));
    }
    EXPECT_LT(lowest, -0.09f);
    EXPECT_GT(highest, 1.3f);
}

}  // namespace
