// The stationery and dairy models: the book's length with and without labels, the pen's wiggle
// only while it writes, bottles packed into their crate, the shop's coin throw, the can that
// stays, and the coin's fade on every hit.
#include <fstream>
#include <sstream>

#include "../core/TestEngine.h"
#include "ModelSceneFixture.h"
#include "content/LevelScene.h"
#include "models/catalogue/CoinDisappear.h"
#include "models/catalogue/TweenMilkShop.h"
#include "models/catalogue/TweenPaper.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace model_test {
namespace {

// Returns the raw JSON text, not a parsed document, so tests can edit it by plain string
// replacement. A file that can't be opened gives an empty string, which then shows up as a failed
// search in Changed.
std::string Shipped(const std::string& name) {
    std::ifstream in(ModelPrefabs::Folder() + "/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped prefab with one piece of text replaced (which must be there).
std::string Changed(const std::string& name, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced. On a miss the test is marked failed but carries on
    // with the unaltered text, so later failures in the same test may just follow from this one.
    std::string text = Shipped(name);
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Degrees between two rotations given as Euler angles.
float Turn(const mt::Vector3& a, const mt::Vector3& b) {
    // Compares through quaternions because one pose can be written as several Euler triples, so
    // comparing components could report a difference where there is none. inverse(a) * b is the
    // turn that leads from a to b.
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(mt::EulerToQuaternion(a)) * mt::EulerToQuaternion(b))));
}

// The node must carry a MeshRenderer, since the pointer is used unchecked. Reading
// sharedMaterial() keeps this a plain look at the colour, unlike material(), which tests use for
// writing.
float Alpha(mt::GameObject& o) { return o.GetComponent<mt::MeshRenderer>()->sharedMaterial().color.a; }

// Checks that the scene's length scales with D1 and depends on whether the model has an _images
// list, then that both variants end in the same pose.
TEST_F(ModelScene, BookFirstStartLengthWithAndWithoutLabels) {
    struct Case {
        bool labels;
        float d1;
        float length;
    };
    // With labels the scene lasts 13/12 of D1: 0.5 gives 0.5417 s and 1.2 gives 1.3 s. Without
    // them it is 11/12 of D1 plus a fixed 0.01 s: 0.4683 s and 1.11 s.
    const Case cases[] = {
        {true, 0.5f, 13.0f / 12.0f * 0.5f},
        {true, 1.2f, 13.0f / 12.0f * 1.2f},
        {false, 0.5f, 11.0f / 12.0f * 0.5f + 0.01f},
        {false, 1.2f, 11.0f / 12.0f * 1.2f + 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.d1) + (c.labels ? " with labels" : " without"));
        // With labels the text is replaced by itself, which changes nothing but still checks that
        // it is there. Without labels the whole field goes, trailing comma included, so the JSON
        // stays valid.
        std::string text = Changed("TweenBook", R"("_images": ["Book/Glow"],)", c.labels ? R"("_images": ["Book/Glow"],)" : "");
        const std::string d1 = "\"_durationFirstStartBase\": " + std::to_string(c.d1) + ", ";
        // Replacing zero characters inserts the duration in front of an existing field, hence the
        // comma at the end of d1. If "_paperAtBook" were no longer in the prefab, replace would
        // throw for a position past the end.
        text.replace(text.find("\"_paperAtBook\""), 0, d1);
        ModelPrefabs::Put("Book", text);
        ModelAnimationBase* model = Build("Book");
        ASSERT_NE(model, nullptr);
        // The length can be read before anything plays, because Build has already run the
        // zero-length frame in which the sequences are made.
        EXPECT_NEAR(model->SequenceStartFirst().Duration(), c.length, 1e-4f);
        mt::GameObject& book = Node("Book");
        mt::GameObject& glow = Node("Book/Glow");
        const mt::Vector3 bookDown = Node("Book Down").transform().position();  // read when built
        holder->PlayFirstAnimationForStart(0);
        Seconds(c.length + 0.05f);
        EXPECT_FALSE(holder->IsFirstAnimationPlaying());
        EXPECT_FALSE(root->activeSelf());  // the cover is swapped for the book
        EXPECT_TRUE(book.activeInHierarchy());
        EXPECT_LT(glm::length(book.transform().position() - bookDown), 1e-3f);
        // The glow ends at 0 only when _images names it; with the list removed it must still have
        // its 0.9 opacity after the scene.
        EXPECT_NEAR(Alpha(glow), c.labels ? 0.0f : 0.9f, 1e-4f);
        // Clears this case's model from the scene before the next one is built. The fixture's
        // holderObject, holder and root dangle from here until the next Build sets them again.
        mt::GameObject::DestroyImmediate(holderObject);
    }
}

