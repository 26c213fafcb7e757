/*
 * Checks that a load asked for by index or name waits for the end of the frame, replaces the
 * active scene and spares objects marked to persist. SetUp installs three build scenes with a
 * builder for each and records loads as they happen. The tests open a first scene at once with
 * LoadSceneNow, queue others with LoadScene, then step one frame and compare the record.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

using namespace mt;

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager& sm = SceneManager::Get();
        sm.SetBuildList({"boot", "level1", "level2"});
        // Each builder keeps only the pointer to its name, which stays valid after the loop
        // because the names are string literals.
        for (const char* name : {"boot", "level1", "level2"})
            sm.RegisterBuilder(name, [name](Scene&) { GameObject::Create(std::string(name) + "-content"); });
        sm.sceneLoaded().Add([this](Scene& s, LoadSceneMode mode) {
            loads.emplace_back(s.buildIndex(), s.name());
            EXPECT_EQ(mode, LoadSceneMode::Single);
        });
    }
    Engine engine;
    std::vector<std::pair<int, std::string>> loads;
};

TEST_F(SceneTest, LoadReplacesSceneAtEndOfFrameAndKeepsPersistentObjects) {
    SceneManager& sm = SceneManager::Get();
    sm.LoadSceneNow(0);
    GameObject* kept = GameObject::Create("controller");
    GameObject* keptChild = GameObject::Create("child");
    keptChild->transform().SetParent(&kept->transform());
    GameObject::DontDestroyOnLoad(keptChild);  // the whole root moves
    // Taken before the load: a Ref turns false once its object is destroyed, which a raw pointer
    // could not show.
    Ref<GameObject> keptRef(kept), childRef(keptChild), dropped(GameObject::Find("boot-content"));

    sm.LoadScene(2);
    EXPECT_EQ(sm.GetActiveScene().buildIndex(), 0);  // not before the frame ends
    EXPECT_TRUE(dropped);
    engine.Step(test::kFrame);
    EXPECT_EQ(sm.GetActiveScene().buildIndex(), 2);
    EXPECT_EQ(sm.GetActiveScene().name(), "level2");
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(dropped);
    EXPECT_NE(GameObject::Find("level2-content"), nullptr);
    EXPECT_EQ(loads, (std::vector<std::pair<int, std::string>>{{0, "boot"}, {2, "level2"}}));
    EXPECT_EQ(sm.sceneCountInBuildSettings(), 3);
}

TEST_F(SceneTest, IndexOutsideBuildListLogsOneErrorAndChangesNothing) {
    test::LogCapture log;
    SceneManager& sm = SceneManager::Get();
    sm.LoadSceneNow(1);
    // Three scenes make 0 to 2 valid, so 3 is the first index past the end.
    for (int bad : {-1, 3, 99}) sm.LoadScene(bad);
    engine.Step(test::kFrame);
    EXPECT_EQ(sm.GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(loads.size(), 1u);
}

// A side scene (a builder not in the list) opens by name with index -1; the list is untouched,
// a later load by index replaces it, and a name with neither is one error.
TEST_F(SceneTest, SideScenesOpenByNameOutsideTheBuildList) {
    test::LogCapture log;
    SceneManager& sm = SceneManager::Get();
    sm.RegisterBuilder("map", [](Scene&) { GameObject::Create("map-content"); });
    sm.LoadSceneNow(1);
    sm.LoadScene(2);
    sm.LoadScene("map");  // the last request wins, as between two indices
    engine.Step(test::kFrame);
    EXPECT_EQ(sm.GetActiveScene().buildIndex(), -1);
    EXPECT_EQ(sm.GetActiveScene().name(), "map");
    EXPECT_NE(GameObject::Find("map-content"), nullptr);
    EXPECT_EQ(sm.sceneCountInBuildSettings(), 3);
    sm.LoadScene("level1");
    // The unknown name must not cancel the request for level1 queued just before it.
    sm.LoadScene("nowhere");
    engine.Step(test::kFrame);
    EXPECT_EQ(sm.GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // level2 is absent because "map" replaced its request within the same frame.
    EXPECT_EQ(loads, (std::vector<std::pair<int, std::string>>{{1, "level1"}, {-1, "map"}, {1, "level1"}}));
}

}  // namespace
