/*
 * Drives AudioSource against a recording backend and checks what reaches the device: the events,
 * the number of live sources and how many voices sound. Sources are attached to game objects as in
 * a scene, and the engine is stepped where a clip has to run out or a destroy has to take effect.
 * The last tests swap the backend or remove it while the engine runs.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {

using namespace mt;

class AudioSourceTest : public ::testing::Test {
protected:
    // The order of these members matters. They are built from the top and destroyed from the
    // bottom, so the recorder is installed before the engine and outlasts it.
    test::RecorderInstall audio;
    Engine engine;
    // Bound once to the first recorder; it does not follow a later change of backend.
    RecordingAudioDevice& recorder = *audio.recorder;
};

TEST_F(AudioSourceTest, PlaysWhenCreatedOnlyWithAClipAndTheFlag) {
    // The scene is assembled first and activated after, as scene loads do.
    Scene scene("test", 1);
    GameObject* withClip = GameObject::Create("music", &scene);
    AudioSource* music = withClip->AddComponent<AudioSource>();
    music->SetClip(test::MakeClip("theme", 2.0f));
    music->SetLoop(true);
    AudioSource* flagOff = GameObject::Create("off", &scene)->AddComponent<AudioSource>();
    flagOff->SetClip(test::MakeClip("quiet"));
    flagOff->SetPlayOnAwake(false);
    GameObject::Create("empty", &scene)->AddComponent<AudioSource>();
    scene.Activate();

    // Only the first source has both a clip and the flag, which is on by default, as nothing here
    // sets it for that source.
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_EQ(recorder.events()[0].clip, "theme");
    EXPECT_TRUE(recorder.events()[0].loop);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(flagOff->isPlaying());
    EXPECT_EQ(recorder.liveSources(), 1);  // sources that never sounded cost the device nothing
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopSilencesThemAll) {
    GameObject* holder = GameObject::Create("sfx");
    AudioSource* source = holder->AddComponent<AudioSource>();
    source->SetVolume(0.5f);
    auto merge = test::MakeClip("merge", 1.0f);
    source->PlayOneShot(merge);
    source->PlayOneShot(merge, 0.5f);
    source->PlayOneShot(nullptr);  // nothing to play: nothing happens
    EXPECT_EQ(recorder.SoundingCount(), 2);
    EXPECT_FALSE(source->isPlaying());  // one-shots are not the main voice
    // The source's volume and the shot's multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(recorder.events()[1].volume, 0.25f);

    source->Stop();
    EXPECT_EQ(recorder.SoundingCount(), 0);
    // One stop without a clip name covers both shots, and the null shot left no event.
    EXPECT_EQ(test::Summary(recorder), (std::vector<std::string>{"shot:merge", "shot:merge", "stop"}));

    // A finished one-shot no longer counts.
    source->PlayOneShot(test::MakeClip("tick", 0.05f));
    test::StepFrames(engine, 6);
    EXPECT_EQ(recorder.SoundingCount(), 0);
}

TEST_F(AudioSourceTest, VolumeIsKeptWithinRange) {
    AudioSource* source = GameObject::Create("sfx")->AddComponent<AudioSource>();
    for (auto [in, kept] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}}) {
        source->SetVolume(in);
        EXPECT_FLOAT_EQ(source->volume(), kept);
    }
}

TEST_F(AudioSourceTest, DisablingOrDestroyingSilencesAndFreesTheSource) {
    GameObject* a = GameObject::Create("a");
    AudioSource* music = a->AddComponent<AudioSource>();
    // Ten seconds is long enough that the silence checked below comes from disabling and not from
    // the clip running out.
    music->SetClip(test::MakeClip("theme", 10.0f));
    music->Play();
    music->PlayOneShot(test::MakeClip("shot", 10.0f));
    a->SetActive(false);
    EXPECT_EQ(recorder.SoundingCount(), 0);
    a->SetActive(true);  // play-when-created: enabling again restarts the clip
    EXPECT_TRUE(music->isPlaying());

    GameObject::Destroy(music);
    EXPECT_EQ(recorder.liveSources(), 1);  // at the end of the frame
    engine.Step(test::kFrame);
    EXPECT_EQ(recorder.liveSources(), 0);
    EXPECT_EQ(recorder.SoundingCount(), 0);
}

TEST_F(AudioSourceTest, ABackendChangeGivesTheSourceANewDeviceSource) {
    AudioSource* source = GameObject::Create("sfx")->AddComponent<AudioSource>();
    // Sounds on the old backend first, so the source has already been used there when the device
    // changes.
    source->PlayOneShot(test::MakeClip("before"));
    auto replacement = std::make_unique<RecordingAudioDevice>();
    // Taken before the move, which hands ownership to Audio and leaves replacement empty.
    RecordingAudioDevice* next = replacement.get();
    Audio::SetDevice(std::move(replacement));
    source->PlayOneShot(test::MakeClip("after"));
    ASSERT_EQ(next->events().size(), 1u);
    EXPECT_EQ(next->events()[0].clip, "after");
    EXPECT_EQ(next->liveSources(), 1);
    audio.recorder = next;  // uninstalled with the fixture
}

TEST_F(AudioSourceTest, WithoutABackendEverythingIsSilentAndSafe) {
    // Takes the place of the fixture's recorder, so from here on only the source's own state can
    // be checked.
    Audio::SetDevice(nullptr);
    EXPECT_TRUE(Audio::silent());
    AudioSource* source = GameObject::Create("sfx")->AddComponent<AudioSource>();
    source->SetClip(test::MakeClip("theme"));
    source->Play();
    source->PlayOneShot(source->clip());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Audio::Resume();
}

}  // namespace
