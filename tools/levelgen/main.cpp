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
#include "platform/core/CappedJson.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelSolver.h"
#include "puzzle/LevelWriter.h"

namespace {

int Usage(const std::string& problem) {
    std::cerr << "level-gen: " << problem << "\n"
              << "usage: level-gen make|rate|script|batch|sheet ... (see docs/levels.md)\n";
    return 2;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

struct Args {
    std::vector<std::string> items;
    size_t at = 0;
    bool More() const { return at < items.size(); }
    const std::string& Next() { return items[at++]; }
};

bool Int(Args& a, const std::string& option, int& out, std::string& error) {
    if (!a.More()) {
        error = option + " needs a whole number";
        return false;
    }
    const std::string v = a.Next();
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end || n < 0 || n > 1000000) {
        error = option + " needs a whole number from 0 to 1000000, not " + mt::CappedJson::Quote(v);
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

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
    return out.empty() ? "-" : out;
}

std::string Number(double v) {
    char buffer[32];
    if (v >= 1e6)
        std::snprintf(buffer, sizeof buffer, "%.2g", v);
    else
        std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
}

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
    nlohmann::json doc;
    doc["board"] = nlohmann::json::array();
    std::stringstream list(rows);
    for (std::string row; std::getline(list, row, '/');) doc["board"].push_back(row);
    if (t.diagonal) doc["spacing"] = LevelBoard::kDiagonalSpacing;
    doc["isInstantGameOver"] = t.instant;
    if (!LevelFile::ParseBoard(doc.dump(), "--board", level.board, error)) return false;
    LevelSolver solver(level.board);
    if (!solver.Analyse(error)) return false;
    std::stringstream paths(hands);
    for (std::string path; std::getline(paths, path, ';');) {
        std::stringstream cells(path);
        options.hands.emplace_back();
        for (std::string cell; cells >> cell;) {
            int r = -1, c = -1;
            if (std::sscanf(cell.c_str(), "%d,%d", &r, &c) != 2 || r < 0 || c < 0 || r >= level.board.rows ||
                c >= level.board.cols) {
                error = "--hands: " + mt::CappedJson::Quote(cell) + " is not a cell of the board";
                return false;
            }
            options.hands.back().push_back(r * level.board.cols + c);
        }
    }
    int id = 1, merged = -1;
    if (!solver.Replay(options.hands, id, merged, error)) return false;
    level.line = options.hands;
    for (const auto& p : solver.WinningLine(id, merged)) level.line.push_back(p);
    level.rating = solver.Rating();
    if (!level.rating.winnable || !solver.CanWinFrom(id, merged)) {
        error = "--board: cannot be won along its hands";
        return false;
    }
    return true;
}

int Make(Args& a) {
    LevelTarget t;
    int seed = 1, tries = 1;
    double rating = -1;
    LevelFileOptions options;
    std::string out, script, error, rows, hands;
    while (a.More()) {
        const std::string o = a.Next();
        bool ok = true;
        if (o == "--rows") ok = Int(a, o, t.rows, error);
        else if (o == "--cols") ok = Int(a, o, t.cols, error);
        else if (o == "--ids") ok = Int(a, o, t.ids, error);
        else if (o == "--min-group") ok = Int(a, o, t.minGroup, error);
        else if (o == "--max-group") ok = Int(a, o, t.maxGroup, error);
        else if (o == "--off") ok = Int(a, o, t.offCells, error);
        else if (o == "--holes") ok = Int(a, o, t.holes, error);
        else if (o == "--seed") ok = Int(a, o, seed, error);
        else if (o == "--tries") ok = Int(a, o, tries, error);
        else if (o == "--diagonal") t.diagonal = true;
        else if (o == "--dice") t.dice = options.dice = true;
        else if (o == "--large") t.largeNumbers = options.largeNumbers = true;
        else if (o == "--non-instant") t.instant = false;
        else if (o == "--rating" && a.More()) rating = std::atof(a.Next().c_str());
        else if (o == "--name" && a.More()) options.name = a.Next();
        else if (o == "--comment" && a.More()) options.comment = a.Next();
        else if (o == "--words" && a.More()) options.words = a.Next();
        else if (o == "--card" && a.More()) options.card = a.Next();
        else if (o == "--out" && a.More()) out = a.Next();
        else if (o == "--script" && a.More()) script = a.Next();
        else if (o == "--board" && a.More()) rows = a.Next();
        else if (o == "--hands" && a.More()) hands = a.Next();
        else if (o == "--models" && a.More()) {
            std::stringstream list(a.Next());
            for (std::string m; std::getline(list, m, ',');) options.models.push_back(m);
        } else return Usage("unknown or incomplete option " + o);
        if (!ok) return Usage(error);
    }
    GeneratedLevel level;
    if (rows.empty()) {
        if (!LevelGenerator::GenerateNear(static_cast<uint64_t>(seed), t, tries, rating, level, error)) {
            std::cerr << "level-gen: " << error << "\n";
            return 1;
        }
    } else if (!FromRows(rows, hands, t, level, options, error)) {
        std::cerr << "level-gen: " << error << "\n";
        return 1;
    }
    const std::string text = LevelWriter::LevelJson(level.board, options);
    if (out.empty()) std::cout << text;
    else if (!WriteFile(out, text)) return Usage(out + ": cannot be written");
    if (!script.empty() && !WriteFile(script, LevelWriter::SimScript(level.board, level.line)))
        return Usage(script + ": cannot be written");
    std::cerr << RatingRow(options.name.empty() ? "-" : options.name, level.board, level.rating,
                           Features(level.board, nlohmann::json::parse(text)))
              << "\n";
    return 0;
}

int Rate(Args& a, bool script) {
    if (!a.More()) return Usage("name at least one level file");
    if (!script) std::cout << kHeader << "\n";
    int status = 0;
    while (a.More()) {
        const std::string path = a.Next();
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
        if (!solver.Analyse(error) || !solver.Rating().winnable) {
            std::cerr << path << ": " << (error.empty() ? "cannot be won" : error) << "\n";
            status = 1;
            continue;
        }
        if (script) {
            std::cout << LevelWriter::SimScript(board, solver.WinningLine());
            continue;
        }
        const nlohmann::json doc = nlohmann::json::parse(text);
        std::cout << RatingRow(doc.value("name", path), board, solver.Rating(), Features(board, doc)) << "\n";
    }
    return status;
}

int Batch(Args& a) {
    int from = 1, to = 1000;
    std::string error;
    while (a.More()) {
        const std::string o = a.Next();
        if (!(o == "--from" ? Int(a, o, from, error) : o == "--to" ? Int(a, o, to, error) : (error = "unknown option " + o, false)))
            return Usage(error);
    }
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

int Sheet(Args& a) {
    std::string game, out, error;
    std::vector<std::string> files;
    while (a.More()) {
        const std::string o = a.Next();
        if (o == "--game" && a.More()) game = a.Next();
        else if (o == "--out" && a.More()) out = a.Next();
        else files.push_back(o);
    }
    if (game.empty() || out.empty() || files.empty()) return Usage("sheet needs --game BIN, --out PNG and level files");
    if (!ContactSheet::Make(game, files, out, error)) {
        std::cerr << "level-gen: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) a.items.emplace_back(argv[i]);
    if (!a.More()) return Usage("name a command");
    const std::string command = a.Next();
    if (command == "make") return Make(a);
    if (command == "rate") return Rate(a, false);
    if (command == "script") return Rate(a, true);
    if (command == "batch") return Batch(a);
    if (command == "sheet") return Sheet(a);
    return Usage("unknown command " + command);
}
