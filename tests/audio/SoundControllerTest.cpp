/*
 * Drives the sound and music controllers through real scene loads and checks what reaches a
 * recording audio device, read back as strings such as "shot:merge" or "play:music". The fixture's
 * boot scene builds the controllers on in-memory clips. A test first sets any stored switches or
 * `configure`, then calls Boot(), and then usually Open() to enter a level, because the sources
 * are prepared only in the frame after a level opens. The controllers are reached through static
 * calls and one shared instance each, as the game does it. The last test swaps the fixture for the
 * real content clips.
 */
#include "audio/SoundController.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "audio/MusicController.h"
#include "content/AudioContent.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {

using namespace mt;

// Stands for the rest of the boot scene (the loading screen): it must wake like any object.
class BootProbe : public Component {
public:
    void Awake() override { awoke = true; }
    bool awoke = false;
};

// Boot scene with both controllers on in-memory clips, then two empty level scenes. Like the game,
// the controllers are made only the first time the boot scene opens.
class SoundControllerTest : public ::testing::Test {
protected:
    // The position in the build list is the index the tests load by: 0 is boot, 1 and 2 are the
    // levels. The levels have no builder of their own, so the fallback makes them. The boot
    // builder captures `this` and so must not run after the fixture is gone.
    SoundControllerTest() {
        SceneManager& sm = SceneManager::Get();
        sm.SetBuildList({"boot", "level1", "level2"});
        sm.RegisterBuilder("boot", [this](Scene& scene) { BuildBoot(scene); });
        sm.SetFallbackBuilder([](Scene& scene) { GameObject::Create(scene.name() + " content", &scene); });
    }

    // Runs each time scene 0 opens. The controllers are built on the first run only, since they
    // outlive the scene and a second pair would compete for the shared instances, while the probe
    // is made anew every time.
    void BuildBoot(Scene& scene) {
        if (!bootBuilt) {
            bootBuilt = true;
            GameObject* sfxObject = GameObject::Create("SoundController", &scene);
            GameObject* holder = GameObject::Create("Sound Source", &scene);
            // As a child, the holder goes along when the controller's object moves to the
            // persistent scene, so the source on it can still be found in later levels.
            holder->transform().SetParent(&sfxObject->transform());
            SoundController* sfx = sfxObject->AddComponent<SoundController>();
            sfx->Sound_SourceHolder = holder;
            sfx->volume = 0.8f;
            sfx->Sound_Entries = {{"merge", test::MakeClip("merge", 0.2f)},
                                  {"level successful", test::MakeClip("win", 2.0f)},
                                  {"level fail", test::MakeClip("fail", 2.0f)},
                                  {"button", test::MakeClip("button", 0.1f)}};
            sfx->soundSets = {{"Touch", {test::MakeClip("t0"), test::MakeClip("t1"), test::MakeClip("t2")}}};
            // Comes after the defaults, so that a test's changes to the effects controller win.
            if (configure) configure(*sfx);

            GameObject* musicObject = GameObject::Create("MusicController", &scene);
            MusicController* music = musicObject->AddComponent<MusicController>();
            music->Music_SourceHolder = musicObject;
            // Thirty seconds is far longer than any test here steps, so a "stop" event comes from
            // the controller and not from the clip running out.
            music->music = test::MakeClip("music", 30.0f);
        }
        probe = GameObject::Create("Loading", &scene)->AddComponent<BootProbe>();
    }

    // Opens the boot scene at once, then leaves a few frames in which a controller that wrongly
    // reacted to this load would show itself.
    void Boot() {
        SceneManager::Get().LoadSceneNow(0);
        test::StepFrames(engine, 3);
    }
    // Opens a scene (at the end of the frame) and runs the frame after, when the controllers act.
    void Open(int buildIndex) {
        SceneManager::Get().LoadScene(buildIndex);
        engine.Step(test::kFrame);
        engine.Step(test::kFrame);
    }

    // These accessors dereference the instance unchecked, so they are valid only after Boot() has
    // built the controllers.
    static SoundController& Sfx() { return *SoundController::instance.Get(); }
    static MusicController& Music() { return *MusicController::instance.Get(); }
    // Looked up afresh on each call, because the source comes and goes with the switch; null means
    // that none is attached. The holder itself must be set.
    static AudioSource* SfxSource() { return Sfx().Sound_SourceHolder->GetComponent<AudioSource>(); }
    static AudioSource* MusicSource() { return Music().Music_SourceHolder->GetComponent<AudioSource>(); }
    std::vector<std::string> Events() const { return test::Summary(*audio.recorder); }

