#pragma once
// One-shot haptic pulses. The web build pulses the phone through the browser's vibration call;
// the desktop has no device, so a pulse is written to the log at debug level. Listeners (tests,
// the sim's event log) hear every pulse either way.
#include "platform/core/Event.h"

namespace mt {

enum class HapticImpact { Light, Medium, Heavy };

class Haptics {
public:
    static void Play(HapticImpact impact);
    static Event<HapticImpact>& played();
    static const char* Name(HapticImpact impact);
    // Length of the browser pulse, in milliseconds.
    static int PulseMilliseconds(HapticImpact impact);
};

}  // namespace mt
