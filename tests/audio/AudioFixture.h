#pragma once
// Shared set-up for sound tests: a fresh engine, preferences in memory, the recording backend
// installed for the test's lifetime, and clips made in memory.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Preferences.h"
#include "../core/TestEngine.h"

namespace mt::test {

// Installs the recorder before the engine exists and removes it after the engine is gone, so
// every source made during the test talks to it.
class RecorderInstall {
public:
    RecorderInstall() {
        auto device = std::make_unique<RecordingAudioDevice>();
        recorder = device.get();
        Audio::SetDevice(std::move(device));
        Preferences::UseMemory();
    }
    ~RecorderInstall() {
        Audio::SetDevice(nullptr);
        Preferences::UseMemory();
    }
    RecordingAudioDevice* recorder;
};

// A quiet mono clip of the given length, named so events can be told apart.
inline std::shared_ptr<AudioClip> MakeClip(const std::string& name, float seconds = 0.5f) {
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 8000), 100));
}

// "kind:clip" for each recorded event, the form most assertions compare.
inline std::vector<std::string> Summary(const RecordingAudioDevice& recorder) {
    std::vector<std::string> out;
    for (const AudioEvent& e : recorder.events()) {
        const char* kind = e.kind == AudioEventKind::Play ? "play" : e.kind == AudioEventKind::OneShot ? "shot" : "stop";
        out.push_back(e.clip.empty() ? kind : std::string(kind) + ":" + e.clip);
    }
    return out;
}

}  // namespace mt::test