    // Declaration order matters: the recorder is in place before the engine is built and goes away
    // after it, and the `recorder` reference below needs `audio` to exist already.
    test::RecorderInstall audio;
    Engine engine;
    RecordingAudioDevice& recorder = *audio.recorder;
    // Optional last changes to the effects controller. It has to be assigned before Boot(), as
    // BuildBoot reads it only once.
    std::function<void(SoundController&)> configure;
    bool bootBuilt = false;
    BootProbe* probe = nullptr;
};

TEST_F(SoundControllerTest, FirstRunStoresBothSwitchesOnAndTheBootSceneStaysSilent) {
    Boot();
    // The switches are stored as the texts "True" and "False", and a first run with nothing stored
    // writes both as on.
    EXPECT_EQ(Preferences::GetString("_IS_GAME_SOUND_ON"), "True");
    EXPECT_EQ(Preferences::GetString("_IS_GAME_MUSIC_ON"), "True");
    EXPECT_TRUE(SoundController::IsSoundOn());
    EXPECT_TRUE(probe->awoke);
    // Nothing is prepared for the boot scene's own load.
    EXPECT_EQ(SfxSource(), nullptr);
    EXPECT_EQ(MusicSource(), nullptr);
    EXPECT_TRUE(Events().empty());
    // The controllers outlive the scene they came with.
    EXPECT_EQ(Sfx().gameObject().scene(), &SceneManager::Get().persistentScene());
    EXPECT_EQ(Music().gameObject().scene(), &SceneManager::Get().persistentScene());
}

TEST_F(SoundControllerTest, ALevelLoadPreparesTheSourcesOneFrameLater) {
    Boot();
    SceneManager::Get().LoadScene(1);
    engine.Step(test::kFrame);  // the level opens at the end of this frame
    EXPECT_EQ(SceneManager::Get().GetActiveScene().buildIndex(), 1);
    // The level is already active here, yet the controllers have not acted; that takes the next
    // frame.
    EXPECT_EQ(SfxSource(), nullptr);
    EXPECT_TRUE(Events().empty());
    engine.Step(test::kFrame);
    ASSERT_NE(SfxSource(), nullptr);
    EXPECT_FALSE(SfxSource()->playOnAwake());
    EXPECT_TRUE(Sfx().soundSrc == SfxSource());
    ASSERT_NE(MusicSource(), nullptr);
    EXPECT_TRUE(MusicSource()->isPlaying());
    EXPECT_TRUE(MusicSource()->loop());
    EXPECT_EQ(Events(), (std::vector<std::string>{"play:music"}));
}

TEST_F(SoundControllerTest, APlayBeforeTheFirstLevelAddsTheSourceItself) {
    Boot();
    SoundController::PlaySound("merge");
    ASSERT_NE(SfxSource(), nullptr);
    EXPECT_FALSE(SfxSource()->playOnAwake());
    EXPECT_EQ(Events(), (std::vector<std::string>{"shot:merge"}));
    // The 0.8 comes from BuildBoot.
    EXPECT_FLOAT_EQ(recorder.events()[0].volume, 0.8f);  // the scene's volume
    EXPECT_FALSE(Sfx().soundSrc);  // only a preparation records the source
}

TEST_F(SoundControllerTest, EffectsOverlapOnTheOneSource) {
    Boot();
    Open(1);
    // Drops the "play:music" that opening the level recorded, so that only effects are left to
    // compare.
    recorder.ClearEvents();
    for (const char* name : {"level successful", "merge", "button", "level fail"}) SoundController::PlaySound(name);
    EXPECT_EQ(Events(), (std::vector<std::string>{"shot:win", "shot:merge", "shot:button", "shot:fail"}));
    // One source for all four shows that they are layered as one-shots and do not cut each other
    // off.
    for (const AudioEvent& e : recorder.events()) EXPECT_EQ(e.source, recorder.events()[0].source);
    // No frame runs between the plays and this count, so even the 0.1 s button clip is still
    // sounding.
    EXPECT_EQ(recorder.SoundingCount(), 5);  // four effects and the music
}

