/*
 * Tests the boot, frame timing, physics, input and pause handling of App through a headless
 * driver. The fixture writes a scene list into a temporary folder, then most tests boot an App on
 * the probe game and let the driver step frames. What reached the game is read back through
 * g_probe, which is set only once Boot has built the first scene. The refusal test and the last
 * one boot the shipped scenes instead.
 */
#include "platform/app/App.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../storage/TempFolder.h"
#include "content/GameScenes.h"
#include "content/Palette.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/core/Screen.h"
#include "../core/TestEngine.h"

namespace mt {
namespace {

// Records what the game sees of the app: screen size at creation, pointer and time per frame,
// pause notifications.
class Probe : public Component {
public:
    // Taken in Awake, not in a later frame, to catch the size while the scene is still opening.
    void Awake() override { screenAtAwake = {Screen::width(), Screen::height()}; }
    void Update() override {
        pointer = Input::mousePosition();
        pressedThisFrame = Input::GetMouseButtonDown(0);
        held = Input::GetMouseButton(0);
    }
    // Every call is kept, so a repeated notification would show up as an extra entry.
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

    glm::ivec2 screenAtAwake{0, 0};
    Vector3 pointer{0, 0, 0};
    bool pressedThisFrame = false;
    bool held = false;
    std::vector<bool> pauses;
};

// Set when the first scene is built and reset by SetUp, so that no test sees the probe of an
// earlier App.
Probe* g_probe = nullptr;

// A game of two scenes, the first holding the probe.
AppGame ProbeGame() {
    AppGame game;
    game.setUpScenes = [](SceneManager& scenes, const AppSettings&) {
        scenes.SetBuildList({"first", "second"});
        // Only "first" gets a builder: no test here opens "second", which just brings the build
        // count to 2.
        scenes.RegisterBuilder("first", [](Scene& scene) { g_probe = GameObject::Create("probe", &scene)->AddComponent<Probe>(); });
        return true;
    };
    return game;
}
const AppGame RegisterProbeScenes = ProbeGame();

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_probe = nullptr;
        WriteFile("build.json", R"({"scenes": ["first", "second"]})");
    }
    void WriteFile(const std::string& name, const std::string& text) { std::ofstream(folder.File(name)) << text; }
    AppSettings Settings() const {
        AppSettings s;
        s.assetsDir = folder.path();
        return s;
    }

    test::TempFolder folder;
};

TEST_F(AppTest, BootOpensSceneZeroWithTheScreenSizeAlreadySet) {
    App app(Settings());
    // The driver and its screen size come before Boot, because the probe reads the size during
    // Boot.
    HeadlessDriver driver(app, 720, 1280);
    ASSERT_TRUE(app.Boot(RegisterProbeScenes));

    Scene& active = app.engine().scenes().GetActiveScene();
    EXPECT_EQ(active.name(), "first");
    EXPECT_EQ(active.buildIndex(), 0);
    EXPECT_EQ(app.engine().scenes().sceneCountInBuildSettings(), 2);
    EXPECT_EQ(app.engine().targetFrameRate(), 60);
    ASSERT_NE(g_probe, nullptr);
    // Scenes fit their cameras to the screen while they open.
    EXPECT_EQ(g_probe->screenAtAwake, glm::ivec2(720, 1280));
}

TEST_F(AppTest, BootRefusesAMissingOrUnusableSceneListNamingTheFile) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"empty list", R"({"scenes": []})"},
        {"not a list", R"({"scenes": "boot"})"},
        {"not JSON", "{scenes"},
        {"a name that leaves the levels folder", R"({"scenes": ["boot", "../../secret"]})"},
        {"nested too deep", R"({"scenes": ["boot"], "x": [[[[[[[[[[1]]]]]]]]]]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already written a valid list; left in place, it would make the missing-file
        // case boot from it.
        std::filesystem::remove(folder.File("build.json"));
        if (c.text) WriteFile("build.json", c.text);
        test::LogCapture log;
        App app(Settings());
        EXPECT_FALSE(app.Boot(GameScenes::Shipped()));
        // An assertion that ends the test, since the next check indexes the first captured line
        // and needs one to exist.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(log.lines[0].text.find(folder.File("build.json")), std::string::npos) << log.lines[0].text;
        EXPECT_EQ(app.engine().scenes().GetActiveScene().objectCount(), 0u);
    }
}

