// Models in a level: a cell's model comes from its prefab; a bad or missing prefab leaves that
// cell empty with one line naming the level and the name, and the level plays on.
#include "../board/BoardFixture.h"
#include "../core/TestEngine.h"
#include "content/ModelPrefabs.h"
#include "models/ModelHolderManager.h"
#include "platform/tween/TweenManager.h"

namespace board_test {
namespace {

class LevelModels : public BoardFixture {
protected:
    void TearDown() override {
        ModelPrefabs::Forget();
        BoardFixture::TearDown();
    }
    bool HasModel(int r, int c) { return Cell(r, c)->_modelHolderManager->HasModel(); }
    void DrawAndMerge(const std::vector<std::pair<int, int>>& cells) {
        Hold(true);
        Press(cells[0].first, cells[0].second);
        for (size_t i = 1; i < cells.size(); ++i) Enter(cells[i].first, cells[i].second);
        Hold(false);
        Frames(1);
        Seconds(static_cast<float>(cells.size()) * 0.5f + 0.1f);
    }
};

TEST_F(LevelModels, ABadOrMissingPrefabLeavesItsCellsEmptyWithOneLineEachAndTheLevelPlays) {
    ModelPrefabs::Put("Broken", R"({"model": {"class": "TweenBee"}, "root": {"name": "Bee"}})");
    mt::test::LogCapture log;
    Load(R"({"board": ["1 1 2", "3 3 2"], "colors": ["#ff0000", "#00ff00", "#0000ff"],
             "models": {"1": "TweenBee", "2": "Broken", "3": "TweenMissing"}})");
    EXPECT_TRUE(HasModel(0, 0));
    EXPECT_TRUE(HasModel(0, 1));
    EXPECT_FALSE(HasModel(0, 2));
    EXPECT_FALSE(HasModel(1, 2));
    EXPECT_FALSE(HasModel(1, 0));
    ASSERT_EQ(log.Count(mt::LogLevel::Error), 2u);
    EXPECT_EQ(log.lines[0].text,
              "test.json: model \"Broken\": models/Broken.json: model.fields._finalBeeTransformOfLastStartAnimation: "
              "missing (TweenBee needs it)");
    EXPECT_EQ(log.lines[1].text, "test.json: model \"TweenMissing\": no prefab models/TweenMissing.json");
    DrawAndMerge({{0, 0}, {0, 1}});
    DrawAndMerge({{0, 1}, {0, 2}, {1, 2}});
    DrawAndMerge({{1, 2}, {1, 1}, {1, 0}});
    EXPECT_TRUE(game().IsGameOver());
    EXPECT_EQ(events.back(), "SuccessfullyLevelFinished");
}


// Models built by a level keep the parts that must stay in the cell where their file puts them,
// though those parts are hidden until a start scene shows them and the model has moved by then.
TEST_F(LevelModels, HiddenPartsThatKeepToTheCellShowWhereTheFilePutsThem) {
    Load(R"({"board": ["1 1", "2 2"], "colors": ["#ff0000", "#00ff00"],
             "cellModels": [{"cell": [0, 0], "model": "TweenHammer"}, {"cell": [1, 0], "model": "TweenSpoon"}]})");
    struct Part {
        int row;
        const char* path;
        float shownAfter;  // seconds into the first start; the bowl moves on after 0.25 s
    };
    for (const Part& part : {Part{0, "Site/House", 1.0f}, Part{1, "Bowl Stand/Bowl", 0.05f}}) {
        SCOPED_TRACE(part.path);
        ModelHolderManager* holder = Cell(part.row, 0)->_modelHolderManager.Get();
        mt::Transform* node = holder->transform().Find(part.path);
        ASSERT_NE(node, nullptr);
        const mt::Vector3 before = node->position();
        holder->PlayFirstAnimationForStart(0);
        Seconds(part.shownAfter);
        EXPECT_TRUE(node->gameObject().activeInHierarchy());
        EXPECT_LT(glm::distance(node->position(), before), 1e-4f) << "shown in its place, not carried by the model";
        Seconds(3.0f);
    }
}

// Every model keeps four paused sequences linked to it. Opening the level again frees the old
// copy's at once: paused tweens of dead objects are otherwise only found by a slow sweep, and a
// few quick restarts piled up every old board's tweens in the frame loop.
TEST_F(LevelModels, OpeningTheLevelAgainFreesTheOldModelsTweensAtOnce) {
    Load(R"({"board": ["1 1 2", "3 3 2"], "colors": ["#ff0000", "#00ff00", "#0000ff"],
             "models": {"1": "TweenBee", "2": "TweenBucket", "3": "TweenPotPlant"}})");
    Reload();
    const mt::TweenManager* tweens = mt::TweenManager::Current();
    ASSERT_NE(tweens, nullptr);
    const size_t once = tweens->LiveNodeCount();
    EXPECT_GT(once, 6u * 4u);  // the six models' sequences at least
    for (int i = 0; i < 4; ++i) Reload();
    EXPECT_EQ(tweens->LiveNodeCount(), once);
}

}  // namespace
}  // namespace board_test
