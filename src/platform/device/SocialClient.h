#pragma once
// The social SDK client: initialisation and app activations go to its outbox, one JSON line
// each (format in docs/outbox.md).
#include <functional>
#include <memory>

#include "platform/device/Outbox.h"

namespace mt {

class SocialClient {
public:
    static void Use(std::unique_ptr<Outbox> outbox);
    static Outbox& outbox();

    static bool IsInitialised();
    // Completes at once: there is no remote side to wait for. A second call only completes.
    static void Initialise(std::function<void()> onInitialised);
    static void ActivateApp();
};

}  // namespace mt
