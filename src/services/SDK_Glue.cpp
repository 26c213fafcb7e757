/*
 * Forwards each level event to the matching static analytics call, so that game code needs neither
 * the analytics header nor an instance of the control in the scene.
 */
#include "services/SDK_Glue.h"

#include "services/SDKAnalyticsControl.h"

void SDK_Glue::GA_OnLevelStart(int lvNum) { TovrinSDK::SDKAnalyticsControl::OnLevelStartGA(lvNum); }
void SDK_Glue::GA_OnLevelComplete(int lvNum) { TovrinSDK::SDKAnalyticsControl::OnLevelCompleteGA(lvNum); }
void SDK_Glue::GA_OnLevelFail(int lvNum) { TovrinSDK::SDKAnalyticsControl::OnLevelFailGA(lvNum); }
void SDK_Glue::GA_OnHint(int lvNum, const char* answer) { TovrinSDK::SDKAnalyticsControl::OnHintGA(lvNum, answer); }
void SDK_Glue::GA_OnUndo(int lvNum) { TovrinSDK::SDKAnalyticsControl::OnUndoGA(lvNum); }
