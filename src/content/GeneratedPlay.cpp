#include "content/GeneratedPlay.h"

#include "content/CustomLevel.h"
#include "content/GeneratedLevels.h"
#include "level/DailyProgress.h"
#include "level/EndlessProgress.h"
#include "level/LevelController.h"
#include "level/LevelHelp.h"
#include "level/PlayerProgress.h"
#include "platform/core/Log.h"

namespace {

std::optional<CalendarDate>& Day() {
    static std::optional<CalendarDate> day;
    return day;
}

int EarnedStars() { return PlayerProgress::StarsFor(LevelHelp::Instance().Count()); }

void OpenNextEndless() {
    std::string error;
    if (GeneratedPlay::OpenEndless(error)) return;
    mt::Log::Error(error);
    LevelController::Instance().OpenMap();
}

}  // namespace

bool GeneratedPlay::OpenDaily(const CalendarDate& day, std::string& error) {
    LevelData level;
    if (!GeneratedLevels::Daily(day, level, error)) return false;
    CustomLevel::SetResults(CustomLevel::Origin::Daily, [day](bool won) {
        if (won && DailyProgress::Playable(day)) DailyProgress::RecordWin(day, EarnedStars());
    });
    Day() = day;
    CustomLevel::Open(std::move(level), CustomLevel::Origin::Daily);
    return true;
}

bool GeneratedPlay::OpenEndless(std::string& error) {
    LevelData level;
    const EndlessState state = EndlessProgress::Load();
    if (!GeneratedLevels::Endless(state, level, error)) return false;
    CustomLevel::SetResults(CustomLevel::Origin::Endless, [](bool won) {
        if (won) {
            EndlessProgress::RecordWin();
            return;
        }
        const uint64_t seed = EndlessProgress::Load().seed;
        const EndlessState after = EndlessProgress::RecordLoss();
        if (after.seed == seed) return;  // one loss: the same board again
        LevelData easier;
        std::string error;
        if (GeneratedLevels::Endless(after, easier, error)) CustomLevel::Replace(std::move(easier));
        else mt::Log::Error(error);
    });
    CustomLevel::SetNext(CustomLevel::Origin::Endless, OpenNextEndless);
    Day().reset();
    CustomLevel::Open(std::move(level), CustomLevel::Origin::Endless);
    return true;
}

std::optional<CalendarDate> GeneratedPlay::OpenDay() {
    return CustomLevel::CurrentOrigin() == CustomLevel::Origin::Daily ? Day() : std::nullopt;
}
