#pragma once
// Level progression and design events to the analytics service. The event calls are
// class-wide: they work without an instance in the scene.
#include "services/SingletonBehaviour.h"

namespace TovrinSDK {

class SDKAnalyticsControl : public SingletonBehaviour<SDKAnalyticsControl> {
public:
    // Registers as the instance, then opens the analytics session.
    void Awake() override;

    static void OnLevelStartGA(int CurLevelNum);
    static void OnLevelCompleteGA(int CurLevelNum);
    static void OnLevelFailGA(int CurLevelNum);
    static void SampleDesignEvent();
    // A hint shown on a level ("path", "lost" or "too large"), and a merge taken back.
    static void OnHintGA(int CurLevelNum, const char* answer);
    static void OnUndoGA(int CurLevelNum);
};

}  // namespace TovrinSDK
