/*
 * Checks the state that mesh, skinned mesh and line renderers keep, by changing it through their
 * methods and reading it back, with no frame stepped. The tests cover when a material is shared or
 * copied, how indices outside the valid range are treated, and how the static renderer list
 * follows creation and destruction. The fixture's engine has to be alive before a game object is
 * created.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace mt {
namespace {

class RendererComponentsTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(RendererComponentsTest, RecolouringOneRendererLeavesOthersAlone) {
    const auto stock = std::make_shared<Material>(Color(1, 0, 0));
    MeshRenderer* a = GameObject::Create("a")->AddComponent<MeshRenderer>(PrimitiveType::Sphere);
    MeshRenderer* b = GameObject::Create("b")->AddComponent<MeshRenderer>(PrimitiveType::Sphere);
    a->SetSharedMaterial(stock);
    b->SetSharedMaterial(stock);
    EXPECT_FALSE(a->OwnsMaterial());

    // material() is the access for writing: it first gives this renderer its own copy.
    // sharedMaterial() reads without copying, so stock and b stay red.
    a->material().color = Color(0, 1, 0);
    EXPECT_EQ(a->sharedMaterial().color, Color(0, 1, 0));
    EXPECT_EQ(b->sharedMaterial().color, Color(1, 0, 0));
    EXPECT_EQ(stock->color, Color(1, 0, 0));
    EXPECT_TRUE(a->OwnsMaterial());

    // A shared material changed on purpose shows on every renderer that shares it.
    stock->color = Color(0, 0, 1);
    EXPECT_EQ(b->sharedMaterial().color, Color(0, 0, 1));

    // SetMaterial stores a copy: the caller's value may change afterwards.
    Material m(Color(1, 1, 0));
    b->SetMaterial(m);
    m.color = Color(0, 0, 0);
    EXPECT_EQ(b->sharedMaterial().color, Color(1, 1, 0));

    // Slots past the end grow the list.
    a->material(2).color = Color(0.5f, 0.5f, 0.5f);
    // Only slot 0 was in use; asking for slot 2 also creates slot 1, which makes three.
    EXPECT_EQ(a->materialCount(), 3u);
}

TEST_F(RendererComponentsTest, BlendShapeWeightsKeepWhatIsSet) {
    auto* skin = GameObject::Create("border")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(skin->GetBlendShapeWeight(0), 0.0f);
    // The version tells whether weights changed, so it must rise on a real change and stay put on
    // a repeated value.
    const uint64_t v0 = skin->weightsVersion();
    skin->SetBlendShapeWeight(0, 100);
    skin->SetBlendShapeWeight(3, 40);
    // A negative index is dropped on write and reads as 0, like an index that was never set.
    skin->SetBlendShapeWeight(-1, 7);
    EXPECT_EQ(skin->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(skin->GetBlendShapeWeight(3), 40.0f);
    EXPECT_EQ(skin->GetBlendShapeWeight(-1), 0.0f);
    EXPECT_EQ(skin->GetBlendShapeWeight(9), 0.0f);
    EXPECT_GT(skin->weightsVersion(), v0);
    const uint64_t v1 = skin->weightsVersion();
    skin->SetBlendShapeWeight(0, 100);  // unchanged: no rebuild
    EXPECT_EQ(skin->weightsVersion(), v1);
}

TEST_F(RendererComponentsTest, LinePointsFollowCountAndIgnoreBadIndices) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {1, 2, 3});
    line->SetPosition(1, {4, 5, 6});
    // With a count of 2 the valid indices are 0 and 1, so this write and the next are ignored and
    // do not grow the line.
    line->SetPosition(2, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(4, 5, 6));
    EXPECT_EQ(line->GetPosition(5), Vector3(0));
    line->SetPositionCount(3);
    // Growing keeps the old points and zeroes the new one; the 9s refused earlier do not reappear.
    EXPECT_EQ(line->GetPosition(2), Vector3(0));
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3));
    line->SetPositionCount(-4);
    // A negative count is treated as 0.
    EXPECT_EQ(line->positionCount(), 0);
    const Vector3 pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    line->SetPositions(pts);
    EXPECT_EQ(line->positionCount(), 3);
}

TEST_F(RendererComponentsTest, RegistryForgetsDestroyedRenderers) {
    // The list is static, so the test compares against its size at the start.
    const size_t before = Renderer::all().size();
    GameObject* a = GameObject::Create("a");
    a->AddComponent<MeshRenderer>();
    GameObject* b = GameObject::Create("b");
    auto* lb = b->AddComponent<LineRenderer>();
    EXPECT_EQ(Renderer::all().size(), before + 2);
    GameObject::DestroyImmediate(a);
    ASSERT_EQ(Renderer::all().size(), before + 1);
    EXPECT_EQ(Renderer::all().back(), lb);
}

}  // namespace
}  // namespace mt
