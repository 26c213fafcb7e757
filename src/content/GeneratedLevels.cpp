/*
 * Turns a puzzle from the generator into level file text, and that text into LevelData. The two
 * text methods make the board and choose its look, and Text writes them out. Daily and Endless
 * call those and parse the result, so a failure to generate or to read comes back through the same
 * error string.
 */
#include "content/GeneratedLevels.h"

#include "content/Chapters.h"
#include "content/LevelFile.h"
#include "puzzle/DailyPuzzle.h"
#include "puzzle/LevelWriter.h"

namespace {

std::string Text(const GeneratedLevel& level, const LevelTarget& target, int chapter, int order, std::string name,
                 std::string comment) {
    LevelFileOptions options;
    options.name = std::move(name);
    options.comment = std::move(comment);
    options.dice = target.dice;
    options.largeNumbers = target.largeNumbers;
    // Asks for models up to the highest id on the board, so the chapter's list covers each id in
    // use.
    options.models = Chapters::Models(chapter, order, level.board.HighestId());
    return LevelWriter::LevelJson(level.board, options);
}

bool Read(const std::string& text, const std::string& name, LevelData& out, std::string& error) {
    return LevelFile::Parse(text, name, out, error);
}

}  // namespace

bool GeneratedLevels::DailyText(const CalendarDate& day, std::string& text, std::string& error) {
    GeneratedLevel level;
    if (!DailyPuzzle::Make(day, level, error)) return false;
    // Make hands back the level alone, so the plan is fetched again for the look and the chapter.
    const DailyPlan plan = DailyPuzzle::PlanFor(day);
    text = Text(level, plan.target, plan.chapter, plan.order, "daily-" + day.Text(),
                "The daily puzzle of " + day.Text() + ".");
    return true;
}

bool GeneratedLevels::EndlessText(const EndlessState& state, std::string& text, std::string& error) {
    GeneratedLevel level;
    if (!EndlessRun::Make(state, level, error)) return false;
    // Numbers start at 1 and the chapters repeat: level 1 uses chapter 0, and so does level kCount
    // + 1.
    const int chapter = (state.number - 1) % Chapters::kCount;
    text = Text(level, EndlessRun::TargetFor(state), chapter, state.number % 2, "endless-" + std::to_string(state.number),
                "Endless level " + std::to_string(state.number) + ".");
    return true;
}

bool GeneratedLevels::Daily(const CalendarDate& day, LevelData& out, std::string& error) {
    std::string text;
    // The && stops at the first failure, so no unfinished text is parsed and error keeps the
    // message of the step that failed.
    return DailyText(day, text, error) && Read(text, "daily-" + day.Text(), out, error);
}

bool GeneratedLevels::Endless(const EndlessState& state, LevelData& out, std::string& error) {
    std::string text;
    return EndlessText(state, text, error) && Read(text, "endless-" + std::to_string(state.number), out, error);
}
