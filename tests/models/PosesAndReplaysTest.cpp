// Every model class, leaning as in play: a touch leaves every part where its start scene left it
// (after the scene, and when pressed during it), and a start scene replayed plays frame by frame
// as its first play did, parts that callbacks and physics moved included.
#include <algorithm>
#include <filesystem>

#include "ModelSceneFixture.h"
#include "content/LevelScene.h"
#include "models/ModelNodes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace model_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDegrees = 0.5f, kUnits = 0.01f;

std::vector<std::string> Prefabs() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(MT_SOURCE_DIR) / "assets" / "models"))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

struct NodeState {
    mt::Vector3 position{0}, scale{1};
    mt::Quaternion rotation{1, 0, 0, 0};
    bool active = true;
    float alpha = 1;
    std::vector<float> weights;
};

// How far apart two states of a node are; empty when within the tolerances.
std::string Difference(const NodeState& a, const NodeState& b) {
    const float turn = glm::degrees(glm::angle(glm::normalize(glm::inverse(a.rotation) * b.rotation)));
    std::string out;
    if (glm::distance(a.position, b.position) > kUnits) out += " moved " + std::to_string(glm::distance(a.position, b.position));
    if (turn > kDegrees && 360.0f - turn > kDegrees) out += " turned " + std::to_string(turn);
    if (glm::distance(a.scale, b.scale) > kUnits) out += " scaled " + std::to_string(glm::distance(a.scale, b.scale));
    if (a.active != b.active) out += " shown/hidden";
    if (std::abs(a.alpha - b.alpha) > kUnits) out += " faded " + std::to_string(a.alpha) + "->" + std::to_string(b.alpha);
    for (size_t i = 0; i < std::min(a.weights.size(), b.weights.size()); ++i)
        if (std::abs(a.weights[i] - b.weights[i]) > 0.5f) out += " blend " + std::to_string(b.weights[i] - a.weights[i]);
    return out;
}

class EveryModel : public ModelScene, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        model = Build(GetParam(), LevelScene::kModelLean);
        ASSERT_NE(model, nullptr);
        if (const auto* own = root->GetComponent<ModelNodes>())
            for (const auto& n : own->nodes) nodes.push_back(n.Get());
    }
    std::vector<NodeState> States() const {
        std::vector<NodeState> out;
        for (const mt::GameObject* o : nodes) {
            NodeState s;
            if (o) {
                const mt::Transform& t = o->transform();
                s = {t.localPosition(), t.localScale(), t.localRotation(), o->activeSelf()};
                if (const auto* r = o->GetComponent<mt::MeshRenderer>()) s.alpha = r->sharedMaterial().color.a;
                if (const auto* r = o->GetComponent<mt::SkinnedMeshRenderer>()) s.weights = r->blendShapeWeights();
            }
            out.push_back(s);
        }
        return out;
    }
    // Every node that differs between two read-outs, and how.
    std::vector<std::string> Differences(const std::vector<NodeState>& a, const std::vector<NodeState>& b,
                                         const std::vector<bool>& skip = {}) const {
        std::vector<std::string> out;
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (!nodes[i] || (i < skip.size() && skip[i])) continue;
            const std::string d = Difference(a[i], b[i]);
            if (!d.empty()) out.push_back(nodes[i]->name() + ":" + d);
        }
        return out;
    }
    // Parts that move with no scene playing (flapping wings, an endless turn a scene began), and
    // bodies, which land where physics lets them: a touch and a replay answer for neither.
    std::vector<bool> MovingOnTheirOwn() {
        const std::vector<NodeState> before = States();
        Seconds(0.25f);
        const std::vector<NodeState> after = States();
        std::vector<bool> out(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i)
            out[i] = !Difference(before[i], after[i]).empty() || (nodes[i] && nodes[i]->GetComponent<mt::Rigidbody>());
        return out;
    }
    // A start scene's length, its delays and loops included; at most ten seconds.
    static float Length(const mt::Sequence& s) { return std::min(s.Duration(), 10.0f) + 0.1f; }
    void Play(bool first) {
        if (first) holder->PlayFirstAnimationForStart(0);
        else holder->PlayLastAnimationForStart(0);
    }
    const mt::Sequence& Scene(bool first) const { return first ? model->SequenceStartFirst() : model->SequenceStartLast(); }
    float Touch() const { return model->_durationMouseDownBase + 0.1f; }

    ModelAnimationBase* model = nullptr;
    std::vector<const mt::GameObject*> nodes;
};

