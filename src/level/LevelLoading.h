#pragma once
// The boot scene's loading screen: fixes the frame rate, cycles the loading text every 0.2 s
// and after 1 s opens the level the stored progress points to.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class LevelLoading : public mt::Component {
public:
    void Awake() override;
    void Start() override;
    void LoadAfterSomeTime();

    mt::Ref<mt::ui::Text> _loadingText;

private:
    mt::Routine WaitAndLoadAnimation();
    void SetLoadingText(const char* text);
};
