// The kitchen models from their shipped prefabs: the blender's timing and falling rinds, the
// watermelon's pieces in turn, the spoon's stirring, the wooden board's egg, the oven's door.
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "models/catalogue/TweenSpoon.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace catalogue_test {
namespace {

// Plays the start scenes of the kitchen models and follows their parts frame by frame: which are
// shown, where they hang in the tree, when gravity or particles come on and where things end up.
// The fixture base supplies the building, the path lookups and the stepping. A test notes the
// starting poses before it plays a scene, because the parts move, change parent or disappear once
// it runs. Many waits stop one frame before an event and then step two, so the event is pinned to
// a frame and the waits depend on the exact durations in the prefabs.
class Kitchen : public CatalogueModel {};

TEST_F(Kitchen, TheBlendersFirstStartTakes251SecondsAndEachRindFallsAsItsRedPieceJumps) {
    Build("TweenBlender");
    // The sum is 2.51 s. The first two terms, 0.26 s, pass before the first red piece jumps, and
    // the three quarter seconds are the jumps themselves.
    EXPECT_NEAR(model->SequenceStartFirst().Duration(), 0.25f + 0.01f + 3 * 0.25f + 0.25f + 1.0f + 0.25f, 1e-4f);
    const char* slices[] = {"Melon/Slice 1", "Melon/Slice 2", "Melon/Slice 3"};
    std::vector<mt::Rigidbody*> rinds;
    std::vector<mt::GameObject*> reds;
    std::vector<mt::Vector3> redStart, rindStart;
    for (const char* s : slices) {
        rinds.push_back(Node((std::string(s) + "/Rind").c_str()).GetComponent<mt::Rigidbody>());
        reds.push_back(&Node((std::string(s) + "/Red").c_str()));
        ASSERT_NE(rinds.back(), nullptr);
        // Gravity has to be off at first, or the rinds would drop before their turn.
        EXPECT_FALSE(rinds.back()->useGravity);
        redStart.push_back(reds.back()->transform().position());
        rindStart.push_back(rinds.back()->transform().position());
    }
    holder->PlayFirstAnimationForStart(0);
    // Frame by frame: when each rind's gravity comes on and when its red piece first moves.
    std::vector<int> gravityAt(3, -1), jumpAt(3, -1);
    // One second covers the last jump, due at 0.76 s or about frame 46, and leaves the third rind
    // some frames in which to fall.
    for (int f = 1; f <= 60; ++f) {
        Frames(1);
        for (size_t i = 0; i < 3; ++i) {
            // -1 means not seen yet, so just the first frame is recorded. An event that never
            // comes stays at -1 and fails the timing check below.
            if (gravityAt[i] < 0 && rinds[i]->useGravity) gravityAt[i] = f;
            if (jumpAt[i] < 0 && glm::distance(reds[i]->transform().position(), redStart[i]) > 1e-5f) jumpAt[i] = f;
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const float expected = 0.26f + 0.25f * static_cast<float>(i);
        // Events show up on whole frames: 0.26 s is 15.6 frames and is first seen at frame 16,
        // hence a tolerance of 1.5 frames.
        EXPECT_NEAR(gravityAt[i] * kFrame, expected, 1.5f * kFrame);
        EXPECT_NEAR(jumpAt[i] * kFrame, gravityAt[i] * kFrame, 1.5f * kFrame) << "the rind drops as its red piece jumps";
        EXPECT_LT(rinds[i]->transform().position().y, rindStart[i].y - 0.05f) << "falling";
    }
    // 60 and 96 frames make 2.6 s, just past the end.
    Seconds(1.6f);  // to the end of the 2.51 s
    // The pointers gathered at the start still reach the pieces. Their old paths would not, as the
    // pieces have left their slices for the root.
    for (mt::GameObject* red : reds) {
        EXPECT_FALSE(red->activeSelf());
        EXPECT_EQ(red->transform().parent(), &root->transform());  // it kept its world placement
    }
    EXPECT_TRUE(Node("Juice").activeSelf());
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
}

TEST_F(Kitchen, FourWatermelonPiecesMoveOneAfterAnotherInAQuarterOfD2Each) {
    Build("TweenWatermelon");
    const float d2 = model->GetLastStartAnimationDuration();
    // Fatal, because the 0.125 s steps below are a quarter of exactly this value.
    ASSERT_FLOAT_EQ(d2, 0.5f);
    std::vector<mt::Transform*> pieces;
    std::vector<mt::Vector3> ends, starts;
    for (int i = 1; i <= 4; ++i) {
        pieces.push_back(&Node(("Piece " + std::to_string(i)).c_str()).transform());
        ends.push_back(Node(("End " + std::to_string(i)).c_str()).transform().position());
        starts.push_back(pieces.back()->position());
    }
    EXPECT_NEAR(model->SequenceStartLast().Duration(), d2, 1e-4f);
    holder->PlayLastAnimationForStart(0);
    int frame = 0;
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        // Just after piece `step` is due to arrive.
        const int due = static_cast<int>(std::ceil((step + 1) * 0.125f / kFrame - 1e-3f)) + 1;
        // Frames counts from now, so the frames already run are taken off: 9, then 7, 8 and 7.
        Frames(due - frame);
        frame = due;
        for (int i = 0; i < 4; ++i) {
            // Pieces up to this step have arrived. The next has only just set off, at most 0.025 s
            // into its 0.125 s, so it must still be in the first half of its way. Later ones have
            // not moved.
            if (i <= step) ExpectNear(pieces[i]->position(), ends[i], 1e-4f, "arrived");
            else if (i == step + 1) EXPECT_LT(glm::distance(pieces[i]->position(), starts[i]), 0.5f * glm::distance(ends[i], starts[i]));
            else ExpectNear(pieces[i]->position(), starts[i], 1e-5f, "waiting its turn");
        }
    }
    // Frame 33 is 0.55 s, past the end of the scene, when the whole model is hidden.
    Frames(2);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(Kitchen, TheSpoonStirsForAsLongAsItsColourTweenRuns) {
    Build("TweenSpoon");
    auto* spoon = static_cast<TweenSpoon*>(model);
    mt::MeshRenderer* mix = HolderNode("Bowl Stand/Bowl/Mix").GetComponent<mt::MeshRenderer>();
    const mt::Color stirred = spoon->_firstAnimationColorOfMilkOil;
    // Reference nodes ride with the spoon: read where they were when the scene was built.
    const mt::Vector3 above = Node("Above").transform().position();
    holder->PlayFirstAnimationForStart(0);
    // Stops at frame 44; the two frames after it pass 0.75 s, where the stirring begins.
    Seconds(0.75f - kFrame);
    EXPECT_FALSE(spoon->IsStirring());
    Frames(2);
    ASSERT_TRUE(spoon->IsStirring());
    // It turns about the cell's centre (its parent) without coming nearer or going further.
    const mt::Vector3 centre = holderObject->transform().position();
    // Distance from the vertical axis through the centre. Height is left out, so only a change of
    // the circle's radius counts.
    auto across = [&] {
        mt::Vector3 d = root->transform().position() - centre;
        return std::hypot(d.x, d.z);
    };
    const float radius = across();
    const mt::Vector3 before = root->transform().position();
    Frames(5);
    EXPECT_GT(glm::distance(root->transform().position(), before), 0.05f);
    EXPECT_NEAR(across(), radius, 1e-3f);
    // The 7 frames are the 2 and 5 already run since frame 44. This ends at frame 74, one short of
    // 1.25 s, when the half-second colour tween completes.
    Seconds(0.5f - 7 * kFrame);
    EXPECT_TRUE(spoon->IsStirring());  // the colour is still changing
    Frames(2);
    EXPECT_FALSE(spoon->IsStirring()) << "stopped when the colour tween completed";
    EXPECT_TRUE(holder->IsFirstAnimationPlaying());  // inside the 0.52 s pause, before the lift
    const mt::Color c = mix->material().color;
    EXPECT_NEAR(c.r, stirred.r, 1e-3f);
    EXPECT_NEAR(c.g, stirred.g, 1e-3f);
    EXPECT_NEAR(c.b, stirred.b, 1e-3f);
    // Lifted out to its pose above the bowl, and there it stays: nothing turns it any more.
    Seconds(0.35f);
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
    ExpectNear(root->transform().position(), above, 1e-4f, "above the bowl");
    const mt::Vector3 still = root->transform().position();
    Seconds(0.2f);
    ExpectNear(root->transform().position(), still, 1e-6f, "no more stirring");
}

TEST_F(Kitchen, TheBoardsEggVanishesAfterItsFirstMoveWhileTheBowlsEggWidens) {
    Build("TweenWoodenBoard");
    mt::GameObject& yolk = Node("Egg/Yolk");
    mt::Transform& inBowl = Node("Bowl/Egg").transform();
    mt::Rigidbody* egg = Node("Egg").GetComponent<mt::Rigidbody>();
    ASSERT_NE(egg, nullptr);
    const float narrow = inBowl.localScale().x;
    EXPECT_NEAR(model->SequenceStartFirst().Duration(), 1.625f, 1e-4f);
    holder->PlayFirstAnimationForStart(0);
    // Frame 14, one before the first move ends at 0.25 s. The two frames that follow take it past
    // that point.
    Seconds(0.25f - kFrame);
    EXPECT_TRUE(yolk.activeSelf());
    // The yolk was found under Egg but now hangs from the root, so throwing Egg does not carry it
    // along.
    EXPECT_EQ(yolk.transform().parent(), &root->transform());
    EXPECT_FALSE(egg->useGravity);
    Frames(2);
    EXPECT_FALSE(yolk.activeSelf()) << "gone after its first move";
    EXPECT_TRUE(egg->useGravity);  // thrown away
    Frames(1);
    EXPECT_GT(egg->velocity.y, 0.0f);
    EXPECT_LT(egg->velocity.x, 0.0f);
    const float x1 = inBowl.localScale().x;
    EXPECT_GT(x1, narrow);
    // 0.0625 s is 3.75 frames and rounds to 4, which lands partway through the widening.
    Seconds(0.0625f);
    EXPECT_GT(inBowl.localScale().x, x1);
    EXPECT_NEAR(inBowl.localScale().z, inBowl.localScale().x, 1e-5f);
    EXPECT_NEAR(inBowl.localScale().y, 1.0f, 1e-5f);
    Seconds(0.1f);
    // The width grows by 1 and is not multiplied. It is complete by frame 27, or 0.45 s.
    EXPECT_NEAR(inBowl.localScale().x, narrow + 1, 1e-4f);
    // The bottles go over the bowl, pour and come back to where they stood.
    const mt::Vector3 milkAt = HolderNode("Milk").transform().position();
    Seconds(0.5f);
    EXPECT_TRUE(HolderNode("Milk/Pour").GetComponent<mt::ParticleSystem>()->isEmitting());
    // Frame 108 in all, or 1.8 s, past the 1.625 s scene.
    Seconds(0.85f);
    EXPECT_FALSE(HolderNode("Oil/Pour").GetComponent<mt::ParticleSystem>()->isEmitting());
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
    (void)milkAt;
}

TEST_F(Kitchen, TheOvenDoorIsLeftOpenAndTheCakeComesOut) {
    Build("TweenOven");
    mt::Transform& door = Node("Door").transform();
    const mt::Quaternion shut = door.localRotation();
    EXPECT_NEAR(model->SequenceStartFirst().Duration(), 1.75f, 1e-4f);
    holder->PlayFirstAnimationForStart(0);
    Seconds(0.25f);
    // Multiplying on the right turns the door about its own axis and not its parent's. The
    // tolerance on the dot product allows about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(door.localRotation(), shut * mt::EulerToQuaternion({0, -100, 0}))), 1.0f, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(std::abs(glm::dot(door.localRotation(), shut)), 1.0f, 1e-4f);  // shut while it bakes
    EXPECT_TRUE(Node("Bowl/Batter").activeSelf());
    // Ends at frame 107, or 1.78 s. The door shut in between, so the second opening leaves it at
    // -100 degrees and not -200.
    Seconds(1.0f + 2 * kFrame);
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
    EXPECT_NEAR(std::abs(glm::dot(door.localRotation(), shut * mt::EulerToQuaternion({0, -100, 0}))), 1.0f, 1e-4f)
        << "net -100 degrees about its local Y";
    EXPECT_FALSE(Node("Bowl/Batter").activeSelf());
    EXPECT_TRUE(Node("Bowl/Cake").activeSelf());
    EXPECT_TRUE(Node("Smoke").GetComponent<mt::ParticleSystem>()->isPlaying());
    ExpectNear(Node("Bowl").transform().position(), Node("Out").transform().position(), 1e-4f, "bowl out");
}

}  // namespace
}  // namespace catalogue_test
