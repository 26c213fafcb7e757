/*
 * Fills a scene with the objects that serve it, each a new GameObject carrying a single component.
 * Add ends by calling AddLevelManager, which can also be called alone for a scene that needs just
 * the manager. AddLevelLabel hands its component back because LevelUI::Build takes it and points
 * both text fields at the texts it creates.
 */
#include "content/LevelServices.h"

#include "content/BuildSettings.h"
#include "level/LevelManager.h"
#include "level/UIShowLevel.h"
#include "platform/core/GameObject.h"
#include "services/AdsManager.h"
#include "services/FBManager.h"
#include "services/GDPRControl.h"
#include "services/SDKAnalyticsControl.h"

void LevelServices::Add(mt::Scene& scene) {
    mt::GameObject::Create("AdsManager", &scene)->AddComponent<TovrinSDK::AdsManager>();
    mt::GameObject::Create("FBManager", &scene)->AddComponent<TovrinSDK::FBManager>()->socialSdkEnabled = true;
    mt::GameObject::Create("SDKAnalyticsControl", &scene)->AddComponent<TovrinSDK::SDKAnalyticsControl>();
    mt::GameObject::Create("GDPRControl", &scene)->AddComponent<TovrinSDK::GDPRControl>();
    AddLevelManager(scene);
}

void LevelServices::AddLevelManager(mt::Scene& scene) {
    auto* levels = mt::GameObject::Create("LevelManager", &scene)->AddComponent<LevelManager>();
    levels->LevelToRepeatFrom = BuildSettings::LevelToRepeatFrom();
    // Called by hand after the assignment, so that it runs with the build file's value already in
    // the field.
    levels->OnValidate();
}

UIShowLevel* LevelServices::AddLevelLabel(mt::Scene& scene, mt::Ref<mt::ui::Text> inGameLabel,
                                          mt::Ref<mt::ui::Text> winScreenLabel) {
    auto* label = mt::GameObject::Create("UIShowLevel", &scene)->AddComponent<UIShowLevel>();
    label->_textOfLevel = inGameLabel;
    label->_textOfLevelSuccess = winScreenLabel;
    return label;
}
