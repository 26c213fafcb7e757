/*
 * Turns level numbers into padded text ids and passes them to the analytics client as progression,
 * help or design events. The senders are static and keep nothing between calls, while Awake opens
 * the client's session.
 */
#include "services/SDKAnalyticsControl.h"

#include <cstdio>

#include "platform/device/AnalyticsClient.h"

namespace TovrinSDK {
namespace {

// The level number as the progression id: at least four digits, zero-padded ("0007"); a
// negative number keeps its four digits after the sign ("-0005").
struct LevelId {
    explicit LevelId(int levelNumber) {
        // Widened first, because negating -2147483648 as an int would overflow. The sign is
        // written apart since the width of %04lld counts it: -5 would come out as "-005".
        const long long n = levelNumber;
        std::snprintf(text, sizeof text, n < 0 ? "-%04lld" : "%04lld", n < 0 ? -n : n);
    }
    char text[24];
};

void SendProgression(mt::ProgressionStatus status, int levelNumber) {
    // The LevelId is a temporary whose text lasts only until this call returns.
    mt::AnalyticsClient::ProgressionEvent(status, LevelId(levelNumber).text);
}

}  // namespace

void SDKAnalyticsControl::Awake() {
    SingletonBehaviour<SDKAnalyticsControl>::Awake();
    mt::AnalyticsClient::Initialise();
}

void SDKAnalyticsControl::OnLevelStartGA(int CurLevelNum) { SendProgression(mt::ProgressionStatus::Start, CurLevelNum); }

void SDKAnalyticsControl::OnLevelCompleteGA(int CurLevelNum) {
    SendProgression(mt::ProgressionStatus::Complete, CurLevelNum);
}

void SDKAnalyticsControl::OnLevelFailGA(int CurLevelNum) { SendProgression(mt::ProgressionStatus::Fail, CurLevelNum); }

void SDKAnalyticsControl::OnHintGA(int CurLevelNum, const char* answer) {
    mt::AnalyticsClient::HelpEvent("hint", LevelId(CurLevelNum).text, answer);
}

void SDKAnalyticsControl::OnUndoGA(int CurLevelNum) { mt::AnalyticsClient::HelpEvent("undo", LevelId(CurLevelNum).text); }

void SDKAnalyticsControl::SampleDesignEvent() { mt::AnalyticsClient::DesignEvent("SOME_DESIGNEVENT_" + std::to_string(0)); }

}  // namespace TovrinSDK
