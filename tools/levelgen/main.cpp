// level-gen: makes, rates and proves levels. See docs/levels.md.
//   level-gen make --rows 4 --cols 4 --ids 5 [target options] [--seed N] [--tries T] [--rating R]
//                  [--name N] [--comment C] [--models A,B,..] [--out FILE] [--script FILE]
//                  [--words TEXT] [--card NAME]   the first hand's words, the teaching card
//   level-gen make --board "1 1 2/3 2 2" [--hands "0,0 0,1;0,1 0,2"] ...   a board drawn by hand
//   level-gen rate FILE...        one table row per level: size, ids, features, rating
//   level-gen script FILE         a sim script that wins the level
//   level-gen batch [--from 1] [--to 1000]   the generator's figures over many seeds
//   level-gen sheet --game BIN --out PNG FILE...   a contact sheet of the levels' starts
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "LevelBatch.h"
#include "content/LevelFile.h"
#include "platform/app/CommandLine.h"
#include "platform/core/CappedJson.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelSolver.h"
#include "puzzle/LevelWriter.h"

namespace {

// Returns the exit code 2, so a caller can report and leave in one statement. Code 1 is kept for
// work that was asked for properly but failed.
int Usage(const std::string& problem) {
    std::cerr << "level-gen: " << problem << "\n(level-gen --help lists the commands, level-gen COMMAND --help its options)\n";
    return 2;
}

// False only when the file cannot be opened; an empty file gives true and an empty text. Binary
// mode keeps the bytes as they are on disk.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Replaces a file that is already there. The result is the stream's state after the write, so a
// path that cannot be opened gives false.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// A whole number option from 0 to 1000000; an option not given keeps its default.
bool Int(const std::string& option, const std::string& text, int& out, std::string& error) {
    if (text.empty()) return true;
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // Anything left after the digits is refused, as in "12x". A number too big for long comes back
    // from strtol as its largest value and fails the upper limit, so the cast to int below cannot
    // overflow.
    if (*end || n < 0 || n > 1000000) {
        error = option + " needs a whole number from 0 to 1000000, not " + mt::CappedJson::Quote(text);
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

// Builds the features cell of a table row, such as "2 off, 1 hole, dice". Cell kinds and the dead
// end rule come from the board; style, numbers and tutorial are read from the level's JSON, where
// a missing style or numbers key counts as the plain kind.
std::string Features(const LevelBoard& board, const nlohmann::json& doc) {
    std::vector<std::string> f;
    int off = 0, holes = 0;
    for (int c : board.cells) {
        off += c == LevelBoard::kOff;
        holes += c == LevelBoard::kHole;
    }
    if (board.Diagonal()) f.push_back("diagonals");
    if (off) f.push_back(std::to_string(off) + " off");
    if (holes) f.push_back(std::to_string(holes) + (holes == 1 ? " hole" : " holes"));
    if (doc.value("style", "ball") == "dice") f.push_back("dice");
    if (doc.value("numbers", "small") == "large") f.push_back("large numbers");
    if (!board.instant) f.push_back("dead end plays on");
    if (doc.contains("tutorial")) f.push_back("hands");
    std::string out;
    for (const auto& s : f) out += (out.empty() ? "" : ", ") + s;
    // A dash keeps the table cell from being blank when the level has no special features.
    return out.empty() ? "-" : out;
}

// Whole numbers below a million are written out; from there on two digits and an exponent keep the
// column narrow, so 1500000 becomes 1.5e+06.
std::string Number(double v) {
    char buffer[32];
    if (v >= 1e6)
        std::snprintf(buffer, sizeof buffer, "%.2g", v);
    else
        std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
}

// One table row, whose ten columns must stay in the order of kHeader. The first paths are shown as
// winning out of all: 3 winning and 5 losing print as 3/8. The careful chance is a fraction, so
// 0.25 prints as 25%, and a negative trap depth prints as a dash.
std::string RatingRow(const std::string& label, const LevelBoard& board, const LevelRating& r, const std::string& features) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "| %s | %d×%d | %d | %d | %s | %.2f | %.0f%% | %s/%s | %s | %s |", label.c_str(),
                  board.rows, board.cols, r.ids, r.cells, features.c_str(), r.rating, r.carefulChance * 100,
                  Number(r.firstWinning).c_str(), Number(r.firstWinning + r.firstLosing).c_str(),
                  Number(r.winningOrders).c_str(), r.trapDepth < 0 ? "-" : std::to_string(r.trapDepth).c_str());
    return buffer;
}

const char* kHeader =
    "| level | size | ids | cells | features | rating | careful win | winning first paths | winning orders | trap |\n"
    "|---|---|---|---|---|---|---|---|---|---|";

// A board given as rows ("1 1 2/3 2 2") with its tutorial hands ("r,c r,c;r,c ..."): rated, and
// its line is the hands followed by the solver's line from where they leave the board.
bool FromRows(const std::string& rows, const std::string& hands, const LevelTarget& t, GeneratedLevel& level,
              LevelFileOptions& options, std::string& error) {
    // The rows are wrapped in a level document and go through the level file's own parser, so a
    // drawn board is held to the same rules as a board read from a file.
    nlohmann::json doc;
    doc["board"] = nlohmann::json::array();
    std::stringstream list(rows);
    for (std::string row; std::getline(list, row, '/');) doc["board"].push_back(row);
    // Without the flag no spacing is written, and the parser's default holds.
    if (t.diagonal) doc["spacing"] = LevelBoard::kDiagonalSpacing;
    doc["isInstantGameOver"] = t.instant;
    if (!LevelFile::ParseBoard(doc.dump(), "--board", level.board, error)) return false;
    LevelSolver solver(level.board);
    if (!solver.Analyse(error)) return false;
    // Hands are split at ';' and their cells at blanks. With no hands given the loop does not run,
    // and the line is the solver's alone.
    std::stringstream paths(hands);
    for (std::string path; std::getline(paths, path, ';');) {
        std::stringstream cells(path);
        options.hands.emplace_back();
        for (std::string cell; cells >> cell;) {
            int r = -1, c = -1;
            // Checked before the index is worked out, because a column past the edge would
            // otherwise become a cell of the next row: on 4 columns "0,4" would turn into index 4,
            // which is cell 1,0.
            if (std::sscanf(cell.c_str(), "%d,%d", &r, &c) != 2 || r < 0 || c < 0 || r >= level.board.rows ||
                c >= level.board.cols) {
                error = "--hands: " + mt::CappedJson::Quote(cell) + " is not a cell of the board";
                return false;
            }
            // Cells are numbered row by row: on a board of 4 columns, "1,2" is 1 * 4 + 2 = 6.
            options.hands.back().push_back(r * level.board.cols + c);
        }
    }
    // Replay plays the hands under the rules and leaves in id and merged the state they end in.
    // WinningLine and CanWinFrom below both start from that state.
    int id = 1, merged = -1;
    if (!solver.Replay(options.hands, id, merged, error)) return false;
    level.line = options.hands;
    for (const auto& p : solver.WinningLine(id, merged)) level.line.push_back(p);
    level.rating = solver.Rating();
    // A winnable board is not enough, since the hands may themselves lead into a dead end. The
    // level is already filled in by now, so a caller must not use it after false.
    if (!level.rating.winnable || !solver.CanWinFrom(id, merged)) {
        error = "--board: cannot be won along its hands";
        return false;
    }
    return true;
}

// make: its options as given, numbers as text until checked.
struct MakeArgs {
    // An empty text means the option was not given, which lets Make keep the target's own default
    // for it.
    std::string rows, cols, ids, minGroup, maxGroup, off, holes, seed, tries, rating;
    bool diagonal = false, dice = false, large = false, nonInstant = false;
    std::string name, comment, words, card, out, script, board, hands, models;