// Samples the wiggle inside each stroke and each gap, so a wiggle that starts late, runs through a
// hop or outlives the scene is caught.
TEST_F(ModelScene, PenWigglesOnlyWhileItWritesAndStaysStillAfter) {
    TweenPaper* model = Build<TweenPaper>("TweenPaper");
    ASSERT_NE(model, nullptr);
    // The scene fills 17 of 19 parts of D1 = 0.5, about 0.447 s, one part being about 0.0263 s.
    // The slide takes 2 parts, each of three strokes 2.5 and each of two hops 1.25, which makes
    // 12; the swap and last hop take the other 5.
    EXPECT_NEAR(model->SequenceStartFirst().Duration(), 0.5f * 17.0f / 19.0f, 1e-4f);
    EXPECT_FALSE(model->Wiggle().IsPlaying());
    holder->PlayFirstAnimationForStart(0);
    // At D1 = 0.5: the sheet slides to 0.053 s; strokes 0.053 - 0.118, 0.151 - 0.217, 0.250 - 0.316;
    // hops between them; the swap and the pen's last hop to 0.447.
    const std::pair<float, bool> moments[] = {{0.03f, false}, {0.09f, true},  {0.135f, false}, {0.185f, true},
                                              {0.235f, false}, {0.28f, true}, {0.40f, false},  {0.60f, false}};
    float t = 0;
    for (const auto& [at, wiggling] : moments) {
        SCOPED_TRACE(at);
        // The moments count from the scene's start while Seconds takes a span, so only the gap
        // since the last one is played. The 0.005 s step is much finer than the 0.033 s hops; the
        // default 1/60 s would cover half a hop in one frame.
        Seconds(at - t, 0.005f);
        t = at;
        EXPECT_EQ(model->Wiggle().IsPlaying(), wiggling);
    }
    EXPECT_TRUE(model->Wiggle().IsActive());  // paused, never killed
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(Node("Written").activeSelf());
    EXPECT_TRUE(Node("Pen").activeSelf());
    const mt::Vector3 pen = Node("Pen").transform().position();
    Seconds(0.3f);
    // Compared exactly, with no tolerance, so even a trace of leftover wiggle in the position
    // fails.
    EXPECT_EQ(Node("Pen").transform().position(), pen);
    holder->PlayLastAnimationForStart(0);
    Seconds(0.55f);
    EXPECT_FALSE(Node("Written").activeSelf());
}

