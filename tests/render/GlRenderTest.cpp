/*
 * Renders small scenes through the real GL backend and checks the resulting pixels. Each test sets
 * up objects, draws into a 160 x 240 target, reads it back and samples it at projected world
 * points or counts pixels that match a colour. Colour limits are mostly loose, since shading and
 * edge filtering shift exact values. Without a display the tests are skipped.
 */
#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Screen.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mt {
namespace {

class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx = test::GlTestContext::Get();
        // Skipping here also skips the test body, so graphics and camera stay null without being
        // used. TearDown still runs and must not touch them.
        if (!ctx) GTEST_SKIP() << "no display for GL (run under xvfb-run)";
        Screen::SetSize(kW, kH);
        // The backend comes after the context check because GL calls need a context.
        graphics = std::make_unique<Graphics>(engine, std::make_unique<GlBackend>());
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 0, -5});
        camera->backgroundColor = Color(0.1f, 0.1f, 0.1f);
    }
    void TearDown() override { Screen::SetSize(1080, 1920); }
    // Renders directly without stepping the engine, so no time passes between draws. The target
    // must be set before rendering and read back after it; At and Count see only the latest read.
    void Draw() {
        ctx->Target(kW, kH);
        graphics->Render();
        ctx->Read();
        ctx->SaveIfAsked(std::string("gl-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // Projects with the camera's current pose and truncates to a whole pixel. There is no bounds
    // check, so the point has to be in view.
    test::GlTestContext::Pixel At(const Vector3& world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return ctx->At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Counts over a half-open rectangle, so x1 and y1 are excluded and the defaults cover the
    // whole target. Rows count from the bottom, as screen points do.
    template <class F>
    int Count(F&& pass, int x0 = 0, int y0 = 0, int x1 = kW, int y1 = kH) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pass(ctx->At(x, y));
        return n;
    }
    static constexpr int kW = 160, kH = 240;
    test::GlTestContext* ctx = nullptr;
    Engine engine;
    std::unique_ptr<Graphics> graphics;
    Camera* camera = nullptr;
};

TEST_F(GlRenderTest, ColouredCubeShowsAtItsProjectedCentre) {
    GameObject* cube = GameObject::Create("cube");
    cube->transform().SetPosition({1, 0.5f, 0});
    cube->transform().SetEulerAngles({20, 30, 0});
    cube->AddComponent<MeshRenderer>(PrimitiveType::Cube, Material(Color(0.9f, 0.1f, 0.1f)));
    Draw();
    const auto p = At({1, 0.5f, 0});
    // Shading changes the red by face, so only clear dominance of red is tested.
    EXPECT_GT(p.r, 120);
    EXPECT_LT(p.g, 80);
    EXPECT_LT(p.b, 80);
    const auto bg = ctx->At(2, 2);
    // The background is unlit: 0.1 * 255 = 25.5, stored as about 26. Pixel (2, 2) is in the
    // corner, away from the cube.
    EXPECT_NEAR(bg.r, 26, 2);
    EXPECT_NEAR(bg.b, 26, 2);
}

TEST_F(GlRenderTest, BlendShapeWeightDarkensThePocket) {
    const auto pocket = Primitives::Get(PrimitiveType::Pocket);
    camera->transform().SetPosition({0, 5, 0});
    // Turned to look straight down from 5 above, so both pockets face the camera.
    camera->transform().SetEulerAngles({90, 0, 0});
    auto* a = GameObject::Create("a")->AddComponent<SkinnedMeshRenderer>(pocket, Material(Color(0.9f, 0.9f, 0.85f)));
    a->transform().SetPosition({-1.1f, 0, 0});
    a->transform().SetLocalScale(Vector3(2));
    auto* b = GameObject::Create("b")->AddComponent<SkinnedMeshRenderer>(pocket, Material(Color(0.9f, 0.9f, 0.85f)));
    b->transform().SetPosition({1.1f, 0, 0});
    b->transform().SetLocalScale(Vector3(2));
    auto luma = [](const test::GlTestContext::Pixel& p) { return p.r + p.g + p.b; };
    Draw();
    // Kept as plain numbers, because the next Draw replaces the pixels they came from.
    const int lightA = luma(At({-1.1f, 0, 0})), lightB = luma(At({1.1f, 0, 0}));
    const Vector3 corner(1.1f + 0.9f, 0, 0.9f);
    const int cornerB = luma(At(corner));
    b->SetBlendShapeWeight(0, 50);
    Draw();
    // The sample point goes down with the sinking surface. The pocket is off to the side in a
    // perspective view, so a lower point projects to a different pixel.
    const int halfB = luma(At({1.1f, -0.1f, 0}));
    b->SetBlendShapeWeight(0, 100);
    Draw();
    const int darkB = luma(At({1.1f, -0.2f, 0}));
    // Brightness sums three channels, up to 765. Each step of the weight must cost more than 60,
    // so a jump that happens all at one end fails.
    EXPECT_LT(halfB + 60, lightB) << "darkens smoothly with the weight";
    EXPECT_LT(darkB + 60, halfB);
    // An exact match is possible because nothing about this pocket changed; both share a mesh, so
    // a weight leaking from one to the other would show here.
    EXPECT_EQ(luma(At({-1.1f, 0, 0})), lightA) << "the other pocket keeps its weight";
    EXPECT_EQ(luma(At(corner)), cornerB) << "the plate around the pocket stays light";
}

TEST_F(GlRenderTest, LineColoursThePixelsBetweenItsPoints) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    // An L shape: along the bottom, then up the right side.
    const Vector3 pts[] = {{-1.5f, -1, 0}, {1.5f, -1, 0}, {1.5f, 1.5f, 0}};
    line->SetPositions(pts);
    line->startWidth = line->endWidth = 0.2f;
    line->startColor = line->endColor = Color(0.1f, 0.9f, 0.2f);
    Draw();
    // Samples the middle of each stretch and the joint at (1.5, -1), where a gap between segments
    // would show the background.
    for (const Vector3& p : {Vector3(0, -1, 0), Vector3(1.5f, 0.2f, 0), Vector3(1.5f, -1, 0)}) {
        const auto px = At(p);
        EXPECT_GT(px.g, 200) << p.x << "," << p.y;
        EXPECT_LT(px.r, 60);
    }
    // The background's green is about 26, so 40 leaves little room for any colour from the line.
    EXPECT_LT(At({0, 0.5f, 0}).g, 40) << "nothing off the line";
    // A colour change shows along the whole line at once.
    line->startColor = line->endColor = Color(0.9f, 0.1f, 0.1f);
    Draw();
    EXPECT_GT(At({0, -1, 0}).r, 200);
    EXPECT_GT(At({1.5f, 1, 0}).r, 200);
}

TEST_F(GlRenderTest, WorldAndInterfaceTextPutLettersOnScreen) {
    auto* number = GameObject::Create("number")->AddComponent<TextMesh>("1024");
    number->characterSize = 1;  // one line a world unit high
    number->fontSize = 10;
    number->color = Color(1, 1, 1);
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    GameObject* label = GameObject::Create("label");
    label->transform().SetParent(&root->transform(), false);
    auto* rt = label->AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    // Anchored across the top edge with its pivot there, the label spans the full width and hangs
    // 200 units down.
    rt->sizeDelta = {0, 200};
    auto* text = label->AddComponent<ui::Text>("Level 12");
    text->fontSize = 120;
    text->color = Color(1, 0.8f, 0);
    Draw();
    auto white = [](const test::GlTestContext::Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    auto yellow = [](const test::GlTestContext::Pixel& p) { return p.r > 200 && p.g > 150 && p.b < 60; };
    const Vector3 c = camera->WorldToScreenPoint({0, 0, 0});
    const int half = 40;
    // The number sits at the world origin, so its window is centred on that point: 80 x 24 = 1920
    // pixels.
    const int inWord = Count(white, static_cast<int>(c.x) - half, static_cast<int>(c.y) - 12, static_cast<int>(c.x) + half,
                             static_cast<int>(c.y) + 12);
    EXPECT_GT(inWord, 60);
    // At most three quarters of the window, 1440 pixels, may be white; a filled rectangle in place
    // of glyphs would exceed that.
    EXPECT_LT(inWord, 80 * 24 * 3 / 4) << "letters, not a block";
    // 200 reference units come to 200 * 240 / 1920 = 25 pixels, so the top 25 rows are searched.
    EXPECT_GT(Count(yellow, 0, kH - 200 * kH / 1920, kW, kH), 20) << "the label in the top band";
    // Catches a label that is placed or flipped to the bottom.
    EXPECT_EQ(Count(yellow, 0, 0, kW, kH / 2), 0);
}

TEST_F(GlRenderTest, ParticlesShowAfterPlayAndNotBefore) {
    auto* fx = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    // With no steady emission, the burst is the only source of particles.
    fx->rateOverTime = 0;
    fx->bursts = {{0, 60, 1, 0}};
    fx->shape = ParticleShape::Sphere;
    fx->shapeRadius = 1;
    fx->startSpeed = FloatRange(0.5f);
    fx->startSize = FloatRange(0.3f);
    fx->startColors = {Color(1, 0, 1), Color(0, 1, 1)};
    fx->renderMode = ParticleRenderMode::Confetti;
    // Accepts magenta or cyan, the two start colours. The grey background has all channels near 26
    // and cannot match.
    auto coloured = [](const test::GlTestContext::Pixel& p) { return (p.r > 150 && p.b > 150 && p.g < 80) || (p.g > 150 && p.b > 150 && p.r < 80); };
    // Steps before Play to show that passing time alone emits nothing.
    engine.Step(1.0f / 60);
    Draw();
    EXPECT_EQ(Count(coloured), 0);
    fx->Play();
    // Ten steps are a sixth of a second; at speed 0.5 the particles drift less than 0.1 units and
    // stay in view.
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
    Draw();
    EXPECT_GT(Count(coloured), 100);
}

TEST_F(GlRenderTest, SpritesBlendByTheirAlphaWithoutDarkFringes) {
    // A white square in a clear border whose clear pixels are black, as PNGs store them.
    Texture t(64, 64, 4);
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x) {
            uint8_t* p = t.Pixel(x, y);
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    RenderAssets::AddSprite("test_white_square", t);
    // On white, a dark fringe is the only thing that can lower the minimum.
    camera->backgroundColor = Color(1, 1, 1);
    auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>("test_white_square");
    // About 15 pixels for 64 texels, so edge pixels mix white with clear black.
    sprite->size = {0.37f, 0.37f};  // a few pixels: mipmapped and filtered
    Draw();
    int darkest = 255;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) darkest = std::min(darkest, ctx->At(x, y).r);
    // Filtering colour and alpha separately would give an edge pixel colour 0.5 at alpha 0.5,
    // which over white is 0.25 + 0.5 = 0.75, or 191. Weighting colour by alpha first gives 0.5 +
    // 0.5 = 1 and no fringe.
    EXPECT_GT(darkest, 245);

    // Half-clear white over black comes out half grey, not white.
    Texture veil(8, 8, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = veil.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            // Alpha 128 of 255 over black leaves 255 * 128 / 255 = 128. Adding the colour without
            // weighting it would give 255.
            p[3] = 128;
        }
    RenderAssets::AddSprite("test_veil", veil);
    camera->backgroundColor = Color(0, 0, 0);
    // The same component is pointed at another sprite by name, and the next draw must pick that
    // up.
    sprite->sprite = "test_veil";
    sprite->size = {3, 3};
    Draw();
    EXPECT_NEAR(At({0, 0, 0}).r, 128, 4);
}

}  // namespace
}  // namespace mt
