/*
 * Tracks the ScreenName component that woke last and gives its name as the current screen, or the
 * active scene's name when there is none.
 */
#include "level/ScreenName.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
mt::Ref<ScreenName> s_current;
}

void ScreenName::Awake() { s_current = this; }

void ScreenName::OnDestroy() {
    // A newer screen may have taken over before this one is destroyed; its entry must stay.
    if (s_current == this) s_current = nullptr;
}

std::string ScreenName::Current() {
    if (const ScreenName* screen = s_current.Get()) return screen->name;
    return mt::SceneManager::Get().GetActiveScene().name();
}

void ScreenName::Set(const std::string& name) {
    // Does nothing when no ScreenName is alive; the scene's own name is not changed.
    if (ScreenName* screen = s_current.Get()) screen->name = name;
}

void ScreenName::Add(mt::GameObject& object, std::string name) { object.AddComponent<ScreenName>()->name = std::move(name); }