TEST_F(ModelScene, PackedBottlesRideInTheirCrateAndHideWithIt) {
    ModelAnimationBase* model = Build("TweenMilkBottlePacking");
    ASSERT_NE(model, nullptr);
    // Three bottles at 1.75 s each. The same model with room for only two lasts 3.5 s, as the last
    // test in this group checks.
    EXPECT_NEAR(model->SequenceStartFirst().Duration(), 5.25f, 1e-4f);
    mt::GameObject& crate = Node("Crate");
    const char* bottles[] = {"Lane 1/Bottle", "Lane 2/Bottle", "Lane 3/Bottle"};
    holder->PlayFirstAnimationForStart(0);
    Seconds(5.3f);
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
    std::vector<mt::GameObject*> packed;
    // Packing makes the bottles children of the crate, so they are looked up there and not by
    // their lane paths. Their order among the children must be the order of the places, as the
    // loop below pairs them by index.
    for (mt::Transform* c : crate.transform().children())
        if (c->gameObject().name() == "Bottle") packed.push_back(&c->gameObject());
    // Must stop the test on a mismatch, because the loop below indexes packed up to 2.
    ASSERT_EQ(packed.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(bottles[i]);
        mt::GameObject& place = Node("Crate/Place " + std::to_string(i + 1));
        EXPECT_LT(glm::length(packed[static_cast<size_t>(i)]->transform().position() - place.transform().position()), 1e-3f);
        EXPECT_TRUE(packed[static_cast<size_t>(i)]->transform().Find("milk_bottle_cap")->gameObject().activeSelf());
    }
    const mt::Vector3 inCrate = packed[2]->transform().localPosition();
    const mt::Vector3 crateAt = crate.transform().position();
    holder->PlayLastAnimationForStart(0);
    Seconds(0.25f);
    EXPECT_GT(glm::length(crate.transform().position() - crateAt), 0.2f);
    // The crate has moved in the world while the bottle's position within it has not, which shows
    // that the bottle is carried along and not animated separately.
    EXPECT_LT(glm::length(packed[2]->transform().localPosition() - inCrate), 1e-4f);
    Seconds(0.3f);
    EXPECT_FALSE(crate.activeSelf());
    // Checks activeInHierarchy because hiding the crate is enough to hide its children, whatever
    // their own active flags say.
    for (mt::GameObject* b : packed) EXPECT_FALSE(b->activeInHierarchy());
}

TEST_F(ModelScene, ShopThrowsTheCoinAfterItsThreeBottlesAndLeavesTheCounterColliderOff) {
    // Leaning as in play: the coin's throw and its floor are made for that.
    TweenMilkShop* model = Build<TweenMilkShop>("TweenMilkShop", LevelScene::kModelLean);
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->SequenceStartFirst().Duration(), 2.1f + 0.5f + 0.25f + 1.0f, 1e-4f);
    mt::GameObject& coin = Node("Coin");
    auto* body = coin.GetComponent<mt::Rigidbody>();
    auto* counter = Node("Counter").GetComponent<mt::Collider>();
    holder->PlayFirstAnimationForStart(0);
    // The throw is due at 2.1 s. This stops at 2.08 s with the coin still held, and the next 0.04
    // s reaches 2.12 s, just past it; 0.01 s steps keep the two checks on either side.
    Seconds(2.08f, 0.01f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(counter->enabled());
    Seconds(0.04f, 0.01f);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(counter->enabled());
    // Gravity alone could add at most about 0.4 in those 0.04 s (9.81 x 0.04), so a speed above 2
    // has to come from the throw.
    EXPECT_GT(glm::length(body->velocity), 2.0f);
    Seconds(0.95f);
    EXPECT_FALSE(counter->enabled());
    // It landed on the shop's floor, inside the cell (2 x 2 round the holder), and faded out; a
    // little later, done with, it is hidden.
    const mt::Vector3 at = coin.transform().position();
    // World coordinates serve as offsets from the cell's centre because Build leaves the holder at
    // the origin.
    EXPECT_LT(std::abs(at.x), 1.0f);
    EXPECT_LT(std::abs(at.z), 1.0f);
    EXPECT_NEAR(at.y, Node("Floor").transform().position().y, 0.12f);
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_EQ(Alpha(coin), 0.0f);
    Seconds(3.2f);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_LT(glm::length(Node("Crate/Bottle 1").transform().position() - Node("Bottle Front").transform().position()), 1e-3f);
}