    // Ties each option to a member of this object, which Parse fills in later. The object must
    // therefore stay alive and in place until parsing is done.
    void Declare(mt::CommandLine& c) {
        c.Option("--rows", "N", "rows of the board", rows);
        c.Option("--cols", "N", "columns of the board", cols);
        c.Option("--ids", "N", "how many numbers to join", ids);
        c.Option("--min-group", "N", "fewest cells of a number", minGroup);
        c.Option("--max-group", "N", "most cells of a number", maxGroup);
        c.Option("--off", "N", "cells in the scene that take no part", off);
        c.Option("--holes", "N", "places with no cell", holes);
        c.Flag("--diagonal", "a tight board on which diagonal cells touch", diagonal);
        c.Flag("--dice", "dice instead of balls", dice);
        c.Flag("--large", "large numbers (merged values)", large);
        c.Flag("--non-instant", "a dead end plays on instead of failing at once", nonInstant);
        c.Option("--seed", "N", "the generator's seed (default 1)", seed);
        c.Option("--tries", "N", "boards to make from the seed, keeping the one rated nearest (default 1)", tries);
        c.Option("--rating", "R", "the rating to aim at", rating);
        c.Option("--board", "ROWS", "a board drawn by hand, rows split by '/': \"1 1 2/3 2 2\"", board);
        c.Option("--hands", "PATHS", "its tutorial hands: \"r,c r,c;r,c ...\"", hands);
        c.Option("--name", "NAME", "the level's name", name);
        c.Option("--comment", "TEXT", "the level file's comment", comment);
        c.Option("--words", "TEXT", "the first hand's words", words);
        c.Option("--card", "NAME", "the teaching card the level opens with", card);
        c.Option("--models", "A,B,...", "the prefab of each id, in order", models);
        c.Option("--out", "FILE", "where the level goes (default: standard output)", out);
        c.Option("--script", "FILE", "also write a sim script that wins it", script);
    }
};

// Checks the options, gets a level from the generator or from the drawn board, then writes the
// level, the script if asked for, and its table row. A bad option or a file that cannot be written
// ends with 2, a level that cannot be made with 1.
int Make(const MakeArgs& m) {
    LevelTarget t;
    int seed = 1, tries = 1;
    double rating = -1;
    LevelFileOptions options;
    std::string error;
    if (!Int("--rows", m.rows, t.rows, error) || !Int("--cols", m.cols, t.cols, error) || !Int("--ids", m.ids, t.ids, error) ||
        !Int("--min-group", m.minGroup, t.minGroup, error) || !Int("--max-group", m.maxGroup, t.maxGroup, error) ||
        !Int("--off", m.off, t.offCells, error) || !Int("--holes", m.holes, t.holes, error) ||
        !Int("--seed", m.seed, seed, error) || !Int("--tries", m.tries, tries, error))
        return Usage(error);
    // With no --rating the value stays -1 and is handed to the generator like that.
    if (!m.rating.empty()) rating = std::atof(m.rating.c_str());
    t.diagonal = m.diagonal;
    // Dice and large numbers are set twice: the target steers the making and the options decide
    // what the level file says.
    t.dice = options.dice = m.dice;
    t.largeNumbers = options.largeNumbers = m.large;
    // The flag names the exception, so it is turned round here: with no flag a dead end fails at
    // once.
    t.instant = !m.nonInstant;
    options.name = m.name;
    options.comment = m.comment;
    options.words = m.words;
    options.card = m.card;
    // Names keep their order, since each one's place in the list ties it to an id.
    std::stringstream list(m.models);
    for (std::string name; std::getline(list, name, ',');) options.models.push_back(name);
    GeneratedLevel level;
    // A drawn board uses only the diagonal and instant settings of the target. Its size and ids
    // come from the rows, and the seed, tries and rating play no part.
    if (m.board.empty()) {
        if (!LevelGenerator::GenerateNear(static_cast<uint64_t>(seed), t, tries, rating, level, error)) {
            std::cerr << "level-gen: " << error << "\n";
            return 1;
        }
    } else if (!FromRows(m.board, m.hands, t, level, options, error)) {
        std::cerr << "level-gen: " << error << "\n";
        return 1;
    }
    const std::string text = LevelWriter::LevelJson(level.board, options);
    if (m.out.empty()) std::cout << text;
    else if (!WriteFile(m.out, text)) return Usage(m.out + ": cannot be written");
    // The script plays the level's stored line, which for a drawn board begins with its tutorial
    // hands.
    if (!m.script.empty() && !WriteFile(m.script, LevelWriter::SimScript(level.board, level.line)))
        return Usage(m.script + ": cannot be written");
    // The row goes to stderr because the level itself may be on stdout, which can then be sent
    // straight into a file. Features are read back from the text just made, so the row tells what
    // the level file really holds.
    std::cerr << RatingRow(options.name.empty() ? "-" : options.name, level.board, level.rating,
                           Features(level.board, nlohmann::json::parse(text)))
              << "\n";
    return 0;
}

// Serves both the rate and the script command. A file that fails is reported and passed over, so
// the good ones still give their output, but the exit code is 1 if any failed.
int Rate(const std::vector<std::string>& files, bool script) {
    if (files.empty()) return Usage("name at least one level file");
    // Left out for scripts, whose output has to be nothing but script lines.
    if (!script) std::cout << kHeader << "\n";
    int status = 0;
    for (const std::string& path : files) {
        std::string text, error;
        LevelBoard board;
        if (!ReadFile(path, text)) {
            std::cerr << path << ": cannot be read\n";
            status = 1;
            continue;
        }
        if (!LevelFile::ParseBoard(text, path, board, error)) {
            std::cerr << error << "\n";
            status = 1;
            continue;
        }
        LevelSolver solver(board);
        // The rating is read only after Analyse has succeeded. An empty error then means that the
        // board was analysed and found to have no winning line.
        if (!solver.Analyse(error) || !solver.Rating().winnable) {
            std::cerr << path << ": " << (error.empty() ? "cannot be won" : error) << "\n";
            status = 1;
            continue;
        }
        if (script) {
            // Several files give their scripts one after the other on the same output.
            std::cout << LevelWriter::SimScript(board, solver.WinningLine());
            continue;
        }
        // The text is parsed a second time for what the board does not carry, such as the name and
        // the style. The path stands in for a missing name.
        const nlohmann::json doc = nlohmann::json::parse(text);
        std::cout << RatingRow(doc.value("name", path), board, solver.Rating(), Features(board, doc)) << "\n";
    }
    return status;
}

// Makes every seed from the first to the last, both included, and prints the summary. The first
// seed that fails ends the run with its message and no summary. When from is greater than to,
// nothing is made and the summary says "no levels".
int Batch(const std::string& fromText, const std::string& toText) {
    int from = 1, to = 1000;
    std::string error;
    if (!Int("--from", fromText, from, error) || !Int("--to", toText, to, error)) return Usage(error);
    // A steady clock is not moved by changes to the system time. The time covers making, solving
    // and replaying, and Summary divides it by the number of levels.
    const auto start = std::chrono::steady_clock::now();
    LevelBatch batch;
    for (int seed = from; seed <= to; ++seed)
        if (!batch.Add(static_cast<uint64_t>(seed), error)) {
            std::cerr << "level-gen: seed " << seed << ": " << error << "\n";
            return 1;
        }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << batch.Summary(seconds);
    return batch.AllWinnable() ? 0 : 1;
}

int Sheet(const std::string& game, const std::string& out, const std::vector<std::string>& files) {
    std::string error;
    // The parser accepts the command without these, so they are checked here, before the game is
    // started.
    if (game.empty() || out.empty() || files.empty()) return Usage("sheet needs --game BIN, --out PNG and level files");
    if (!ContactSheet::Make(game, files, out, error)) {
        std::cerr << "level-gen: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

// Declares the commands with the variables they fill, parses once, then runs the one that was
// chosen. Those variables live here in main, so they outlast the parsing and are still there for
// the command.
int main(int argc, char** argv) {
    mt::CommandLine line("level-gen", "Makes, rates and proves levels (docs/levels.md).");
    MakeArgs make;
    mt::CommandLine& makeCommand = line.Command("make", "make a level: generated to a target, or drawn by hand with --board");
    make.Declare(makeCommand);
    std::vector<std::string> rateFiles, scriptFiles, sheetFiles;
    mt::CommandLine& rate = line.Command("rate", "one table row per level: size, ids, features, rating");
    rate.Words("files", "level files", rateFiles);
    mt::CommandLine& script = line.Command("script", "a sim script that wins each level");
    script.Words("files", "level files", scriptFiles);
    std::string from, to;
    mt::CommandLine& batch = line.Command("batch", "the generator's figures over many seeds");
    batch.Option("--from", "SEED", "the first seed (default 1)", from);
    batch.Option("--to", "SEED", "the last seed (default 1000)", to);
    std::string game, out;
    mt::CommandLine& sheet = line.Command("sheet", "a contact sheet of the levels' starts, drawn by the game");
    sheet.Option("--game", "BIN", "the merge-trail program that draws them", game);
    sheet.Option("--out", "PNG", "the picture to write", out);
    sheet.Words("files", "level files", sheetFiles);

    std::string error;
    // Leaves out the program's name. The test on argc keeps the count from going below zero when
    // the argument list is empty.
    if (!line.Parse(std::span<char* const>(argv + 1, static_cast<size_t>(argc > 0 ? argc - 1 : 0)), error)) return Usage(error);
    // Comes before the commands, so that asking one of them for help prints it and ends with 0
    // instead of failing on missing files or options.
    if (line.HelpAsked()) {
        std::cout << line.Help();
        return 0;
    }
    if (makeCommand.Chosen()) return Make(make);
    if (rate.Chosen()) return Rate(rateFiles, false);
    // The same function as for rate; true makes it print winning scripts in place of table rows.
    if (script.Chosen()) return Rate(scriptFiles, true);
    if (batch.Chosen()) return Batch(from, to);
    if (sheet.Chosen()) return Sheet(game, out, sheetFiles);
    return Usage("name a command: make, rate, script, batch or sheet");
}
