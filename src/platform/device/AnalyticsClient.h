#pragma once
// The analytics service client: progression and design events go to its outbox, one JSON line
// each (format in docs/outbox.md).
#include <memory>
#include <string_view>

#include "platform/device/Outbox.h"

namespace mt {

enum class ProgressionStatus { Start, Complete, Fail };

class AnalyticsClient {
public:
    static void Use(std::unique_ptr<Outbox> outbox);
    static Outbox& outbox();

    // Opens the run's session; later calls do nothing.
    static void Initialise();
    static bool IsInitialised();
    static void ProgressionEvent(ProgressionStatus status, std::string_view progressionId);
    static void DesignEvent(std::string_view eventId);
    // A help the player took on a level: "hint" (with its answer) or "undo".
    static void HelpEvent(std::string_view event, std::string_view levelId, std::string_view answer = {});

    static const char* StatusName(ProgressionStatus status);
};

}  // namespace mt
