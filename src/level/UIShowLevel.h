#pragma once
// The level label of a level scene. As the scene is made it tells LevelController that a level
// opened, then writes "Level {n}" into the in-game label and the win screen's label.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UIShowLevel : public mt::Component {
public:
    void Awake() override;

    mt::Ref<mt::ui::Text> _textOfLevel;
    mt::Ref<mt::ui::Text> _textOfLevelSuccess;
};
