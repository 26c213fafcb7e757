/*
 * Runs the engine frame by frame and compares the callbacks it makes on components with the exact
 * order expected. Recording components append their tag and the callback's name to one shared
 * list, which tests clear midway to look at a single step. Objects come either from a scene
 * builder or straight from creation in the live scene, and stepping the engine moves them through
 * start, update and end-of-frame removal. The later tests leave the order aside and check links to
 * destroyed objects and lookups by path, name and type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

using namespace mt;

namespace {

// Kept outside the components so that a callback made during destruction can still be read once
// its component is gone.
std::vector<std::string> g_calls;

// Each callback only records itself, as in "a.Start", so the list shows both which component was
// called and when.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    void Awake() override { g_calls.push_back(_tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(_tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(_tag + ".Start"); }
    void Update() override { g_calls.push_back(_tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(_tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
};

class LifecycleTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture, and so a new engine, for each test, but the global list
    // outlives them and has to be emptied here.
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

// Waking goes object by object, with Awake and OnEnable paired, whereas a frame goes phase by
// phase: all starts, then all updates, then all late updates. The build list and the builder must
// be set before the load, since index 0 is looked up as "boot".
TEST_F(LifecycleTest, SceneActivationWakesEveryObjectBeforeAnyStart) {
    SceneManager& sm = SceneManager::Get();
    sm.SetBuildList({"boot"});
    sm.RegisterBuilder("boot", [](Scene&) {
        GameObject::Create("a")->AddComponent<Recorder>("a");
        GameObject::Create("b")->AddComponent<Recorder>("b");
        // Nothing wakes while the scene is being assembled.
        EXPECT_TRUE(g_calls.empty());
    });
    sm.LoadSceneNow(0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    g_calls.clear();
    engine.Step(test::kFrame);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate"}));
}

// Awake and OnEnable run inside AddComponent itself, before it returns, so code after the call can
// rely on them; Start waits for the next step.
TEST_F(LifecycleTest, ComponentAddedInLiveSceneWakesAtOnceAndStartsNextFrame) {
    GameObject* o = GameObject::Create("live");
    o->AddComponent<Recorder>("x");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    g_calls.clear();
    engine.Step(test::kFrame);
    EXPECT_EQ(g_calls.front(), "x.Start");
}

// The child's own flag stays true while its parent is off, and only the combined state decides
// whether it wakes. A component added in that state gets no callback, not even Awake, until the
// parent is switched on.
TEST_F(LifecycleTest, InactiveObjectWakesWhenActivatedAndSkipsUpdates) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    child->AddComponent<Recorder>("c");
    engine.Step(test::kFrame);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    engine.Step(test::kFrame);
    // The list was not cleared after activation, so Awake and OnEnable hold entries 0 and 1 and
    // the new frame begins at 2.
    EXPECT_EQ(g_calls[2], "c.Start");
    g_calls.clear();
    parent->SetActive(false);
    // Switching off the parent reaches the child's component, but only disables it; nothing is
    // destroyed.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeitherStartsNorUpdates) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>("r");
    // The component was added enabled, so it has already woken. Disabling it before the first step
    // holds back Start, which then runs once it is enabled again, without a second Awake.
    r->SetEnabled(false);
    g_calls.clear();
    engine.Step(test::kFrame);
    EXPECT_TRUE(g_calls.empty());
    r->SetEnabled(true);
    engine.Step(test::kFrame);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

// Destroy only marks the object, and its children go with it when the step ends. Code later in the
// same frame can therefore still use the object, but must hold a Ref to notice its removal
// afterwards.
TEST_F(LifecycleTest, DestroyWaitsForEndOfFrameAndLinksReadNone) {
    GameObject* o = GameObject::Create("o");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&o->transform());
    Ref<GameObject> ref(o);
    Ref<Recorder> childComponent(child->AddComponent<Recorder>("c"));
    GameObject::Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine.Step(test::kFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(g_calls.back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, DestroyImmediateRemovesWholeSubtreeAtOnce) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid");
    GameObject* leaf = GameObject::Create("leaf");
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    // Links are taken before the removal because the raw pointers to mid and leaf must not be used
    // after it; only the Refs can still be asked.
    Ref<GameObject> leafRef(leaf);
    Ref<Recorder> comp(mid->AddComponent<Recorder>("m"));
    GameObject::DestroyImmediate(mid);
    EXPECT_FALSE(leafRef);
    EXPECT_FALSE(comp);
    // The removed object is also unhooked from its surviving parent, without waiting for a step.
    EXPECT_EQ(root->transform().childCount(), 0u);
    // A slot reused by a new object must not revive the old link.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(leafRef);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

// A path is followed one child at a time, so "b" alone is not found from root, though "a/b" is.
// The component searches differ in reach: GetComponent looks at its own object only, the parent
// search climbs from b past a to root, and the child search includes the object it starts from.
TEST_F(LifecycleTest, FindsChildrenAndComponentsUpTheHierarchy) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform().SetParent(&root->transform());
    b->transform().SetParent(&a->transform());
    auto* rec = root->AddComponent<Recorder>("r");
    EXPECT_EQ(root->transform().Find("a"), &a->transform());
    EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
    EXPECT_EQ(root->transform().Find("b"), nullptr);
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), rec);
    EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rec);
    EXPECT_EQ(GameObject::Find("b"), b);
}

// Components asked for by a base, by a second base beside Component (at an offset inside the
// object) and by a type they are not: each answer stays right when asked again, as the casts are
// remembered by type.
class Tagged {
public:
    virtual ~Tagged() = default;
    // Reading 7 back shows that the pointer was moved to the Tagged part of the object; an
    // unadjusted one would read other memory.
    int tag = 7;
};
class Base : public Component {};
class Derived : public Base {};
class Mixed : public Base, public Tagged {};

TEST_F(LifecycleTest, GetComponentFindsBasesAndSecondBasesAndNothingElseEveryTime) {
    GameObject* o = GameObject::Create("o");
    auto* derived = o->AddComponent<Derived>();
    auto* mixed = o->AddComponent<Mixed>();
    GameObject* p = GameObject::Create("p");
    auto* plain = p->AddComponent<Base>();
    for (int round = 0; round < 3; ++round) {
        // Both components on this object are a Base, and the one added first is returned.
        EXPECT_EQ(o->GetComponent<Base>(), derived);
        EXPECT_EQ(o->GetComponent<Derived>(), derived);
        EXPECT_EQ(o->GetComponent<Mixed>(), mixed);
        Tagged* tagged = o->GetComponent<Tagged>();
        // A failed match stops the test here, before the pointer is dereferenced.
        ASSERT_EQ(tagged, static_cast<Tagged*>(mixed));
        EXPECT_EQ(tagged->tag, 7);
        EXPECT_EQ(p->GetComponent<Base>(), plain);
        EXPECT_EQ(p->GetComponent<Derived>(), nullptr);
        // The same query succeeds on o and fails on p, so a remembered answer must depend on the
        // component's actual type as well as the type asked for.
        EXPECT_EQ(p->GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
        const GameObject* c = o;
        EXPECT_EQ(c->GetComponent<const Mixed>(), mixed);
        std::vector<Base*> bases;
        o->GetComponents(bases);
        // The list version returns every match in the order added, including those that the single
        // lookup passes over.
        EXPECT_EQ(bases, (std::vector<Base*>{derived, mixed}));
    }
}

}  // namespace
