/*
 * Checks two kinds of one-per-type component. The persistent kind keeps its first copy across
 * scene loads, removes later copies when they wake and hears about each load; the scene-bound kind
 * lets the newest copy take the slot and loses it with its scene. The fixture registers small
 * scene builders, and Keeper writes the load callbacks into a log shared by the whole test.
 * LoadSceneNow() acts at once, while LoadScene() takes effect in the next engine step.
 */
#include <gtest/gtest.h>

#include "../core/TestEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "services/AdsManager.h"
#include "services/GDPRControl.h"
#include "services/PersistentSingletonBehaviour.h"
#include "services/SingletonBehaviour.h"

namespace {

using namespace mt;

struct SceneLoadLog {
    std::vector<std::string> entries;
};

class Keeper : public TovrinSDK::PersistentSingletonBehaviour<Keeper> {
public:
    void OnBootSceneLoaded() override { log->entries.push_back("boot"); }
    void OnGameSceneLoaded(Scene& gameScene, LoadSceneMode mode) override {
        // A single load of level1 is recorded as "game level1 single".
        log->entries.push_back("game " + gameScene.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    }
    void OnAwake() override { ++awakened; }
    bool Valid() const { return IsRefValid(); }

    // Must be set before the next scene load, since both callbacks use it unchecked.
    SceneLoadLog* log = nullptr;
    int awakened = 0;
};

class Local : public TovrinSDK::SingletonBehaviour<Local> {
public:
    bool Valid() const { return IsRefValid(); }
};

// Records that it woke: shows whether components after a removed one still ran.
class Witness : public Component {
public:
    void Awake() override { woke = true; }
    bool woke = false;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager& sm = SceneManager::Get();
        // "boot" is listed at index 0 and again at index 3, so a load can count as the boot scene
        // by name as well as by index.
        sm.SetBuildList({"boot", "level1", "level2", "boot"});
        sm.RegisterBuilder("boot", [this](Scene&) { AddKeeper("keeper"); });
        sm.RegisterBuilder("level1", [](Scene&) {});
        sm.RegisterBuilder("level2", [](Scene&) {});
    }
    // Inside a builder the component wakes after the builder returns, so the log is set in time
    // even for a duplicate. In a running scene it wakes within AddComponent, and a duplicate is
    // destroyed there, so call this only when no instance exists.
    Keeper* AddKeeper(const std::string& name) {
        GameObject* o = GameObject::Create(name);
        Keeper* k = o->AddComponent<Keeper>();
        k->log = &loads;
        return k;
    }

    Engine engine;
    SceneLoadLog loads;
};

TEST_F(SingletonTest, FirstPersistentCopyStaysAndLaterCopiesRemoveThemselvesAtOnce) {
    EXPECT_EQ(Keeper::Instance(), nullptr);
    SceneManager& sm = SceneManager::Get();
    sm.RegisterBuilder("level1", [this](Scene&) { AddKeeper("second"); });
    sm.LoadSceneNow(1);
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "second");
    EXPECT_TRUE(first->Valid());
    EXPECT_EQ(first->awakened, 1);

    // A copy in the same scene: its whole object is gone the moment it wakes.
    GameObject* copy = GameObject::Create("third");
    Ref<GameObject> copyRef(copy);
    // The returned pointer is not kept, because the object is already destroyed when the call
    // returns.
    copy->AddComponent<Keeper>();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(Keeper::Instance(), first);

    // Scene loads keep the instance; the boot scene's own copy removes itself.
    sm.LoadScene(0);
    engine.Step(test::kFrame);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(GameObject::Find("keeper"), nullptr);
    // Surviving a load does not wake the instance a second time.
    EXPECT_EQ(first->awakened, 1);
}