// After each start scene, a press and its whole reaction leave every part where the scene put it.
// Parts that go on moving by themselves (an endless turn, a thrown body) are left out: they are
// seen to move over the same time without a touch.
TEST_P(EveryModel, ATouchAfterAStartSceneLeavesItsPose) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first start" : "last start");
        Play(first);
        Seconds(Length(Scene(first)) + 0.5f);
        const std::vector<NodeState> scene = States();
        Seconds(Touch());
        const std::vector<NodeState> later = States();
        std::vector<bool> moving(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) moving[i] = !Difference(scene[i], later[i]).empty();
        holder->PlayAnimationForMouseDownAndEnter(true);
        Seconds(Touch());
        for (const std::string& d : Differences(later, States(), moving)) ADD_FAILURE() << d;
    }
}

// A press while a start scene plays changes nothing of where the scene ends.
TEST_P(EveryModel, APressDuringAStartSceneLeavesTheSceneEndPose) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first start" : "last start");
        const float length = Length(Scene(first));
        std::vector<bool> moving = MovingOnTheirOwn();
        Play(first);
        Seconds(length + Touch());
        const std::vector<NodeState> untouched = States();
        const std::vector<bool> after = MovingOnTheirOwn();  // shown by the scene, and moving since
        for (size_t i = 0; i < moving.size(); ++i) moving[i] = moving[i] || after[i];
        Play(first);  // a replay begins where the first play did
        Seconds(std::min(0.2f, length * 0.5f));
        holder->PlayAnimationForMouseDownAndEnter(true);
        Seconds(length + Touch() - std::min(0.2f, length * 0.5f));
        for (const std::string& d : Differences(untouched, States(), moving)) ADD_FAILURE() << d;
    }
}

// A replayed start scene, frame by frame, as its first play.
TEST_P(EveryModel, AReplayedStartScenePlaysAsItsFirstPlayDid) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first start" : "last start");
        const int frames = static_cast<int>(Length(Scene(first)) / kFrame) + 30;
        std::vector<bool> moving = MovingOnTheirOwn();
        std::vector<std::vector<NodeState>> plays[2];
        for (auto& play : plays) {
            if (&play != plays) {
                const std::vector<bool> later = MovingOnTheirOwn();
                for (size_t i = 0; i < moving.size(); ++i) moving[i] = moving[i] || later[i];
            }
            Play(first);
            for (int f = 0; f < frames; ++f) {
                Seconds(kFrame);
                play.push_back(States());
            }
            Seconds(1.0f);  // whatever it left goes on a while
        }
        int reported = 0;
        for (int f = 0; f < frames && reported < 3; ++f)
            for (const std::string& d : Differences(plays[0][f], plays[1][f], moving))
                if (++reported <= 3) ADD_FAILURE() << "frame " << f << ": " << d;
    }
}

INSTANTIATE_TEST_SUITE_P(Prefabs, EveryModel, testing::ValuesIn(Prefabs()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

// The car's tilt survives a quick two-cell merge: the line enters the car's cell (its touch) just
// before the merge ends there and its first start tilts it.
TEST_F(ModelScene, TheCarKeepsItsTiltWhenTouchedJustBeforeItsFirstStart) {
    ModelAnimationBase* model = Build("TweenCar", LevelScene::kModelLean);
    ASSERT_NE(model, nullptr);
    const mt::Quaternion built = root->transform().localRotation();
    holder->PlayAnimationForMouseDownAndEnter(true);
    Seconds(0.15f);
    holder->PlayFirstAnimationForStart(0);
    Seconds(4.0f);
    const mt::Quaternion turned = glm::inverse(built) * root->transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(glm::normalize(turned))), 12.0f, kDegrees);
}

}  // namespace
}  // namespace model_test
