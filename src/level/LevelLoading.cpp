/*
 * Runs the boot screen on two independent timers: a coroutine animates the label while a delayed
 * call by name hands over to LevelController. Loading goes on even without a label.
 */
#include "level/LevelLoading.h"

#include "level/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void LevelLoading::Awake() {
    // Registered in Awake so that the name exists when Start invokes it.
    RegisterInvokable("LoadAfterSomeTime", [this] { LoadAfterSomeTime(); });
    if (!_loadingText) mt::Log::Error("LevelLoading on '" + gameObject().name() + "' has no loading text");
}

void LevelLoading::Start() {
    mt::Time::SetTargetFrameRate(60);
    StartCoroutine(WaitAndLoadAnimation());
    Invoke("LoadAfterSomeTime", 1.0f);
}

void LevelLoading::LoadAfterSomeTime() { LevelController::Instance().Init(); }

mt::Routine LevelLoading::WaitAndLoadAnimation() {
    // Four steps of 0.2 s make a 0.8 s round, so the 1 s before loading shows one full round.
    for (;;) {
        SetLoadingText("LOADING...");
        co_await mt::WaitForSeconds(0.2f);
        SetLoadingText("LOADING..");
        co_await mt::WaitForSeconds(0.2f);
        SetLoadingText("LOADING.");
        co_await mt::WaitForSeconds(0.2f);
        SetLoadingText("LOADING..");
        co_await mt::WaitForSeconds(0.2f);
    }
}

void LevelLoading::SetLoadingText(const char* text) {
    if (mt::ui::Text* label = _loadingText.Get()) label->text = text;
}
