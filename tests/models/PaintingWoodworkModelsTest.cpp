// The painting and woodwork models from their shipped prefabs: the painting's dust and strokes,
// the hammer's blows, the saw mill's blade and dust, the log's saw, and the end-pose models.
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace catalogue_test {
namespace {

class PaintingWoodwork : public CatalogueModel {};

float BuiltRate(const std::string& prefab, const char* node) {
    std::string error;
    auto p = ModelPrefabs::Get(prefab, error);
    return *p->nodes()[static_cast<size_t>(p->NodeAt(node))].particle->rate;
}

TEST_F(PaintingWoodwork, ThePaintingsDustRisesInTheFirstStrokeAndSettlesInTheSecond) {
    Build("TweenPainting");
    const float d1 = model->GetFirstStartAnimationDuration();
    const float stroke = d1 / 2;
    std::vector<mt::ParticleSystem*> dust = {Node("Dust L").GetComponent<mt::ParticleSystem>(),
                                             Node("Dust R").GetComponent<mt::ParticleSystem>()};
    const std::vector<float> built = {BuiltRate("TweenPainting", "Dust L"), BuiltRate("TweenPainting", "Dust R")};
    ASSERT_GT(built[0], 0.0f);
    for (auto* p : dust) {
        EXPECT_EQ(p->rateOverTime, 0.0f);  // from the moment the sequences are built
        EXPECT_FALSE(p->isPlaying());
    }
    EXPECT_FALSE(Node("Brush").activeSelf());
    holder->PlayFirstAnimationForStart(0);
    Frames(1);
    EXPECT_TRUE(Node("Brush").activeSelf());
    for (auto* p : dust) EXPECT_TRUE(p->isPlaying());  // played as its rate tween starts
    Seconds(stroke * 0.5f);
    for (size_t i = 0; i < dust.size(); ++i) {
        EXPECT_GT(dust[i]->rateOverTime, 0.0f);
        EXPECT_LT(dust[i]->rateOverTime, built[i]);
    }
    EXPECT_TRUE(Node("Canvas/Cover").activeSelf());
    Seconds(stroke * 0.5f);
    for (size_t i = 0; i < dust.size(); ++i) EXPECT_NEAR(dust[i]->rateOverTime, built[i], built[i] * 0.05f);
    Frames(1);
    EXPECT_FALSE(Node("Canvas/Cover").activeSelf());  // uncovered between the strokes
    Seconds(stroke * 0.5f);
    for (size_t i = 0; i < dust.size(); ++i) EXPECT_LT(dust[i]->rateOverTime, built[i]);
    Seconds(stroke * 0.5f + 0.05f);
    for (auto* p : dust) EXPECT_EQ(p->rateOverTime, 0.0f);
    ExpectNear(Node("Brush").transform().position(), Node("Stroke 2").transform().position(), 1e-3f, "brush");
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
}

TEST_F(PaintingWoodwork, WithThreeStrokePointsEachStrokeTakesAThirdAndTheThirdPointIsNotVisited) {
    nlohmann::json doc = Shipped("TweenPainting");
    doc["model"]["fields"]["_pathsForBrushAnimation"] = {"Stroke 1", "Stroke 2", "Stroke 3"};
    doc["root"]["children"].push_back({{"name", "Stroke 3"}, {"position", {0.4, 0.9, -0.3}}});
    ModelPrefabs::Put("Painting3", doc.dump());
    Build("Painting3");
    const float third = model->GetFirstStartAnimationDuration() / 3;
    EXPECT_NEAR(model->SequenceStartFirst().Duration(), 2 * third, 1e-4f);
    mt::Transform& brush = Node("Brush").transform();
    holder->PlayFirstAnimationForStart(0);
    Seconds(third);
    ExpectNear(brush.position(), Node("Stroke 1").transform().position(), 0.02f, "after the first stroke");
    Seconds(third + 0.1f);
    ExpectNear(brush.position(), Node("Stroke 2").transform().position(), 1e-3f, "after the second stroke");
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
}

TEST_F(PaintingWoodwork, TheHammersTwelveBlowsEndAtTheHammeringPoseAndTheHouseStandsInPlace) {
    Build("TweenHammer");
    const float u = model->GetFirstStartAnimationDuration() * 0.11111111f;
    EXPECT_NEAR(model->SequenceStartFirst().Duration(), 5 * u, 1e-4f);
    mt::Transform& hammer = root->transform();
    const mt::Vector3 strike = Node("Strike").transform().eulerAngles();
    mt::GameObject& house = HolderNode("Site/House");
    const mt::Vector3 houseAt = house.transform().position();
    holder->PlayFirstAnimationForStart(0);
    Frames(1);
    EXPECT_TRUE(HolderNode("Pile/Plank 1").activeSelf());
    Seconds(u - 2 * kFrame);
    EXPECT_TRUE(SameRotation(hammer.eulerAngles(), strike, 2e-2f));  // down on the planks
    Frames(1);
    // During the blows it is raised again and again, away from the pose.
    bool raised = false;
    for (int i = 0; i < static_cast<int>(3 * u / kFrame) - 1; ++i) {
        Frames(1);
        raised = raised || !SameRotation(hammer.eulerAngles(), strike, 1e-2f);
    }
    EXPECT_TRUE(raised);
    Seconds(2 * kFrame);
    EXPECT_TRUE(SameRotation(hammer.eulerAngles(), strike, 1e-4f)) << "the blows end where they started";
    EXPECT_TRUE(house.activeSelf());
    EXPECT_FALSE(HolderNode("Pile/Dust L").GetComponent<mt::ParticleSystem>()->isEmitting());
    ExpectNear(house.transform().position(), houseAt, 1e-5f, "the house keeps to the cell while the hammer moves");
}

TEST_F(PaintingWoodwork, TheSawMillsBladeIsCompletedEarlyAndOneDustIsLeftRunning) {
    Build("TweenSawMill");
    const float d1 = model->GetFirstStartAnimationDuration();
    mt::Transform& blade = Node("Blade").transform();
    holder->PlayFirstAnimationForStart(0);
    Seconds(0.2f);
    EXPECT_TRUE(mt::Tween::IsTweening(blade));  // a 4 s spin
    EXPECT_TRUE(Node("Feed/Log 1").activeSelf());
    Seconds(0.25f + d1 * 0.21428572f - 0.2f + 2 * kFrame);
    EXPECT_FALSE(mt::Tween::IsTweening(blade)) << "completed about 0.25 s + D1 x 0.214 after the logs start";
    EXPECT_TRUE(SameRotation(blade.localEulerAngles(), {0, 0, 0}));  // at its end: whole turns
    EXPECT_FALSE(Node("Feed/Log 1").activeSelf());
    EXPECT_FALSE(Node("Feed/Log 2").activeSelf());
    EXPECT_TRUE(Node("Plank 2").activeSelf());
    EXPECT_TRUE(Node("Dust").GetComponent<mt::ParticleSystem>()->isEmitting());
    EXPECT_FALSE(Node("Dust Side").GetComponent<mt::ParticleSystem>()->isEmitting());
    // The logs slid to their fixed places in their parent's space.
    ExpectNear(Node("Feed/Log 1").transform().localPosition(), {-4.3f, 0.22f, 2.14f}, 1e-4f, "log 1");
    ExpectNear(Node("Feed/Log 2").transform().localPosition(), {-4.02f, 0.22f, 3.05f}, 1e-4f, "log 2");
    // The last start sends every plank to its end pose together and hides them at the end.
    holder->PlayLastAnimationForStart(0);
    Seconds(model->GetLastStartAnimationDuration() + 2 * kFrame);
    for (const char* plank : {"Plank 1", "Plank 2", "Plank 3"}) EXPECT_FALSE(Node(plank).activeSelf()) << plank;
}

TEST_F(PaintingWoodwork, TheLogsSawEndsAtItsCapturedXAndZAtTheHeightItSankTo) {
    Build("TweenWood");
    const float d1 = model->GetFirstStartAnimationDuration();
    mt::Transform& saw = Node("Saw").transform();
    const mt::Vector3 start = saw.position();
    holder->PlayFirstAnimationForStart(0);
    Frames(1);
    EXPECT_TRUE(saw.gameObject().activeSelf());
    ASSERT_NE(holder->_particle.Get(), nullptr);
    EXPECT_TRUE(holder->_particle->isPlaying());
    Seconds(d1 / 13 + d1 / 3.25f + d1 / 6.44f + 0.1f);
    const float sunk = saw.parent()->TransformPoint({0, 0.081f, 0}).y;
    EXPECT_NEAR(saw.position().x, start.x, 1e-4f);
    EXPECT_NEAR(saw.position().z, start.z, 1e-4f);
    EXPECT_NEAR(saw.position().y, sunk, 1e-4f);
    EXPECT_FALSE(holder->_particle->isEmitting());
    ExpectNear(Node("Half 1").transform().localPosition(), {-0.336f, 0.22f, -0.103f}, 1e-4f, "half 1");
    ExpectNear(Node("Half 2").transform().localPosition(), {0.498f, 0.22f, 0.102f}, 1e-4f, "half 2");
    // Nothing resumes the swing.
    const mt::Vector3 rest = saw.position();
    Seconds(1.0f);
    ExpectNear(saw.position(), rest, 1e-6f, "saw at rest");
    // A replay saws again from the start and ends the same way.
    holder->PlayFirstAnimationForStart(0);
    Seconds(d1 / 13 + d1 / 3.25f + d1 / 6.44f + 0.1f);
    EXPECT_NEAR(saw.position().x, start.x, 1e-4f);
    EXPECT_NEAR(saw.position().z, start.z, 1e-4f);
}

// The models that only leave: each moves and turns to its end node in D2 and hides.
TEST_F(PaintingWoodwork, EndPoseModelsLeaveToTheirEndAndHide) {
    for (const char* name : {"TweenBrush", "TweenSaw", "TweenKnife", "TweenEgg"}) {
        SCOPED_TRACE(name);
        Build(name);
        const mt::Vector3 end = Node("End").transform().position();
        const mt::Vector3 endRotation = Node("End").transform().eulerAngles();
        EXPECT_EQ(model->SequenceStartFirst().Duration(), 0.0f);
        holder->PlayLastAnimationForStart(0);
        Seconds(model->GetLastStartAnimationDuration() - kFrame);
        EXPECT_TRUE(root->activeSelf());
        Seconds(2 * kFrame);
        EXPECT_FALSE(root->activeSelf());
        ExpectNear(root->transform().position(), end, 1e-4f, "at the end");
        EXPECT_TRUE(SameRotation(root->transform().eulerAngles(), endRotation));
    }
}

// Lists read in step with another must be long enough, and the painting needs two points: the
// prefab is refused with one message naming the file and the field.
TEST_F(PaintingWoodwork, ShortParallelListsAndTooFewStrokePointsAreRefusedByName) {
    struct Case {
        const char* prefab;
        nlohmann::json fields;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"TweenPainting", {{"_pathsForBrushAnimation", {"Stroke 1"}}},
         "model.fields._pathsForBrushAnimation: has 1 entries; it needs at least 2"},
        {"TweenSawMill", {{"_finalPlanksTransformsOfLastStartAnimation", {"Plank End 1", "Plank End 2"}}},
         "model.fields._finalPlanksTransformsOfLastStartAnimation: has 2 entries; it needs one for each of the 3 of _planks"},
        {"TweenWatermelon", {{"_finalMelonLastAnimationTransforms", {"End 1", "End 2", "End 3"}}},
         "model.fields._finalMelonLastAnimationTransforms: has 3 entries; it needs one for each of the 4 of _waterMelonParts"},
        {"TweenWatermelon", {{"_waterMelonPartRotationTransforms", {"Open 1"}}},
         "model.fields._waterMelonPartRotationTransforms: has 1 entries; it needs one for each of the 4 of _waterMelonParts"},
        {"TweenBlender", {{"_greenRigidbodies", {"Melon/Slice 1/Rind", "Melon/Slice 2/Rind"}}},
         "model.fields._greenRigidbodies: has 2 entries; it needs one for each of the 3 of _melonRedPartsAtBlender"},
        {"TweenBlender", {{"_greenRigidbodies", {"Melon/Slice 1/Red", "Melon/Slice 2/Rind", "Melon/Slice 3/Rind"}}},
         "model.fields._greenRigidbodies[0]: names node \"Melon/Slice 1/Red\", which has no body"},
        {"TweenHammer", {{"_particleSystemsHouseDust", {"Pile/Dust L", "Site/House"}}},
         "model.fields._particleSystemsHouseDust[1]: names node \"Site/House\", which has no particle effect"},
        {"TweenSpoon", {{"_firstAnimationColorOfMilkOil", "brown"}},
         "model.fields._firstAnimationColorOfMilkOil: must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        PutVariant(c.prefab, "Bad", c.fields);
        mt::GameObject* holderObject2 = mt::GameObject::Create("Holder");
        auto* emptyHolder = holderObject2->AddComponent<ModelHolderManager>();
        std::string error;
        EXPECT_EQ(ModelPrefabs::Build(engine->scenes().GetActiveScene(), *holderObject2, "Bad", error), nullptr);
        EXPECT_EQ(error, "models/Bad.json: " + c.message);
        EXPECT_FALSE(emptyHolder->HasModel());
        ModelPrefabs::Forget();
    }
}


// Under a holder that leans back, as the level's are, the models still stand on the board in
// the place their file gives, and the parts that keep to the cell stay there.
TEST_F(PaintingWoodwork, ModelsStandSquareOnTheBoardUnderALeaningHolder) {
    mt::GameObject* cell = mt::GameObject::Create("Cell");
    cell->transform().SetPosition({3, 0, -2});
    for (const char* name : {"TweenPallete", "TweenHammer"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto prefab = ModelPrefabs::Get(name, error);
        ASSERT_NE(prefab, nullptr) << error;
        mt::GameObject* leaning = mt::GameObject::Create(std::string("Holder ") + name);
        leaning->transform().SetParent(&cell->transform(), false);
        leaning->transform().SetLocalEulerAngles({40, 0, 0});
        leaning->AddComponent<ModelHolderManager>();
        mt::GameObject* built = ModelPrefabs::Build(engine->scenes().GetActiveScene(), *leaning, name, error);
        ASSERT_NE(built, nullptr) << error;
        const ModelPrefab::Node& rootNode = prefab->nodes()[0];
        ExpectNear(built->transform().position(), mt::Vector3(3, 0, -2) + rootNode.position, 1e-4f, "on the board");
        EXPECT_TRUE(SameRotation(built->transform().eulerAngles(), rootNode.rotation, 1e-5f));
    }
    mt::Transform* house = cell->transform().Find("Holder TweenHammer")->Find("Site/House");
    ASSERT_NE(house, nullptr);  // the hammer's house keeps to the cell, under the holder
}

// Parts kept in the cell go with their model: a model destroyed and built again (as the gallery
// does with a fresh copy) leaves no house or planks of the old one behind.
TEST_F(PaintingWoodwork, PartsKeptInTheCellGoWithTheirModel) {
    Build("TweenHammer");
    ASSERT_EQ(holderObject->transform().childCount(), 3u);  // the hammer, its pile, its house's site
    mt::GameObject::DestroyImmediate(root);
    Frames(2);
    EXPECT_EQ(holderObject->transform().childCount(), 0u);
}

}  // namespace
}  // namespace catalogue_test
