/*
 * Keeps one board in memory with its origin, and callbacks for each origin, for a scene builder
 * that takes no level of its own. Open must fill the slot before it asks for the scene, because
 * the builder reads the slot when it runs. The "next" callback is taken at Open and the result
 * callback at each build.
 */
#include "content/CustomLevel.h"

#include <array>
#include <utility>

#include "board/GameManager.h"
#include "content/CustomLevelResults.h"
#include "content/LevelScene.h"
#include "platform/core/GameObject.h"
#include "level/LevelController.h"
#include "platform/core/SceneManager.h"

namespace {

constexpr size_t kOrigins = 4;

// Both arrays are indexed by Origin, so a new origin needs kOrigins raised and a name added in
// Name.
struct Slot {
    LevelData level;
    CustomLevel::Origin origin = CustomLevel::Origin::Code;
    std::array<std::function<void()>, kOrigins> next;
    std::array<std::function<void(CustomLevel::Result)>, kOrigins> results;
};

Slot& TheSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

void CustomLevel::Register(mt::SceneManager& scenes) {
    scenes.RegisterBuilder(kSceneName, [](mt::Scene& scene) {
        LevelScene::Build(scene, TheSlot().level);
        // The component gets its own copy, so a later SetResults reaches only scenes built after
        // it. An origin without a callback gets no component.
        const std::function<void(Result)>& results = TheSlot().results[static_cast<size_t>(TheSlot().origin)];
        if (results) mt::GameObject::Create("CustomLevelResults", &scene)->AddComponent<CustomLevelResults>()->results = results;
    });
}

void CustomLevel::Open(LevelData level, Origin origin, std::string title) {
    Slot& slot = TheSlot();
    slot.level = std::move(level);
    slot.origin = origin;
    // A new board: no earlier failure brings the skip button.
    GameManager::ResetFailFlagForNewRun();
    // A copy is moved onwards, so the slot keeps its callback for the next Open of the same
    // origin.
    std::function<void()> next = slot.next[static_cast<size_t>(origin)];
    if (!next) next = [] { LevelController::Instance().OpenMap(); };
    LevelController::Instance().OpenCustom(kSceneName, std::move(next), std::move(title));
}

void CustomLevel::SetResults(Origin origin, std::function<void(Result)> results) {
    TheSlot().results[static_cast<size_t>(origin)] = std::move(results);
}

// Origin and callbacks stay as they were, and a scene already built is not touched.
void CustomLevel::Replace(LevelData level) { TheSlot().level = std::move(level); }

void CustomLevel::SetNext(Origin origin, std::function<void()> next) { TheSlot().next[static_cast<size_t>(origin)] = std::move(next); }

const LevelData& CustomLevel::Level() { return TheSlot().level; }

CustomLevel::Origin CustomLevel::CurrentOrigin() { return TheSlot().origin; }

const char* CustomLevel::Name(Origin origin) {
    // Must follow the order of the Origin enum.
    static const char* const kNames[kOrigins] = {"daily", "endless", "code", "editor"};
    return kNames[static_cast<size_t>(origin)];
}

void CustomLevel::Forget() { TheSlot() = Slot{}; }
