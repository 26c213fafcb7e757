#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlBackend.h"

namespace mt {
namespace {

class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx = test::GlTestContext::Get();
        if (!ctx) GTEST_SKIP() << "no display for GL (run under xvfb-run)";
        Screen::SetSize(kW, kH);
        graphics = std::make_unique<Graphics>(engine, std::make_unique<GlBackend>());
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 0, -5});
        camera->backgroundColor = Color(0.1f, 0.1f, 0.1f);
    }
    void TearDown() override { Screen::SetSize(1080, 1920); }
    void Draw() {
        ctx->Target(kW, kH);
        graphics->Render();
        ctx->Read();
    }
    test::GlTestContext::Pixel At(const Vector3& world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return ctx->At(static_cast<int>(s.x), static_cast<int>(s.y));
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
    EXPECT_GT(p.r, 120);
    EXPECT_LT(p.g, 80);
    EXPECT_LT(p.b, 80);
    const auto bg = ctx->At(2, 2);
    EXPECT_NEAR(bg.r, 26, 2);
    EXPECT_NEAR(bg.b, 26, 2);
}

}  // namespace
}  // namespace mt
