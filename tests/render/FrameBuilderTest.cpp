/*
 * Checks the draw list built from a scene, without a GPU. A null backend takes the frame, and the
 * tests step the engine once and inspect the recorded data. Passes hold a range of items, and each
 * item indexes either a mesh draw, which points at a run of instances, or a stream draw, which
 * points at a run of indices. The tests cover batching, camera order and layers, skipping of
 * hidden objects, transparent sorting and the canvas overlay.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/core/Screen.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace mt {
namespace {

class FrameBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        auto backend = std::make_unique<NullBackend>();
        // The raw pointer has to be taken before the move. Graphics owns the backend afterwards,
        // so this one is valid only as long as graphics lives.
        null = backend.get();
        graphics = std::make_unique<Graphics>(engine, std::move(backend));
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 0, -10});
    }
    void TearDown() override { Screen::SetSize(1080, 1920); }
    // Stepping the engine is what makes graphics render, so no explicit render call is needed. The
    // result is a reference into graphics, not a copy.
    const FrameData& Frame() {
        engine.Step(1.0f / 60);
        return graphics->lastFrame();
    }
    MeshRenderer* Mesh(PrimitiveType type, const Color& c, const Vector3& at = {}, int layer = 0) {
        GameObject* o = GameObject::Create("m");
        o->SetLayer(layer);
        o->transform().SetPosition(at);
        return o->AddComponent<MeshRenderer>(type, Material(c));
    }
    Engine engine;
    NullBackend* null = nullptr;
    // Declared after the engine it is built on, so it is destroyed first.
    std::unique_ptr<Graphics> graphics;
    Camera* camera = nullptr;
};

TEST_F(FrameBuilderTest, RepeatedMeshesDrawAsOneInstancedCallWhateverTheirColours) {
    for (int i = 0; i < 36; ++i) {
        // Each sphere has its own red value. Colour travels with the instance, so it must not
        // split the batch.
        Mesh(PrimitiveType::Sphere, Color(static_cast<float>(i) / 36, 0.5f, 0.5f), {static_cast<float>(i % 6), static_cast<float>(i / 6), 0});
        Mesh(PrimitiveType::RoundedBox, Color(0.9f, 0.9f, 0.9f), {static_cast<float>(i % 6), static_cast<float>(i / 6), 1});
    }
    // A pocket whose one blend shape mixes on the GPU still batches across weights.
    auto pocket = std::make_shared<mt::Mesh>(Primitives::Plane({1, 1}, 2));
    // The shape needs one offset per vertex; here each vertex sinks by 0.1.
    pocket->blendShapes.push_back({"sink", std::vector<Vector3>(pocket->vertexCount(), Vector3(0, -0.1f, 0)), {}});
    for (int i = 0; i < 36; ++i) {
        auto* skin = GameObject::Create("pocket")->AddComponent<SkinnedMeshRenderer>(pocket);
        // Weights alternate between 0 and 100, 18 pockets each, so a batch split by weight would
        // show up as a fourth draw.
        skin->SetBlendShapeWeight(0, static_cast<float>(i % 2) * 100);
    }
    const FrameData& f = Frame();
    EXPECT_EQ(null->framesSubmitted, 1);
    // One call each for spheres, boxes and pockets, and 3 * 36 = 108 instances.
    EXPECT_EQ(f.stats.drawCalls, 3);
    EXPECT_EQ(f.stats.meshInstances, 108);
    ASSERT_EQ(f.meshes.size(), 3u);
    for (const MeshDraw& d : f.meshes) EXPECT_EQ(d.instanceCount, 36u);
}

TEST_F(FrameBuilderTest, CamerasDrawByDepthAndOnlyTheLayersTheyCull) {
    constexpr int kUi = 5;
    Mesh(PrimitiveType::Cube, Color(1, 0, 0), {}, 0);
    Mesh(PrimitiveType::Sphere, Color(0, 1, 0), {}, kUi);
    // The mask has one bit per layer. Layer 5 is bit 32, so this camera sees everything but that
    // layer and the next sees only that layer.
    camera->cullingMask = ~(1 << kUi);
    Camera* ui = GameObject::Create("ui camera")->AddComponent<Camera>();
    ui->transform().SetPosition({0, 0, -10});
    ui->cullingMask = 1 << kUi;
    ui->clearFlags = CameraClear::DepthOnly;
    ui->depth = 1;
    // Created after, drawn first: lower depth.
    Camera* back = GameObject::Create("backdrop")->AddComponent<Camera>();
    back->depth = -1;
    // No layer matches an empty mask, yet the camera still gets its pass, with zero items.
    back->cullingMask = 0;

    const FrameData& f = Frame();
    ASSERT_EQ(f.passes.size(), 3u);
    EXPECT_EQ(f.passes[0].itemCount, 0u);
    ASSERT_EQ(f.passes[1].itemCount, 1u);
    // Follows the pass to its first item and on to the mesh draw. Comparing pointers works because
    // Primitives::Get hands out the same shared mesh for a type.
    EXPECT_EQ(f.meshes[f.items[f.passes[1].firstItem].index].mesh, Primitives::Get(PrimitiveType::Cube).get());
    ASSERT_EQ(f.passes[2].itemCount, 1u);
    EXPECT_EQ(f.passes[2].clear, CameraClear::DepthOnly);
    EXPECT_EQ(f.meshes[f.items[f.passes[2].firstItem].index].mesh, Primitives::Get(PrimitiveType::Sphere).get());
}

TEST_F(FrameBuilderTest, HiddenThingsDrawNothing) {
    MeshRenderer* off = Mesh(PrimitiveType::Cube, Color(1, 0, 0));
    off->SetEnabled(false);
    Mesh(PrimitiveType::Cube, Color(1, 0, 0, 0));  // faded out
    MeshRenderer* inactive = Mesh(PrimitiveType::Cube, Color(1, 0, 0));
    inactive->gameObject().SetActive(false);
    GameObject::Create("line")->AddComponent<LineRenderer>();  // no points
    GameObject::Create("fx")->AddComponent<ParticleSystem>();  // not playing
    // A disabled component, zero alpha, an inactive object, an empty line and an idle particle
    // system must each add nothing; one slip makes the count non-zero.
    EXPECT_EQ(Frame().stats.drawCalls, 0);
}

TEST_F(FrameBuilderTest, TransparentThingsDrawAfterOpaqueFarthestFirstAndStreamsMerge) {
    Mesh(PrimitiveType::Cube, Color(1, 1, 1));
    Mesh(PrimitiveType::Sphere, Color(0, 0, 1, 0.5f), {0, 0, 5});
    Mesh(PrimitiveType::Sphere, Color(0, 1, 0, 0.5f), {0, 0, -5});
    for (int i = 0; i < 3; ++i) {
        auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
        const Vector3 pts[] = {{-1, static_cast<float>(i), -6}, {1, static_cast<float>(i), -6}};
        line->SetPositions(pts);
    }
    const FrameData& f = Frame();
    // Six objects become three items: the cube, the pair of spheres and the merged lines. The
    // asserts guard the indexing below.
    ASSERT_EQ(f.items.size(), 3u);
    EXPECT_TRUE(f.items[0].mesh);
    EXPECT_FALSE(f.meshes[f.items[0].index].flags & kDrawTransparent);
    // The two see-through spheres follow each other, so they share one instanced draw, in order.
    const MeshDraw& spheres = f.meshes[f.items[1].index];
    ASSERT_EQ(spheres.instanceCount, 2u);
    // Inside one instanced draw, instances are drawn in order, so the far-to-near sorting has to
    // hold here too or blending comes out wrong.
    EXPECT_EQ(f.instances[spheres.firstInstance].color.b, 1.0f) << "the far sphere first";
    EXPECT_EQ(f.instances[spheres.firstInstance + 1].color.g, 1.0f);
    ASSERT_FALSE(f.items[2].mesh) << "the three nearest lines share one stream draw";
    // A bare quad takes 6 indices, so three of them make 18; the merged lines must hold more than
    // that.
    EXPECT_GT(f.streams[f.items[2].index].indexCount, 3u * 6);
}

TEST_F(FrameBuilderTest, SeeThroughMeshesJoinADrawOnlyWhenNothingElseLiesBetween) {
    Mesh(PrimitiveType::Sphere, Color(0, 0, 1, 0.5f), {0, 0, 5});
    Mesh(PrimitiveType::Cube, Color(1, 0, 0, 0.5f), {0, 0, 0});
    // Distances are 15, 10 and 5. Joining both spheres would draw one of them on the wrong side of
    // the cube in between.
    Mesh(PrimitiveType::Sphere, Color(0, 1, 0, 0.5f), {0, 0, -5});
    const FrameData& f = Frame();
    ASSERT_EQ(f.items.size(), 3u);  // sphere, cube, sphere: far to near, each its own draw
    for (const DrawItem& item : f.items) EXPECT_EQ(f.meshes[item.index].instanceCount, 1u);
    // The nearest sphere, the green one, comes last.
    EXPECT_EQ(f.instances[f.meshes[f.items[2].index].firstInstance].color.g, 1.0f);
}

TEST_F(FrameBuilderTest, OverlayCanvasDrawsLastInScreenPixels) {
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    GameObject* panel = GameObject::Create("panel");
    panel->transform().SetParent(&root->transform(), false);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    // Anchors and pivot at zero put the panel's lower left at pixel (0, 0), so its opposite corner
    // equals its size in pixels.
    rt->pivot = {0, 0};
    rt->sizeDelta = {200, 100};
    panel->AddComponent<ui::Image>()->color = Color(0, 0, 0, 0.5f);
    const FrameData& f = Frame();
    // The camera contributes a pass of its own although it has nothing to draw; the canvas follows
    // it.
    ASSERT_EQ(f.passes.size(), 2u);
    const RenderPass& overlay = f.passes[1];
    ASSERT_EQ(overlay.itemCount, 1u);
    const StreamDraw& s = f.streams[f.items[overlay.firstItem].index];
    EXPECT_TRUE(s.flags & kDrawNoDepthTest);
    // 200 x 100 reference units at half the reference size: 100 x 50 pixels.
    const Vector3 far = f.vertices[f.indices[s.firstIndex + 2]].position;
    // The quad's third index reaches the corner opposite its first, and positions in the overlay
    // are already in pixels.
    EXPECT_NEAR(far.x, 100, 1e-3f);
    EXPECT_NEAR(far.y, 50, 1e-3f);
}

}  // namespace
}  // namespace mt
