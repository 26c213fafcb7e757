/*
 * Play sends a pulse to the platform first and to the listeners second. Under Emscripten it passes
 * a length from PulseMilliseconds to JavaScript; elsewhere it logs a fixed line. The listeners'
 * event is one static shared by the whole process.
 */
#include "platform/device/Haptics.h"

#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// Browsers without vibration (desktop, iOS Safari) simply have no navigator.vibrate.
EM_JS(void, mt_vibrate, (int milliseconds), {
    try {
        // Whatever the call throws is dropped by the catch, so a failed pulse does not keep Play
        // from reaching its listeners.
        if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
    }
});
#endif

namespace mt {
#ifndef __EMSCRIPTEN__
namespace {

// Whole lines, so a pulse on every touch builds no text.
const char* LogLine(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return "haptic pulse: light";
        case HapticImpact::Medium: return "haptic pulse: medium";
        case HapticImpact::Heavy: return "haptic pulse: heavy";
    }
    return "haptic pulse";
}

}  // namespace
#endif

void Haptics::Play(HapticImpact impact) {
#ifdef __EMSCRIPTEN__
    mt_vibrate(PulseMilliseconds(impact));
#else
    Log::Debug(LogLine(impact));
#endif
    if (played().HasSubscribers()) played().Invoke(impact);
}

Event<HapticImpact>& Haptics::played() {
    // Created on the first call, so a listener may subscribe before any pulse has played.
    static Event<HapticImpact> event;
    return event;
}

const char* Haptics::Name(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return "light";
        case HapticImpact::Medium: return "medium";
        case HapticImpact::Heavy: return "heavy";
    }
    return "unknown";
}

int Haptics::PulseMilliseconds(HapticImpact impact) {
    // Each step doubles the one before; a value outside the enum gives 0, a pulse of no length.
    switch (impact) {
        case HapticImpact::Light: return 10;
        case HapticImpact::Medium: return 20;
        case HapticImpact::Heavy: return 40;
    }
    return 0;
}

}  // namespace mt
