/*
 * Writes one text, a custom level's title or the level number, into two labels once
 * LevelController has set up the level.
 */
#include "level/UIShowLevel.h"

#include <string>

#include "level/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void UIShowLevel::Awake() {
    LevelController::Instance().InitPerLevel();
    const LevelController& levels = LevelController::Instance();
    // A custom level with an empty title falls back to its number.
    const std::string text = levels.IsCustomLevel() && !levels.CustomTitle().empty()
                                 ? levels.CustomTitle()
                                 : "Level " + std::to_string(levels.GetCurrentLevelNumber());
    // One missing label is logged, yet the other is still filled.
    if (!_textOfLevelSuccess || !_textOfLevel)
        mt::Log::Error("UIShowLevel on '" + gameObject().name() + "' is missing a level label");
    if (mt::ui::Text* label = _textOfLevelSuccess.Get()) label->text = text;
    if (mt::ui::Text* label = _textOfLevel.Get()) label->text = text;
}