// Calls ThrowAway directly, without playing a scene, to pin down how direction and strength turn
// into velocity.
TEST_F(ModelScene, ShopThrowAlongNormalisedDirectionsAndNoneForATinyOne) {
    struct Case {
        mt::Vector3 force, torque;
        mt::Vector3 velocity;  // expected, mass 1
        bool spins;
    };
    // Only the direction of the force counts, and _forceStrength sets the speed: (0, 20, 0) gives
    // 7 upwards, not 20, and (1, 2.8, 1.5), about 3.33 long, gives roughly (2.10, 5.89, 3.15). A
    // zero vector, or one only 0.000005 long, gives no push and no spin.
    const Case cases[] = {
        {{1, 2.8f, 1.5f}, {60, 0, 1}, glm::normalize(mt::Vector3(1, 2.8f, 1.5f)) * 7.0f, true},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false},
        {{0.000005f, 0, 0}, {0, 0.000005f, 0}, {0, 0, 0}, false},
        {{0, 20, 0}, {0, 0, 0}, {0, 7, 0}, false},
    };
    TweenMilkShop* model = Build<TweenMilkShop>("TweenMilkShop");
    ASSERT_NE(model, nullptr);
    model->_forceStrength = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.force.x + c.force.y);
        mt::GameObject& coin = Node("Coin");
        auto* body = coin.GetComponent<mt::Rigidbody>();
        // The same coin is thrown in every case, so the motion and gravity left by the previous
        // throw must be cleared first.
        body->velocity = body->angularVelocity = mt::Vector3(0);
        body->useGravity = false;
        model->_forceDirection = c.force;
        model->_torqueDirection = c.torque;
        model->ThrowAway(coin);
        engine->Step(1.0f / 60.0f);
        // Gravity comes on even when there is no direction to throw in, so the coin is released in
        // every case.
        EXPECT_TRUE(body->useGravity);
        // Takes out the one step of gravity the body has already gained, 9.81 / 60 or about 0.16,
        // which would otherwise exceed the 0.05 tolerance below.
        const mt::Vector3 v = body->velocity - mt::Vector3(0, -9.81f / 60.0f, 0);
        EXPECT_LT(glm::length(v - c.velocity), 0.05f);
        EXPECT_EQ(glm::length(body->angularVelocity) > 0.01f, c.spins);
    }
    // The unused turn and throw on their own.
    Node("Counter").GetComponent<mt::Collider>()->SetEnabled(true);
    // The collider was switched back on just before, so finding it off afterwards is the work of
    // this call and not of the earlier throws.
    model->cat();
    EXPECT_FALSE(Node("Counter").GetComponent<mt::Collider>()->enabled());
    Seconds(0.3f);
    EXPECT_LT(Turn(Node("Hand").transform().eulerAngles(), Node("Hand Turned").transform().eulerAngles()), 0.1f);
}

TEST_F(ModelScene, MilkCanStaysActiveAtItsEndPose) {
    ModelAnimationBase* model = Build("TweenMilkExtractProcess");
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->SequenceStartFirst().Duration(), 2.0f, 1e-4f);
    holder->PlayFirstAnimationForStart(0);
    Seconds(1.0f);
    EXPECT_TRUE(Node("Cow").activeSelf());
    EXPECT_TRUE(Node("Milk").GetComponent<mt::ParticleSystem>()->isEmitting());
    // Brings the total to 2.05 s, just past the 2 s scene, by which time the milk must have
    // stopped.
    Seconds(1.05f);
    EXPECT_FALSE(Node("Milk").GetComponent<mt::ParticleSystem>()->isEmitting());
    holder->PlayLastAnimationForStart(0);
    Seconds(0.6f);
    mt::GameObject& can = Node("Can");
    // Unlike the crate or the written sheet, the can is not hidden by its last start; it must
    // remain visible at its end pose.
    EXPECT_TRUE(can.activeInHierarchy());
    EXPECT_TRUE(root->activeSelf());
    EXPECT_LT(glm::length(can.transform().position() - Node("Can End").transform().position()), 1e-3f);
}