TEST_F(SingletonTest, DuplicateWakingDuringSceneActivationSkipsNothingElse) {
    SceneManager& sm = SceneManager::Get();
    sm.RegisterBuilder("level1", [this](Scene&) {
        // Created first, so it wakes first and takes the slot; "dup" then has to go in the middle
        // of the activation pass.
        AddKeeper("a");
        GameObject* dup = GameObject::Create("dup");
        dup->AddComponent<Keeper>()->log = &loads;
        dup->AddComponent<Witness>();  // never wakes: its object is gone first
        GameObject::Create("after")->AddComponent<Witness>();
    });
    sm.LoadSceneNow(1);
    EXPECT_EQ(Keeper::Instance()->gameObject().name(), "a");
    EXPECT_EQ(GameObject::Find("dup"), nullptr);
    ASSERT_NE(GameObject::Find("after"), nullptr);
    // Removing "dup" shortens the set of objects being woken, and the one behind it must not be
    // skipped.
    EXPECT_TRUE(GameObject::Find("after")->GetComponent<Witness>()->woke);
    engine.Step(test::kFrame);  // no start is left pointing at the removed copy
}

TEST_F(SingletonTest, SceneLoadsAreToldApartByIndexAndName) {
    SceneManager& sm = SceneManager::Get();
    sm.LoadSceneNow(0);  // the instance wakes in the load it then hears about
    // Indices 1 and 2 are game scenes. Index 3 is reported as boot through its name and index 0
    // directly, which with the first load gives five entries.
    for (int index : {1, 2, 3, 0}) {
        sm.LoadScene(index);
        engine.Step(test::kFrame);
    }
    EXPECT_EQ(loads.entries,
              (std::vector<std::string>{"boot", "game level1 single", "game level2 single", "boot", "boot"}));
}

TEST_F(SingletonTest, DestroyedInstanceStopsListeningAndIsTakenOver) {
    SceneManager& sm = SceneManager::Get();
    sm.LoadSceneNow(1);
    Keeper* k = AddKeeper("k");
    GameObject::DestroyImmediate(&k->gameObject());
    // The slot is cleared along with the object, so no caller gets a dangling pointer.
    EXPECT_EQ(Keeper::Instance(), nullptr);
    sm.LoadScene(2);
    engine.Step(test::kFrame);  // the destroyed copy hears nothing
    // The first load came before k existed, and a k still listening would have added "game level2
    // single".
    EXPECT_TRUE(loads.entries.empty());
    Keeper* next = AddKeeper("next");
    EXPECT_EQ(Keeper::Instance(), next);
    EXPECT_TRUE(next->Valid());
}

TEST_F(SingletonTest, SceneBoundSlotFollowsTheLastCopyAndEachTypeHasItsOwn) {
    SceneManager::Get().LoadSceneNow(1);
    EXPECT_EQ(Local::Instance(), nullptr);
    Local* a = GameObject::Create("a")->AddComponent<Local>();
    Local* b = GameObject::Create("b")->AddComponent<Local>();
    // The newest copy takes the slot, but the older one is not removed as a persistent duplicate
    // would be.
    EXPECT_EQ(Local::Instance(), b);
    EXPECT_TRUE(a->Valid());
    EXPECT_TRUE(b->Valid());

    auto* gdpr = GameObject::Create("gdpr")->AddComponent<TovrinSDK::GDPRControl>();
    auto* ads = GameObject::Create("ads")->AddComponent<TovrinSDK::AdsManager>();
    EXPECT_EQ(TovrinSDK::GDPRControl::Instance(), gdpr);
    EXPECT_EQ(TovrinSDK::AdsManager::Instance(), ads);
    EXPECT_EQ(Local::Instance(), b);

    // The slot reads as none once its scene is gone.
    SceneManager::Get().LoadScene(2);
    engine.Step(test::kFrame);
    EXPECT_EQ(Local::Instance(), nullptr);
    // AdsManager is of the persistent kind, so the same load that cleared Local leaves it in
    // place.
    EXPECT_EQ(TovrinSDK::AdsManager::Instance(), ads);
}

}  // namespace