TEST_F(AppTest, RigidBodiesFallInTheRunningGame) {
    App app(Settings());
    HeadlessDriver driver(app);
    ASSERT_TRUE(app.Boot(RegisterProbeScenes));
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->AddComponent<Rigidbody>();
    driver.RunFor(0.5f);
    // Half a second of gravity: about 1.2 units down.
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

TEST_F(AppTest, HeadlessFramesAreFixedSixtiethsAndRunForCoversTheTime) {
    App app(Settings());
    HeadlessDriver driver(app);
    ASSERT_TRUE(app.Boot(RegisterProbeScenes));
    driver.RunFor(0.5f);
    // Half a second at 60 frames a second is 30 frames, and the driver's count must agree with the
    // engine's.
    EXPECT_EQ(driver.framesRun(), 30u);
    EXPECT_EQ(app.engine().frameCount(), 30u);
    EXPECT_FLOAT_EQ(app.engine().deltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(app.engine().time(), 0.5, 1e-6);
    driver.RunFor(0.001f);  // any positive time is at least one frame
    EXPECT_EQ(driver.framesRun(), 31u);
}

TEST_F(AppTest, ScriptedPointerReachesTheGameInTheNextFrame) {
    App app(Settings());
    HeadlessDriver driver(app);
    ASSERT_TRUE(app.Boot(RegisterProbeScenes));
    // One frame with the pointer up comes first, so that the press is a change from the frame
    // before.
    driver.Step();
    driver.PointerDown({100, 200});
    driver.Step();
    EXPECT_TRUE(g_probe->pressedThisFrame);
    EXPECT_TRUE(g_probe->held);
    EXPECT_EQ(g_probe->pointer, Vector3(100, 200, 0));

    driver.PointerMove({150, 250});
    driver.Step();
    // The down flag lasts a single frame, while the held flag stays true for as long as the
    // pointer is down.
    EXPECT_FALSE(g_probe->pressedThisFrame);
    EXPECT_TRUE(g_probe->held);
    EXPECT_EQ(g_probe->pointer, Vector3(150, 250, 0));

    // The release carries no position, so the pointer must stay where the last move left it, at
    // (150, 250).
    driver.PointerUp();
    driver.Step();
    EXPECT_FALSE(g_probe->held);
    EXPECT_EQ(g_probe->pointer, Vector3(150, 250, 0));
}

TEST_F(AppTest, PauseReachesTheGameOncePerChange) {
    App app(Settings());
    HeadlessDriver driver(app);
    ASSERT_TRUE(app.Boot(RegisterProbeScenes));
    driver.Step();
    // Five calls hold three changes: the game starts unpaused, so the first true counts, while the
    // second true and the second false are dropped.
    for (bool paused : {true, true, false, false, true}) driver.SetPaused(paused);
    EXPECT_EQ(g_probe->pauses, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(app.engine().applicationPaused());
}

TEST_F(AppTest, HeadlessHasNoFrameToRead) {
    // There is neither a driver nor a boot here: a freshly made App already reports that no frame
    // can be read.
    App app(Settings());
    Image image;
    EXPECT_FALSE(app.canReadFrame());
    EXPECT_FALSE(app.ReadFrame(image));
}

// A plain TEST, as it reads the real data folder and has no use for the fixture's temporary one.
TEST(GameBootTest, TheShippedSceneListOpensTheBootScene) {
    AppSettings settings;
    settings.assetsDir = MT_DEFAULT_DATA_DIR;  // the assets with the generated sounds and sprites
    settings.clearColor = Palette::Background;
    // Created before the App, so that errors logged while it is constructed and booted are counted
    // too.
    test::LogCapture log;
    App app(settings);
    HeadlessDriver driver(app);
    ASSERT_TRUE(app.Boot(GameScenes::Shipped()));
    // One frame is run before the checks, so that the error count also covers the first frame
    // after the boot.
    driver.Step();
    EXPECT_EQ(app.engine().scenes().GetActiveScene().name(), "boot");
    EXPECT_EQ(app.engine().scenes().GetActiveScene().buildIndex(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace mt
