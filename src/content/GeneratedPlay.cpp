/*
 * Opens daily and endless puzzles as custom levels and records how they end. Each open generates
 * the level first, then installs a result handler for its origin, and then hands the level to
 * CustomLevel. The endless handler also keeps a snapshot from before the last loss, so that an
 * undo can restore both progress and board. The map entries work out their text and their level
 * when asked, from stored progress.
 */
#include "content/GeneratedPlay.h"

#include <optional>

#include "content/CustomLevel.h"
#include "content/GeneratedLevels.h"
#include "level/DailyProgress.h"
#include "level/EndlessProgress.h"
#include "level/LevelController.h"
#include "level/LevelHelp.h"
#include "level/PlayerProgress.h"
#include "platform/core/Log.h"
#include "ui/MapScreen.h"

namespace {

// Empty until a daily puzzle is opened, and emptied again when an endless level opens.
std::optional<CalendarDate>& Day() {
    static std::optional<CalendarDate> day;
    return day;
}

// Reads the help count at the moment of the call, so it has to be called as the win is reported.
int EarnedStars() { return PlayerProgress::StarsFor(LevelHelp::Instance().Count()); }

// What the endless run was before its last loss, so that an undo of the losing merge puts it
// back: the stored state, and the board the slot held if the loss replaced it by an easier one.
struct EndlessBeforeLoss {
    EndlessState state;
    std::optional<LevelData> board;
};

EndlessBeforeLoss& BeforeLoss() {
    static EndlessBeforeLoss before;
    return before;
}

// Runs when the player goes on from an endless level; if the next one cannot be made, the map
// opens instead.
void OpenNextEndless() {
    std::string error;
    if (GeneratedPlay::OpenEndless(error)) return;
    mt::Log::Error(error);
    LevelController::Instance().OpenMap();
}

}  // namespace

bool GeneratedPlay::OpenDaily(const CalendarDate& day, std::string& error) {
    LevelData level;
    // Returns before anything is changed, so a failure leaves the current level, its handlers and
    // the day alone.
    if (!GeneratedLevels::Daily(day, level, error)) return false;
    CustomLevel::SetResults(CustomLevel::Origin::Daily, [day](CustomLevel::Result result) {
        // Whether the day may be played is asked at the win, not at the opening, and a win on a
        // day no longer playable is not recorded.
        if (result == CustomLevel::Result::Won && DailyProgress::Playable(day)) DailyProgress::RecordWin(day, EarnedStars());
    });
    Day() = day;
    CustomLevel::Open(std::move(level), CustomLevel::Origin::Daily, "Daily " + day.Short());
    return true;
}

bool GeneratedPlay::OpenEndless(std::string& error) {
    LevelData level;
    const EndlessState state = EndlessProgress::Load();
    if (!GeneratedLevels::Endless(state, level, error)) return false;
    CustomLevel::SetResults(CustomLevel::Origin::Endless, [](CustomLevel::Result result) {
        EndlessBeforeLoss& before = BeforeLoss();
        switch (result) {
            case CustomLevel::Result::Won:
                EndlessProgress::RecordWin();
                return;
            case CustomLevel::Result::LossTakenBack:
                EndlessProgress::Store(before.state);
                if (before.board) CustomLevel::Replace(std::move(*before.board));
                // A moved-from optional still holds a value, so it must be emptied or a later undo
                // would put back a hollow board.
                before.board.reset();
                return;
            case CustomLevel::Result::Lost:
                break;
        }
        // Must come before RecordLoss, which changes the stored state.
        before.state = EndlessProgress::Load();
        // Drops the board of an earlier loss; otherwise undoing a loss that kept its board would
        // bring back an old one.
        before.board.reset();
        const EndlessState after = EndlessProgress::RecordLoss();
        if (after.seed == before.state.seed) return;  // one loss: the same board again
        LevelData easier;
        std::string error;
        if (!GeneratedLevels::Endless(after, easier, error)) {
            mt::Log::Error(error);
            return;
        }
        // Kept before Replace overwrites it. Had the easier level failed to generate, this would
        // stay empty and an undo would restore the state alone.
        before.board = CustomLevel::Level();
        CustomLevel::Replace(std::move(easier));
    });
    CustomLevel::SetNext(CustomLevel::Origin::Endless, OpenNextEndless);
    Day().reset();
    CustomLevel::Open(std::move(level), CustomLevel::Origin::Endless, "Endless " + std::to_string(state.number));
    return true;
}

// Today comes first until it is won, then the latest unwon day before it in the same month. With
// the 10th and 9th won and the 8th not, it gives the 8th. On the 1st the loop does not run, and
// today is offered again.
CalendarDate GeneratedPlay::DayToPlay() {
    const CalendarDate today = DailyProgress::Today();
    if (DailyProgress::Stars(today) == 0) return today;
    for (CalendarDate day = today.Plus(-1); day.month == today.month; day = day.Plus(-1))
        if (DailyProgress::Stars(day) == 0) return day;
    return today;
}

bool GeneratedPlay::EndlessOpen() {
    const LevelController& levels = LevelController::Instance();
    const int last = levels.HighestLevelNumber();
    // Without levels the run stays closed. With 30 levels it opens once level 30 has stars or the
    // current level number is past 30.
    return last > 0 && (PlayerProgress::Stars(last) > 0 || levels.GetCurrentLevelNumber() > last);
}

void GeneratedPlay::AddMapEntries() {
    MapScreen::Entry daily;
    daily.name = "daily";
    daily.title = "Daily puzzle";
    daily.detail = [] {
        const CalendarDate today = DailyProgress::Today();
        const std::string streak =
            "Streak " + std::to_string(DailyProgress::Streak()) + " - best " + std::to_string(DailyProgress::BestStreak());
        if (DailyProgress::Stars(today) == 0) return streak;
        const CalendarDate next = DayToPlay();
        // Today is already won at this point, so getting today back means no earlier day of the
        // month is left to win.
        if (next == today) return "Won! " + streak;
        int missed = 0;
        // The same walk as in DayToPlay, but counting to the start of the month: with the 8th and
        // 5th unwon it gives 2.
        for (CalendarDate day = today.Plus(-1); day.month == today.month; day = day.Plus(-1))
            missed += DailyProgress::Stars(day) == 0 ? 1 : 0;
        return "Won! Missed days: " + std::to_string(missed);
    };
    daily.open = [] {
        std::string error;
        // The day is chosen at the press, so the entry stays right after a win or past midnight.
        if (!OpenDaily(DayToPlay(), error)) mt::Log::Error(error);
    };
    MapScreen::SetEntry(std::move(daily));

    MapScreen::Entry endless;
    endless.name = "endless";
    endless.title = "Endless";
    endless.detail = [] { return "Level " + std::to_string(EndlessProgress::Load().number); };
    endless.open = [] {
        std::string error;
        if (!OpenEndless(error)) mt::Log::Error(error);
    };
    endless.shown = EndlessOpen;
    MapScreen::SetEntry(std::move(endless));
}

std::optional<CalendarDate> GeneratedPlay::OpenDay() {
    // The origin is checked because the stored day outlives the daily level; it would still be set
    // while another kind of level is open.
    return CustomLevel::CurrentOrigin() == CustomLevel::Origin::Daily ? Day() : std::nullopt;
}
