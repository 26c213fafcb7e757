#include "platform/audio/Audio.h"

#include "platform/audio/OpenALAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"

namespace mt {
namespace {

// Plain globals outlive the state below: set once it is gone at exit, so clips and sources freed
// later do not reach for it.
bool g_shutDown = false;
uint32_t g_generation = 1;

struct AudioState {
    SilentAudioDevice silent;
    std::unique_ptr<AudioDevice> device;
    ~AudioState() {
        device.reset();
        g_shutDown = true;
    }
};

AudioState& State() {
    static AudioState state;
    return state;
}

}  // namespace

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    AudioState& s = State();
    s.device = std::move(device);
    ++g_generation;
}

AudioDevice& Audio::device() {
    AudioState& s = State();
    return s.device ? *s.device : static_cast<AudioDevice&>(s.silent);
}

uint32_t Audio::deviceGeneration() { return g_shutDown ? 0 : g_generation; }

bool Audio::silent() { return !State().device; }

void Audio::OpenDefaultDevice() {
    std::unique_ptr<AudioDevice> device = OpenALAudioDevice::Open();
    if (!device) Log::Info("No sound device opened; the game plays silently");
    SetDevice(std::move(device));
}

void Audio::ForgetClip(const AudioClip& clip) {
    if (g_shutDown) return;
    AudioState& s = State();
    if (s.device) s.device->ForgetClip(clip);
}

}  // namespace mt
