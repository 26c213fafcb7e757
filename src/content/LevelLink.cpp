/*
 * Decodes a shared level code and hands the level to CustomLevel, or shows the decoder's error.
 */
#include "content/LevelLink.h"

#include "content/CustomLevel.h"
#include "content/LevelCode.h"
#include "platform/device/Sharing.h"

bool LevelLink::Open(std::string_view code) {
    LevelData level;
    std::string error;
    // Fills a local level, so a failed decode never reaches CustomLevel.
    if (!LevelCode::Decode(code, level, error)) {
        mt::Sharing::ShowNotice("This level link cannot be opened: " + error);
        return false;
    }
    CustomLevel::Open(std::move(level), CustomLevel::Origin::Code, "Shared level");
    return true;
}
