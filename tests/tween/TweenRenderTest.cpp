/*
 * Checks tweens that write to rendering and interface components instead of transforms: a
 * material's colour and alpha, a blend shape weight and an image's colour. The tests create their
 * objects on the fixture's fresh engine, start tweens, let Run step the frames and then read the
 * component back.
 */
#include "TweenTestSupport.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"

using namespace mt;

namespace {

class TweenRender : public test::TweenTest {};

TEST_F(TweenRender, MaterialColourChangesOnlyThisRenderersCopyAndFadesKeepTheColour) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto shared = std::make_shared<Material>(Color(1, 1, 1, 1));
    auto* ra = a->AddComponent<MeshRenderer>(PrimitiveType::Cube);
    auto* rb = b->AddComponent<MeshRenderer>(PrimitiveType::Cube);
    ra->SetSharedMaterial(shared);
    // Both renderers start on one shared material, so a tween writing to it directly would turn b
    // red as well.
    rb->SetSharedMaterial(shared);
    Tween::ColorTo(*ra, Color(1, 0, 0, 1), 0.5f);
    Run(0.5f);
    // The fade starts from the red the first tween left, so it must take (1, 0, 0, 1) to (1, 0, 0,
    // 0) without touching red, green or blue.
    Tween::Fade(*ra, 0.0f, 0.25f);
    Run(0.25f);
    EXPECT_EQ(ra->material().color, Color(1, 0, 0, 0));
    EXPECT_EQ(rb->sharedMaterial().color, Color(1, 1, 1, 1));
}

TEST_F(TweenRender, BlendShapeWeightAndInterfaceImage) {
    auto* pocket = GameObject::Create("pocket")->AddComponent<SkinnedMeshRenderer>();
    Tween::BlendShapeWeight(*pocket, 0, 100.0f, 0.5f);
    auto* image = GameObject::Create("emoji")->AddComponent<ui::Image>();
    image->color = Color(1, 1, 0, 1);
    Tween::Fade(*image, 0.5f, 0.5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(pocket->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(image->color, Color(1, 1, 0, 0.5f));
    // Target queries name the component, apart from the tweens of its transform.
    Tween::Fade(*image, 0.0f, 1.0f);
    Tween::Scale(image->transform(), 2.0f, 1.0f);
    EXPECT_EQ(Tween::CompleteAll(*image), 1);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_TRUE(Tween::IsTweening(image->transform()));
}

TEST_F(TweenRender, ADestroyedComponentStopsItsTweens) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<MeshRenderer>(PrimitiveType::Cube);
    Tween fade = Tween::Fade(*r, 0.0f, 1.0f);
    // Just 0.2 s of the 1 s fade has played, so it is still running when its component goes.
    Run(0.2f);
    GameObject::DestroyImmediate(r);
    Run(0.2f);
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