TEST_F(SoundControllerTest, TheTouchSetCyclesResetsAndKeepsItsPlaceWhileSoundIsOff) {
    Boot();
    Open(1);
    recorder.ClearEvents();
    // Four plays of a three-clip set go t0, t1, t2 and wrap to t0. The reset then makes the fifth
    // play t0 again instead of t1.
    for (int i = 0; i < 4; ++i) SoundController::PlaySoundSetEntry("Touch");
    SoundController::ResetSoundSet("Touch");
    SoundController::PlaySoundSetEntry("Touch");
    EXPECT_EQ(Events(), (std::vector<std::string>{"shot:t0", "shot:t1", "shot:t2", "shot:t0", "shot:t0"}));

    // Off: neither plays nor resets count; on again, the set goes on from where it was.
    SoundController::OnToggleSound();
    recorder.ClearEvents();
    SoundController::ResetSoundSet("Touch");
    SoundController::PlaySoundSetEntry("Touch");
    SoundController::PlaySound("merge");
    EXPECT_TRUE(Events().empty());
    // `currentIndex` is the clip to play next: the last t0 left it at 1, which is why t1 follows
    // once sound is back on.
    EXPECT_EQ(Sfx().soundSets[0].currentIndex, 1);
    SoundController::OnToggleSound();
    SoundController::PlaySoundSetEntry("Touch");
    EXPECT_EQ(Events(), (std::vector<std::string>{"shot:t1"}));

    // Scene loads leave the position alone.
    Open(2);
    SoundController::PlaySoundSetEntry("Touch");
    // Only the last event is compared, because opening the level has also restarted the music. The
    // t1 above moved the index to 2, hence t2; a reset on load would give t0.
    EXPECT_EQ(recorder.events().back().clip, "t2");
}

TEST_F(SoundControllerTest, SwitchingSoundOffStopsEffectsAtOnceAndOnBringsThemBack) {
    Boot();
    Open(1);
    SoundController::PlaySound("level successful");
    AudioSource* before = SfxSource();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(recorder.SoundingCount(), 2);  // the effect and the music

    SoundController::OnToggleSound();
    EXPECT_FALSE(SoundController::IsSoundOn());
    EXPECT_EQ(Preferences::GetString("_IS_GAME_SOUND_ON"), "False");
    // Counted before any frame runs, so the effect has to fall silent within the toggle call
    // itself. The removal of the component is checked only after a frame.
    EXPECT_EQ(recorder.SoundingCount(), 1);  // only the music is left
    engine.Step(test::kFrame);
    EXPECT_EQ(SfxSource(), nullptr);  // the source is gone

    // Off survives level loads: nothing is prepared.
    Open(2);
    EXPECT_EQ(SfxSource(), nullptr);

    SoundController::OnToggleSound();
    EXPECT_EQ(Preferences::GetString("_IS_GAME_SOUND_ON"), "True");
    // Switching on prepares the source right away, without waiting for a level load, and records
    // it in `soundSrc`, which a bare PlaySound does not do.
    ASSERT_NE(SfxSource(), nullptr);
    EXPECT_TRUE(Sfx().soundSrc == SfxSource());
    recorder.ClearEvents();
    SoundController::PlaySound("button");
    EXPECT_EQ(Events(), (std::vector<std::string>{"shot:button"}));
}

TEST_F(SoundControllerTest, AStoredOffSwitchIsHonouredFromTheStart) {
    // Stored before Boot(), so the controllers find these values when they start.
    Preferences::SetString("_IS_GAME_SOUND_ON", "False");
    Preferences::SetString("_IS_GAME_MUSIC_ON", "False");
    Boot();
    Open(1);
    SoundController::PlaySound("merge");
    SoundController::PlaySoundSetEntry("Touch");
    EXPECT_FALSE(SoundController::IsSoundOn());
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(SfxSource(), nullptr);
    EXPECT_EQ(MusicSource(), nullptr);
    // The first-run default must not overwrite a choice that is already stored.
    EXPECT_EQ(Preferences::GetString("_IS_GAME_SOUND_ON"), "False");
}

TEST_F(SoundControllerTest, MusicRestartsFromTheBeginningAtEveryLevelLoadButNotForTheBootScene) {
    Boot();
    Open(1);
    test::StepFrames(engine, 30);
    Open(1);  // restart
    Open(2);  // next level
    // The first level gives one play, and each of the two later loads gives a stop and a play,
    // five events in all. Loading the same level again counts like any other load.
    EXPECT_EQ(Events(), (std::vector<std::string>{"play:music", "stop", "play:music", "stop", "play:music"}));
    const double lastStart = recorder.events().back().time;

    Open(0);  // the boot scene again: ignored
    test::StepFrames(engine, 5);
    // Still the same five events: returning to the boot scene neither stops nor restarts the
    // music.
    EXPECT_EQ(recorder.events().size(), 5u);
    EXPECT_TRUE(MusicSource()->isPlaying());
    EXPECT_DOUBLE_EQ(recorder.events().back().time, lastStart);
}