TEST_F(ModelScene, CoinFadesOnEveryHitAndStaysInvisibleAtZero) {
    // The coin stands alone here, with no prefab built, so root and holderObject are null and Node
    // can't be used.
    mt::GameObject* coin = mt::GameObject::Create("Coin");
    auto* r = coin->AddComponent<mt::MeshRenderer>(mt::PrimitiveType::Cylinder, mt::Material(mt::Color(1, 0.8f, 0.2f, 1)));
    auto* fade = coin->AddComponent<CoinDisappear>();
    // A default-made collision is enough, and the handler is called directly, so the fade is
    // tested without depending on physics or on what was hit.
    const mt::Collision hit;
    fade->OnCollisionEnter(hit);
    // Half of a fade that must be over by 0.275 s. The wide bounds below only ask that it is under
    // way, neither jumped to the end nor still waiting.
    Seconds(0.125f);
    EXPECT_GT(r->sharedMaterial().color.a, 0.05f);
    EXPECT_LT(r->sharedMaterial().color.a, 0.95f);
    Seconds(0.15f);
    EXPECT_EQ(r->sharedMaterial().color.a, 0.0f);
    EXPECT_TRUE(r->OwnsMaterial());
    // Seen again (a replay sets it back): the next hit fades it again.
    r->material().color.a = 1;
    fade->OnCollisionEnter(hit);
    Seconds(0.3f);
    EXPECT_EQ(r->sharedMaterial().color.a, 0.0f);
    // At zero a hit keeps it invisible, and the coin is neither hidden nor destroyed.
    fade->OnCollisionEnter(hit);
    Seconds(0.1f);
    EXPECT_EQ(r->sharedMaterial().color.a, 0.0f);
    EXPECT_TRUE(coin->activeSelf());
}

TEST_F(ModelScene, TooManyBottlesForTheirPathsOrPlacesLogOneLineAndPlayTheRest) {
    // Has to exist before the models are built, since both errors are logged during the builds and
    // counted before anything plays.
    mt::test::LogCapture log;
    ModelPrefabs::Put("Shop4", Changed("TweenMilkShop", R"("Crate/Bottle 3"])", R"("Crate/Bottle 3", "Crate/Bottle 1"])"));
    ModelAnimationBase* shop = Build("Shop4");
    ASSERT_NE(shop, nullptr);
    // The fourth bottle adds no time: 3.85 s is also the length with the usual three.
    EXPECT_NEAR(shop->SequenceStartFirst().Duration(), 2.1f + 1.75f, 1e-4f);
    ModelPrefabs::Put("Pack2", Changed("TweenMilkBottlePacking", R"("Crate/Place 2", "Crate/Place 3"])", R"("Crate/Place 2"])"));
    ModelAnimationBase* pack = Build("Pack2");
    ASSERT_NE(pack, nullptr);
    // Only the two bottles that have a place are timed, 2 x 1.75 s.
    EXPECT_NEAR(pack->SequenceStartFirst().Duration(), 3.5f, 1e-4f);
    // Stops the test on a wrong count, as the next lines index the captured log. Two in total also
    // means each model complains once, not once per bottle or per sequence.
    ASSERT_EQ(log.Count(mt::LogLevel::Error), 2u);
    EXPECT_EQ(log.lines[0].text, "TweenMilkShop \"Shop\": 4 bottles but paths for 3; the others stay in the box");
    EXPECT_EQ(log.lines[1].text,
              "TweenMilkBottlePacking \"Line\": 3 bottles but 2 places in the box; the bottles without a place stay where they stand");
    // The second Build replaced the fixture's holder, so this plays the packing line only; 4 s is
    // enough for its 3.5 s scene.
    holder->PlayFirstAnimationForStart(0);
    Seconds(4.0f);
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
}

}  // namespace
}  // namespace model_test
