#pragma once
// The sound backend in use. The app picks one when it starts (OpenAL for players, the recorder
// for headless runs and tests); until then, or when no sound device opens, the game is silent.
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace mt {

class Audio {
public:
    // Replaces the backend; null means silent. Sources made for the old one start over.
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    static AudioDevice& device();
    // Changes each time the backend is replaced, so sources know their ids are stale.
    static uint32_t deviceGeneration();
    static bool silent();

    // OpenAL on the default output; silent when there is none (one info line says so).
    static void OpenDefaultDevice();

    // The web driver calls this from the first touch or click: browsers start audio only then.
    static void Resume() { device().Resume(); }

    static void ForgetClip(const AudioClip& clip);
};

}  // namespace mt