TEST_F(SoundControllerTest, MusicTogglesAtOnceAndOffStaysOffAcrossLevels) {
    Boot();
    Open(1);
    recorder.ClearEvents();
    MusicController::OnToggleMusic(false);
    EXPECT_EQ(Preferences::GetString("_IS_GAME_MUSIC_ON"), "False");
    EXPECT_EQ(recorder.SoundingCount(), 0);
    engine.Step(test::kFrame);
    EXPECT_EQ(MusicSource(), nullptr);
    Open(2);
    Open(1);
    // The single stop is from the toggle; the two level loads after it add nothing while music is
    // off.
    EXPECT_EQ(Events(), (std::vector<std::string>{"stop"}));

    MusicController::OnToggleMusic(true);  // no wait for a scene load
    EXPECT_EQ(Preferences::GetString("_IS_GAME_MUSIC_ON"), "True");
    ASSERT_NE(MusicSource(), nullptr);
    EXPECT_TRUE(MusicSource()->isPlaying());
    EXPECT_EQ(Events(), (std::vector<std::string>{"stop", "play:music"}));
}

TEST_F(SoundControllerTest, MisconfiguredNamesAreReportedOnceAndNeverCrash) {
    configure = [](SoundController& sfx) {
        // A set without clips and a set that does not exist are reported with the same wording.
        sfx.soundSets.push_back({"Empty", {}});
        sfx.Sound_SourceHolder = nullptr;
    };
    test::LogCapture log;
    Boot();
    // Nine failing calls must leave only three lines, one for each name.
    for (int i = 0; i < 3; ++i) {
        SoundController::PlaySound("Merge");  // names are case-sensitive
        SoundController::PlaySoundSetEntry("Empty");
        SoundController::ResetSoundSet("Nothing");
    }
    SoundController::PlaySound("merge");
    std::vector<std::string> lines;
    for (const auto& l : log.lines) lines.push_back(l.text);
    // The order counts too. The missing holder comes last because it is reported when a source is
    // first needed, and the failed lookups before it never get that far.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "SoundController: no clip for the sound \"Merge\"",
                         "SoundController: no clips for the sound set \"Empty\"",
                         "SoundController: no clips for the sound set \"Nothing\"",
                         "SoundController: Sound_SourceHolder is not set; effects play from the controller's object",
                     }));
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    // Without a holder the controller's own object carries the source, so the effect still plays.
    EXPECT_NE(Sfx().gameObject().GetComponent<AudioSource>(), nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"shot:merge"}));
}

TEST_F(SoundControllerTest, NoControllerMeansNoSoundAndNoCrash) {
    // Opening a level directly skips the boot builder, so neither controller exists and each
    // static call has to cope with that.
    SceneManager::Get().LoadSceneNow(1);
    SoundController::PlaySound("merge");
    SoundController::PlaySoundSetEntry("Touch");
    SoundController::ResetSoundSet("Touch");
    SoundController::OnToggleSound();
    MusicController::OnToggleMusic(false);
    // Without a controller the sound counts as off, whatever is stored.
    EXPECT_FALSE(SoundController::IsSoundOn());
    EXPECT_TRUE(Events().empty());
}

// The boot scene's real controllers: every name the game plays finds its synthesised clip.
TEST(AudioContentTest, EverySoundTheGamePlaysHasItsClip) {
    test::RecorderInstall audio;
    Engine engine;
    test::LogCapture log;
    SceneManager& sm = SceneManager::Get();
    sm.SetBuildList({"boot", "level1"});
    sm.RegisterBuilder("boot", [](Scene& scene) { AddAudioControllers(scene, SoundFolder(MT_DEFAULT_DATA_DIR)); });
    sm.SetFallbackBuilder([](Scene&) {});
    sm.LoadSceneNow(0);
    sm.LoadScene(1);
    // The level opens at the end of the first frame and the music starts in the second, which puts
    // "play:music" ahead of the effects.
    test::StepFrames(engine, 2);
    for (const char* name : {"merge", "level successful", "level fail", "button"}) SoundController::PlaySound(name);
    // One play more than the eight notes, to see the set wrap round to touch_1.
    for (int i = 0; i < 9; ++i) SoundController::PlaySoundSetEntry("Touch");
    // Events carry the clip's name, not the entry's: the game asks for "level successful" and the
    // clip is "level_successful".
    EXPECT_EQ(test::Summary(*audio.recorder),
              (std::vector<std::string>{"play:music", "shot:merge", "shot:level_successful", "shot:level_fail",
                                        "shot:button", "shot:touch_1", "shot:touch_2", "shot:touch_3", "shot:touch_4",
                                        "shot:touch_5", "shot:touch_6", "shot:touch_7", "shot:touch_8",
                                        "shot:touch_1"}));
    // A name without a clip would be logged as an error, so this also covers problems that leave
    // no event.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
