// The level file: its one reader and its writer.
//
// In this file:
//   Reader                 one pass over a parsed document, a method a part: the board and its
//                          rows, spacing, style, colours, models (by id and by cell), the
//                          reference cells, merge, camera and the pointer's reach, the tutorial,
//                          and last the groups' rules
//   Parse, Load            text or a file into a LevelData, through the capped reader
//   the writer's spellings colours, hand paths and reals as Write prints them
//   teaching cards         the names a level's "card" takes (the level code keeps their order)
//   Write                  a LevelData as a level file, defaults left out
//   LoadBoard, ParseBoard  only the puzzle's board, for the puzzle library and level-gen
#include "content/LevelFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/GameManager.h"
#include "content/Palette.h"
#include "platform/core/CappedJson.h"
#include "platform/core/JsonFields.h"
#include "puzzle/LevelBoard.h"

using mt::CappedJson;
using nlohmann::json;

namespace {

// One pass over a parsed document; the first problem found becomes the message.
class Reader : public mt::JsonFields {
public:
    // The level is held by reference and filled as the reading goes, so it must outlive the
    // reader. It must also start out fresh, because cells and colours are appended to what is
    // already there.
    Reader(std::string_view fileName, LevelData& out) : JsonFields(fileName), _out(out) {}

    // The chain stops at the first part that fails, and its order matters. Board comes first
    // because colours, models, references and hand paths all need the cells, the column count or
    // the index it builds. Reach follows Camera because it measures with the final spacing and
    // camera values.
    bool Read(const json& doc) {
        if (!doc.is_object()) return Fail("", "the file must hold one JSON object");
        // Every key a level may hold has to be in this list as well as in the method that reads
        // it. "name" and "comment" are accepted but not stored, so Write does not give them back.
        return Keys(doc, "", {"name", "comment", "board", "spacing", "style", "numbers", "isInstantGameOver", "colors",
                              "customColors", "models", "cellModels", "modelScenes", "first", "second", "merge", "camera",
                              "tutorial"}) &&
               Board(doc) && Style(doc) && StockOrOwnColors(doc) &&
               Colors(doc, "customColors", _out.customColors, false) && Models(doc) && Reference(doc, "first") &&
               Reference(doc, "second") && Merge(doc) && Camera(doc) && Reach() && Tutorial(doc) && Groups();
    }

private:
    // Reads a two-way setting into a flag: the text a gives false, b gives true, and anything else
    // is an error. A missing key leaves isB as it was, which keeps the default of LevelData.
    bool Choice(const json& obj, const char* key, const char* a, const char* b, bool& isB) {
        if (!obj.contains(key)) return true;
        const json& v = obj[key];
        if (v.is_string() && v.get<std::string>() == a) {
            isB = false;
            return true;
        }
        if (v.is_string() && v.get<std::string>() == b) {
            isB = true;
            return true;
        }
        return Fail(key, std::string("must be \"") + a + "\" or \"" + b + "\"");
    }

    bool Board(const json& doc) {
        if (!doc.contains("board")) return Fail("board", "missing (an array of rows)");
        const json& rows = doc["board"];
        if (!rows.is_array() || rows.empty()) return Fail("board", "must be a non-empty array of rows");
        // Checked before a row is read, so an oversized board is refused without building its
        // cells.
        if (rows.size() > static_cast<size_t>(LevelFile::kMaxRows))
            return Fail("board", "has " + std::to_string(rows.size()) + " rows, at most " +
                                     std::to_string(LevelFile::kMaxRows) + " are allowed");
        _out.rows = static_cast<int>(rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            if (!Row(rows[r], static_cast<int>(r))) return false;
        // A board of nothing but "." stops here. One that holds only "x" does have cells and gets
        // past this test; Groups refuses it later.
        if (_out.cells.empty()) return Fail("board", "holds no cell");
        // The index can only be built now, when row 0 has set the column count and all rows are
        // known to match it. With 3 columns the cell at row 1, column 2 gets slot 1 * 3 + 2 = 5.
        // Slots left at -1 are the "." places. No cell may be added after this, since the entries
        // are positions in _out.cells.
        _index.assign(static_cast<size_t>(_out.rows * _out.cols), -1);
        for (size_t i = 0; i < _out.cells.size(); ++i)
            _index[static_cast<size_t>(_out.cells[i].row * _out.cols + _out.cells[i].col)] = static_cast<int>(i);
        // The 0 to 1000 range is only a coarse bound; Spacing then applies the real limits. It
        // runs even when the key is missing, so the default spacing has to meet them too.
        return OptNumber(doc, "spacing", "", 0, 1000, _out.spacing) && Spacing();
    }

    // Splits the text at white space, so several spaces in a row count as one. Row 0 decides the
    // width: after "1 1 2" sets 3 columns, a later "1 2" fails with 2 cells against 3. The cells
    // are stored before the width is compared, so a failed row leaves its cells behind in the
    // level.
    bool Row(const json& row, int r) {
        const std::string field = "board[" + std::to_string(r) + "]";
        if (!row.is_string()) return Fail(field, "must be a text of cells separated by spaces");
        std::istringstream tokens(row.get_ref<const std::string&>());
        std::string token;
        int c = 0;
        for (; tokens >> token; ++c) {
            // Tested before the token is used: exactly kMaxColumns cells pass, and the first one
            // beyond them ends the reading.
            if (c == LevelFile::kMaxColumns)
                return Fail(field, "has more than " + std::to_string(LevelFile::kMaxColumns) + " cells, the most a row may hold");
            if (!Token(token, r, c, field)) return false;
        }
        if (r == 0) _out.cols = c;
        // Comes before the width comparison so that a blank row is reported as empty and not as a
        // mismatch. For row 0 it is the only check that can catch this, as its width has just been
        // set to 0.
        if (c == 0) return Fail(field, "is empty");
        if (c != _out.cols)
            return Fail(field, "has " + std::to_string(c) + " cells, board[0] has " + std::to_string(_out.cols));
        return true;
    }

    // A "." stores nothing, yet it still takes up a column because Row counts every token. An "x"
    // does become a cell, marked off and without an id of its own, so later references to it by
    // row and column succeed.
    bool Token(const std::string& token, int r, int c, const std::string& field) {
        if (token == ".") return true;
        LevelCell cell;
        cell.row = r;
        cell.col = c;
        if (token == "x") {
            cell.off = true;
        } else {
            // The number must use up the whole token, so "12a" is refused although it starts with
            // a number, and so is "+5", as from_chars takes no plus sign. A number too large for
            // an int comes back as an error code and is refused as well.
            auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), cell.id);
            if (ec != std::errc() || end != token.data() + token.size() || cell.id < 1 || cell.id > 999)
                return Fail(field, CappedJson::Quote(token) + " is not a cell: use an id from 1 to 999, \".\" or \"x\"");
        }
        _out.cells.push_back(cell);
        return true;
    }

    bool Spacing() {
        // Side neighbours must be within the threshold and cells two apart must not be.
        const float t = LevelBoard::kNeighbourThreshold;
        // The accepted range runs from half the threshold, included, up to the threshold,
        // excluded. If the threshold were 1.2, a spacing of 0.6 would pass, as cells two apart are
        // then exactly 1.2 away, while 1.2 itself would fail.
        if (_out.spacing >= t || _out.spacing * 2 < t) {
            // The limits named are ones that are taken: rounded inwards at the digits shown.
            const double lowest = std::ceil(t / 2 * 1e5) / 1e5, highest = std::floor(t * 1e5) / 1e5;
            return Fail("spacing", "must be from " + Format(static_cast<float>(lowest)) + " to " +
                                       Format(static_cast<float>(highest)) +
                                       " so that side neighbours, and only they, are within reach");
        }
        return true;
    }

    bool Style(const json& doc) {
        return Choice(doc, "style", "ball", "dice", _out.dice) &&
               Choice(doc, "numbers", "small", "large", _out.largeNumbers) &&
               OptBool(doc, "isInstantGameOver", "", _out.isInstantGameOver) &&
               OptBool(doc, "modelScenes", "", _out.modelScenes);
    }

    // A level that names no colours takes the game's stock list.
    bool StockOrOwnColors(const json& doc) {
        // Naming the key is what counts, not its content: an empty "colors" array does not fall
        // back to the stock list but fails for having too few colours.
        if (doc.contains("colors")) return Colors(doc, "colors", _out.colors, true);
        for (unsigned rgb : Palette::StockColours) _out.colors.push_back(Palette::FromRgb(rgb));
        const size_t ids = static_cast<size_t>(_out.HighestId());
        if (ids > _out.colors.size())
            return Fail("colors", "missing, and the stock list has " + std::to_string(_out.colors.size()) + " colours for " +
                                      std::to_string(ids) + " ids");
        return true;
    }

    // Reads a colour list and checks that it reaches the highest id on the board, which is why
    // Board must have run. Three colours for ids up to 5 fail; surplus colours are kept. For an
    // optional list, a missing key and an empty array both mean that the level has none.
    bool Colors(const json& doc, const char* key, std::vector<mt::Color>& out, bool required) {
        if (!doc.contains(key)) return required ? Fail(key, "missing (one colour per id, \"#rrggbb\")") : true;
        const json& list = doc[key];
        if (!list.is_array()) return Fail(key, "must be an array of \"#rrggbb\" colours");
        for (size_t i = 0; i < list.size(); ++i) {
            mt::Color color;
            if (!list[i].is_string() || !ParseHexColor(list[i].get_ref<const std::string&>(), color))
                return Fail(std::string(key) + "[" + std::to_string(i) + "]", "must be \"#rrggbb\" or \"#rrggbbaa\"");
            out.push_back(color);
        }
        const size_t ids = static_cast<size_t>(_out.HighestId());
        if ((required || !out.empty()) && out.size() < ids)
            return Fail(key, std::to_string(out.size()) + " colours for " + std::to_string(ids) + " ids");
        return true;
    }

    // The order gives the single cell the last word: ModelsById sets whole groups first, then
    // ModelsByCell overwrites the cells it names.
    bool Models(const json& doc) {
        if (doc.contains("models") && !ModelsById(doc["models"])) return false;
        if (doc.contains("cellModels") && !ModelsByCell(doc["cellModels"])) return false;
        return true;
    }

    bool ModelsById(const json& models) {
        if (!models.is_object()) return Fail("models", "must map ids to model names");
        for (const auto& [key, value] : models.items()) {
            const std::string field = "models." + CappedJson::Key(key);
            int id = 0;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
            // There is no upper limit on the id here. An id that no cell carries matches nothing
            // in the loop below and changes nothing.
            if (ec != std::errc() || end != key.data() + key.size() || id < 1) return Fail(field, "key must be an id");
            if (!value.is_string()) return Fail(field, "must be a model name");
            if (!ModelName(value, field)) return false;
            // The level keeps no table of models by id; the name is copied into each cell of the
            // group that is on. Write has to work the groups' names out again from the cells.
            for (LevelCell& c : _out.cells)
                if (!c.off && c.id == id) c.model = value.get<std::string>();
        }
        return true;
    }

    // Each entry names its cell by position, so it can also give a model to an "x" cell, which
    // ModelsById skips. If two entries name the same cell, the later one wins.
    bool ModelsByCell(const json& list) {
        if (!list.is_array()) return Fail("cellModels", "must be an array of {\"cell\": [row, col], \"model\": name}");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string field = "cellModels[" + std::to_string(i) + "]";
            const json& e = list[i];
            if (!e.is_object() || !e.contains("model") || !e["model"].is_string())
                return Fail(field, "must be {\"cell\": [row, col], \"model\": name}");
            if (!ModelName(e["model"], field + ".model")) return false;
            LevelCell* cell = nullptr;
            if (!CellRef(e, "cell", field + ".cell", cell)) return false;
            cell->model = e["model"].get<std::string>();
        }
        return true;
    }

    // A model name also names its prefab file, so it stays a plain name.
    bool ModelName(const json& v, const std::string& field) {
        // The caller must have made sure that v is a text, because get_ref throws on any other
        // type.
        const std::string& name = v.get_ref<const std::string&>();
        bool plain = !name.empty() && name.size() <= 64;
        // The ranges are spelled out so that the answer does not depend on the locale. Dots and
        // slashes are refused, so a name cannot carry a file extension or a directory.
        for (const char c : name)
            plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                              c == '-');
        if (!plain)
            return Fail(field, CappedJson::Quote(name) + " is not a model name (1 to 64 letters, digits, '_' or '-')");
        return true;
    }

    bool CellRef(const json& obj, const char* key, const std::string& field, LevelCell*& out) {
        if (!obj.contains(key)) return Fail(field, "missing");
        return CellRef(obj[key], field, out);
    }

    // Turns [row, col] into a pointer to the level's own cell. The pointer stays valid only while
    // _out.cells does not grow, which holds once Board is done. Cells that are off are found too;
    // only a "." place has no cell to point to.
    bool CellRef(const json& v, const std::string& field, LevelCell*& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
            return Fail(field, "must be [row, col]");
        int64_t r = 0, c = 0;
        // Both numbers must be inside the board before they are combined. With 3 columns, [0, 4]
        // would otherwise land on slot 4, which belongs to row 1, column 1.
        if (!CappedJson::Integer(v[0], 0, _out.rows - 1, r) || !CappedJson::Integer(v[1], 0, _out.cols - 1, c))
            return Fail(field, "[" + v[0].dump() + ", " + v[1].dump() + "] is outside the board (" +
                                   std::to_string(_out.rows) + " rows, " + std::to_string(_out.cols) + " columns)");
        const int index = _index[static_cast<size_t>(r * _out.cols + c)];
        out = index < 0 ? nullptr : &_out.cells[static_cast<size_t>(index)];
        if (!out) return Fail(field, "[" + std::to_string(r) + ", " + std::to_string(c) + "] is not a cell of the board");
        return true;
    }

    // The key is both the field to look up and the choice of where to store it: "first" fills the
    // first pair, any other key the second. Without the key the pair keeps its defaults, and Write
    // takes a negative row as not set.
    bool Reference(const json& doc, const char* key) {
        if (!doc.contains(key)) return true;
        LevelCell* cell = nullptr;
        if (!CellRef(doc, key, key, cell)) return false;
        const bool first = std::string_view(key) == "first";
        (first ? _out.firstRow : _out.secondRow) = cell->row;
        (first ? _out.firstCol : _out.secondCol) = cell->col;
        return true;
    }

    bool Merge(const json& doc) {
        if (!doc.contains("merge")) return true;
        const json& m = doc["merge"];
        if (!m.is_object()) return Fail("merge", "must be an object");
        // These are the spellings of the file format, and they differ from the fields they fill:
        // "strength" goes to shakeStrength and "shakeVibtro" to shakeVibrato. Write uses the same
        // spellings. Changing one only here would make the reader refuse files that Write makes.
        if (!Keys(m, "merge", {"durationOfEachBallTween", "durationShake", "strength", "shakeVibtro", "maxDuration"})) return false;
        return OptNumber(m, "durationOfEachBallTween", "merge", 0.01f, 10, _out.durationOfEachBallTween) &&
               OptNumber(m, "durationShake", "merge", 0, 10, _out.durationShake) &&
               OptNumber(m, "strength", "merge", 0, 10, _out.shakeStrength) &&
               OptInteger(m, "shakeVibtro", "merge", 0, 100, _out.shakeVibrato) &&
               OptNumber(m, "maxDuration", "merge", 0.1f, 60, _out.maxMergeDuration);
    }

    bool Camera(const json& doc) {
        if (!doc.contains("camera")) return true;
        const json& c = doc["camera"];
        if (!c.is_object()) return Fail("camera", "must be an object");
        if (!Keys(c, "camera", {"fieldOfView", "tilt", "distance", "heightWidth", "fit"})) return false;
        if (c.contains("heightWidth")) {
            const json& hw = c["heightWidth"];
            double h = 0, w = 0;
            if (!hw.is_array() || hw.size() != 2 || !CappedJson::Real(hw[0], 1, 100000, h) ||
                !CappedJson::Real(hw[1], 1, 100000, w))
                return Fail("camera.heightWidth", "must be [height, width] of the reference screen, each from 1 to 100000");
            // The pair is stored as height in x and width in y, the reverse of the usual x for
            // width. Write prints it in the same order.
            _out.heightWidth = {static_cast<float>(h), static_cast<float>(w)};
        }
        // A distance of 0 is allowed and does not put the camera on the board: Reach treats only a
        // value above 0 as set by the level, and otherwise reports the distance that fits the
        // board.
        return OptNumber(c, "fieldOfView", "camera", 10, 120, _out.fieldOfView) &&
               OptNumber(c, "tilt", "camera", 30, 90, _out.cameraTilt) &&
               OptNumber(c, "distance", "camera", 0, 500, _out.cameraDistance) &&
               OptBool(c, "fit", "camera", _out.fitCamera);
    }

    // The pointer's ray must reach the whole board, or the line's free end stops following.
    bool Reach() {
        // Runs for every level, with or without a "camera" key, since the board's size and spacing
        // alone can push a corner too far away.
        const float reach = GameManager::kPointerReach;
        const float farthest = _out.FarthestBoardDistance();
        if (std::isfinite(farthest) && farthest <= reach) return true;
        const std::string where = "puts the board's far corner " + Format(farthest) + " units from the camera, past the " +
                                  Format(reach) + " the pointer reaches";
        // The message blames what the level's maker can change. A distance set by the level is
        // named directly; one worked out to fit the board is not in the file, so the advice is
        // about columns, spacing and field of view.
        if (_out.cameraDistance > 0) return Fail("camera.distance", Format(_out.cameraDistance) + " " + where);
        return Fail("camera", "the distance that fits this board (" + Format(_out.CameraDistance()) + ") " + where +
                                  ": use fewer columns, a smaller spacing or a wider fieldOfView");
    }

    bool Tutorial(const json& doc) {
        if (!doc.contains("tutorial")) return true;
        const json& t = doc["tutorial"];
        if (!t.is_object()) return Fail("tutorial", "must be an object");
        if (!Keys(t, "tutorial", {"hands", "wrongHand", "wrongHand1", "onlyOneHand", "words", "card"})) return false;
        if (t.contains("words")) {
            const json& w = t["words"];
            // The length is counted in bytes, not letters: an accented letter takes two or more in
            // UTF-8, so such a text reaches the limit sooner.
            if (!w.is_string() || w.get_ref<const std::string&>().empty() || w.get_ref<const std::string&>().size() > LevelFile::kMaxWords)
                return Fail("tutorial.words", "must be a text of 1 to " + std::to_string(LevelFile::kMaxWords) + " bytes");
            // The bytes must be looked at as unsigned. Where char is signed, the bytes of
            // non-ASCII letters are negative, would count as below 0x20 and would be refused. Line
            // breaks and tabs are below 0x20 and do fail.
            for (const unsigned char c : w.get_ref<const std::string&>())
                if (c < 0x20) return Fail("tutorial.words", "must be one line of printable text");
            _out.words = w.get<std::string>();
        }
        if (t.contains("card")) {
            const json& c = t["card"];
            if (!c.is_string() || !LevelFile::IsCardName(c.get_ref<const std::string&>()))
                return Fail("tutorial.card", "must be one of " + LevelFile::CardNames());
            _out.card = c.get<std::string>();
        }
        if (t.contains("hands")) {
            const json& hands = t["hands"];
            if (!hands.is_array()) return Fail("tutorial.hands", "must be an array of paths");
            // Sized beforehand so that each path is read straight into its place. An empty array
            // is accepted and leaves the level without hands.
            _out.hands.resize(hands.size());
            for (size_t i = 0; i < hands.size(); ++i)
                if (!HandPath(hands[i], "tutorial.hands[" + std::to_string(i) + "]", _out.hands[i])) return false;
        }
        return (!t.contains("wrongHand") || HandPath(t["wrongHand"], "tutorial.wrongHand", _out.wrongHand)) &&
               (!t.contains("wrongHand1") || HandPath(t["wrongHand1"], "tutorial.wrongHand1", _out.wrongHand1)) &&
               OptBool(t, "onlyOneHand", "tutorial", _out.onlyOneHand);
    }

    // A non-empty array of [row, col] board cells.
    bool HandPath(const json& v, const std::string& field, LevelHandPath& out) {
        // An empty path is refused because an empty LevelHandPath stands for no path at all, which
        // is how Write decides what to leave out. Only the cells' existence is checked: a path may
        // repeat cells, jump between distant ones or cross cells that are off.
        if (!v.is_array() || v.empty()) return Fail(field, "must be a non-empty array of [row, col] cells");
        out.clear();
        for (size_t i = 0; i < v.size(); ++i) {
            LevelCell* cell = nullptr;
            if (!CellRef(v[i], field + "[" + std::to_string(i) + "]", cell)) return false;
            out.push_back({cell->row, cell->col});
        }
        return true;
    }

    // Ids must run from 1 without gaps, and group 1 needs two cells to make a first path.
    bool Groups() {
        const int highest = _out.HighestId();
        if (highest == 0) return Fail("board", "holds no cell that is on");
        // One counter per id, with slot 0 unused so that an id is its own index. For a board with
        // the ids 1, 1 and 3 the highest is 3, counts[2] stays 0 and id 2 is reported missing.
        // Cells that are off do not count towards a group.
        std::vector<int> counts(static_cast<size_t>(highest) + 1, 0);
        for (const LevelCell& c : _out.cells)
            if (!c.off) ++counts[static_cast<size_t>(c.id)];
        for (int id = 1; id <= highest; ++id)
            if (counts[static_cast<size_t>(id)] == 0)
                return Fail("board", "id " + std::to_string(id) + " is missing (ids must run from 1 to " +
                                         std::to_string(highest) + " without gaps)");
        if (counts[1] < 2) return Fail("board", "id 1 needs at least two cells");
        return true;
    }

    LevelData& _out;
    std::vector<int> _index;  // row * cols + col -> entry of _out.cells, -1 for no cell
};

}  // namespace

// Resets the level first, so nothing of an earlier one is mixed in. After a failure it holds
// whatever was read up to the problem and must not be used as a level. The error text comes from
// the JSON parser for bad syntax, and from the reader for bad content.
bool LevelFile::Parse(std::string_view text, std::string_view fileName, LevelData& out, std::string& error) {
    out = LevelData{};
    out.file = std::string(fileName);
    json doc;
    if (!CappedJson::Parse(text, fileName, {kMaxBytes, kMaxDepth}, doc, error)) return false;
    Reader reader(fileName, out);
    if (reader.Read(doc)) return true;
    error = reader.error();
    return false;
}

// Resets the level here as well, so that a file that can't be read leaves an empty level that
// still carries its path.
bool LevelFile::Load(const std::string& path, LevelData& out, std::string& error) {
    out = LevelData{};
    out.file = path;
    std::string text;
    if (!CappedJson::ReadFile(path, kMaxBytes, text, error)) return false;
    return Parse(text, path, out, error);
}

namespace {

// Alpha is written only when it is below 1, which keeps opaque colours at six digits. Clamping
// keeps each part within two digits: 0.5 becomes 127.5, rounds to 128 and prints as "80".
std::string HexColor(const mt::Color& c) {
    const float parts[4] = {c.r, c.g, c.b, c.a};
    const int count = c.a < 1.0f ? 4 : 3;
    std::string out = "#";
    for (int i = 0; i < count; ++i) {
        static const char* const kDigits = "0123456789abcdef";
        const int v = static_cast<int>(std::lround(std::clamp(parts[i], 0.0f, 1.0f) * 255.0f));
        out += kDigits[v >> 4];
        out += kDigits[v & 15];
    }
    return out;
}

std::string Place(int row, int col) { return "[" + std::to_string(row) + ", " + std::to_string(col) + "]"; }

std::string Path(const LevelHandPath& path) {
    std::string out = "[";
    for (size_t i = 0; i < path.size(); ++i) out += (i ? ", " : "") + Place(path[i].row, path[i].col);
    return out + "]";
}

// The shortest of a few precisions that reads back as the same float.
std::string Real(float f) {
    std::string text;
    // Six digits keep common values short: 0.1 prints as "0.1", where nine would give 0.100000001.
    // One third does not survive six digits and is printed as 0.333333343. Nine digits are enough
    // for any finite float.
    for (int digits : {6, 9}) {
        std::ostringstream s;
        s.precision(digits);
        s << f;
        text = s.str();
        if (std::strtof(text.c_str(), nullptr) == f) break;
    }
    return text;
}

// Starts with a comma, so it can only follow a member already written.
void ColorList(std::ostringstream& out, const char* key, const std::vector<mt::Color>& colors) {
    out << ",\n  \"" << key << "\": [";
    for (size_t i = 0; i < colors.size(); ++i) out << (i ? ", " : "") << '"' << HexColor(colors[i]) << '"';
    out << "]";
}

}  // namespace

// Compares the colours as they would be printed, so differences too small to change a hex digit do
// not count. When this is true Write leaves "colors" out, and StockOrOwnColors fills the same list
// in again on reading.
bool LevelFile::IsStockColors(const std::vector<mt::Color>& colors) {
    if (colors.size() != Palette::StockColours.size()) return false;
    for (size_t i = 0; i < colors.size(); ++i)
        if (HexColor(colors[i]) != HexColor(Palette::FromRgb(Palette::StockColours[i]))) return false;
    return true;
}

namespace {
// The position in this list is the number that CardIndex returns and CardName takes. Inserting or
// moving a name changes the numbers of those after it, so code that relies on the order is
// affected.
const char* const kCards[] = {"diagonals", "holes", "dice", "large-numbers", "dead-ends"};
}

bool LevelFile::IsCardName(std::string_view name) { return CardIndex(name) >= 0; }

// Compares the text exactly, including case, and gives -1 for an unknown name, which IsCardName
// relies on.
int LevelFile::CardIndex(std::string_view name) {
    const auto it = std::find(std::begin(kCards), std::end(kCards), name);
    return it == std::end(kCards) ? -1 : static_cast<int>(it - std::begin(kCards));
}

int LevelFile::CardCount() { return static_cast<int>(std::size(kCards)); }

// An index out of range, such as the -1 of CardIndex, gives an empty name, which Write takes as no
// card.
std::string LevelFile::CardName(int index) {
    return index >= 0 && index < CardCount() ? kCards[index] : std::string();
}

std::string LevelFile::CardNames() {
    std::string out;
    for (const char* c : kCards) out += std::string(out.empty() ? "" : ", ") + "\"" + c + "\"";
    return out;
}

// Prints the keys that Reader accepts, so a new field needs a change in both. The board always
// comes first, which lets every later member begin with its own comma. Nothing is checked here: a
// level with a gap in its ids is written all the same, and Parse then refuses it.
std::string LevelFile::Write(const LevelData& level) {
    const LevelData defaults;
    std::ostringstream out;
    out << "{\n  \"board\": [\n";
    for (int r = 0; r < level.rows; ++r) {
        out << "    \"";
        for (int c = 0; c < level.cols; ++c) {
            const LevelCell* cell = level.CellAt(r, c);
            out << (c ? " " : "") << (!cell ? "." : cell->off ? "x" : std::to_string(cell->id));
        }
        out << (r + 1 < level.rows ? "\",\n" : "\"\n");
    }
    out << "  ]";
    if (level.spacing != defaults.spacing) out << ",\n  \"spacing\": " << Real(level.spacing);
    out << ",\n  \"style\": \"" << (level.dice ? "dice" : "ball") << "\"";
    out << ",\n  \"numbers\": \"" << (level.largeNumbers ? "large" : "small") << "\"";
    out << ",\n  \"isInstantGameOver\": " << (level.isInstantGameOver ? "true" : "false");
    // Written only when false, so the level reads back unchanged only as long as LevelData starts
    // with modelScenes set to true.
    if (!level.modelScenes) out << ",\n  \"modelScenes\": false";
    if (!IsStockColors(level.colors)) ColorList(out, "colors", level.colors);
    if (!level.customColors.empty()) ColorList(out, "customColors", level.customColors);

    // Indexed by id, with slot 0 unused. These names go into "models", and the loop over the cells
    // below compares against them.
    std::vector<std::string> idModels(static_cast<size_t>(level.HighestId()) + 1);
    std::string models;
    for (int id = 1; id <= level.HighestId(); ++id) {
        idModels[static_cast<size_t>(id)] = level.IdModel(id);
        if (idModels[static_cast<size_t>(id)].empty()) continue;
        models += (models.empty() ? "" : ", ") + ("\"" + std::to_string(id) + "\": \"") + idModels[static_cast<size_t>(id)] + "\"";
    }
    if (!models.empty()) out << ",\n  \"models\": {" << models << "}";
    std::string cellModels;
    for (const LevelCell& c : level.cells) {
        // An off cell belongs to no group, so it is compared with an empty name and any model it
        // has is listed. The temporary string lives as long as the reference bound to it.
        const std::string& byId = c.off ? std::string() : idModels[static_cast<size_t>(c.id)];
        // Only exceptions are listed. If id 2 stands for "a" and one of its cells has "b", that
        // cell gets an entry, and on reading it overwrites the "a" that ModelsById put there.
        if (c.model.empty() || c.model == byId) continue;
        cellModels += (cellModels.empty() ? "\n    " : ",\n    ") + ("{\"cell\": " + Place(c.row, c.col)) +
                      ", \"model\": \"" + c.model + "\"}";
    }
    if (!cellModels.empty()) out << ",\n  \"cellModels\": [" << cellModels << "\n  ]";
    if (level.firstRow >= 0) out << ",\n  \"first\": " << Place(level.firstRow, level.firstCol);
    if (level.secondRow >= 0) out << ",\n  \"second\": " << Place(level.secondRow, level.secondCol);

    std::string merge;
    auto mergeField = [&](const char* key, const std::string& value) {
        merge += (merge.empty() ? "\"" : ", \"") + std::string(key) + "\": " + value;
    };
    // Exact comparison of floats is right here, since a field that was never set holds the very
    // same value as the fresh LevelData.
    if (level.durationOfEachBallTween != defaults.durationOfEachBallTween)
        mergeField("durationOfEachBallTween", Real(level.durationOfEachBallTween));
    if (level.durationShake != defaults.durationShake) mergeField("durationShake", Real(level.durationShake));
    if (level.shakeStrength != defaults.shakeStrength) mergeField("strength", Real(level.shakeStrength));
    if (level.shakeVibrato != defaults.shakeVibrato) mergeField("shakeVibtro", std::to_string(level.shakeVibrato));
    if (level.maxMergeDuration != defaults.maxMergeDuration) mergeField("maxDuration", Real(level.maxMergeDuration));
    if (!merge.empty()) out << ",\n  \"merge\": {" << merge << "}";
    // Unlike "merge", which lists only the fields that differ, one changed camera value writes the
    // whole object, defaults included.
    if (level.fieldOfView != defaults.fieldOfView || level.cameraTilt != defaults.cameraTilt ||
        level.cameraDistance != defaults.cameraDistance || level.heightWidth.x != defaults.heightWidth.x ||
        level.heightWidth.y != defaults.heightWidth.y || level.fitCamera != defaults.fitCamera)
        out << ",\n  \"camera\": {\"fieldOfView\": " << Real(level.fieldOfView) << ", \"tilt\": " << Real(level.cameraTilt)
            << ", \"distance\": " << Real(level.cameraDistance) << ", \"heightWidth\": [" << Real(level.heightWidth.x)
            << ", " << Real(level.heightWidth.y) << "], \"fit\": " << (level.fitCamera ? "true" : "false") << "}";
    if (!level.hands.empty() || !level.wrongHand.empty() || !level.wrongHand1.empty() || level.onlyOneHand ||
        !level.words.empty() || !level.card.empty()) {
        std::string parts;
        if (!level.hands.empty()) {
            parts += "\n    \"hands\": [";
            for (size_t i = 0; i < level.hands.size(); ++i) parts += (i ? ", " : "") + Path(level.hands[i]);
            parts += "]";
        }
        // The comma depends on whether a part came before, as any of them may be missing. The
        // std::string is needed because two plain character pointers cannot be added.
        if (!level.wrongHand.empty()) parts += std::string(parts.empty() ? "" : ",") + "\n    \"wrongHand\": " + Path(level.wrongHand);
        if (!level.wrongHand1.empty())
            parts += std::string(parts.empty() ? "" : ",") + "\n    \"wrongHand1\": " + Path(level.wrongHand1);
        if (level.onlyOneHand) parts += std::string(parts.empty() ? "" : ",") + "\n    \"onlyOneHand\": true";
        // The words are free text, so the JSON library adds the quotes and escapes what needs it.
        // It throws if the text is not valid UTF-8. The card is printed as it is, which suits the
        // plain names of kCards.
        if (!level.words.empty())
            parts += std::string(parts.empty() ? "" : ",") + "\n    \"words\": " + nlohmann::json(level.words).dump();
        if (!level.card.empty()) parts += std::string(parts.empty() ? "" : ",") + "\n    \"card\": \"" + level.card + "\"";
        out << ",\n  \"tutorial\": {" << parts << "\n  }";
    }
    out << "\n}\n";
    return out.str();
}

// The whole level is read and checked, so a fault in its colours or camera also makes this fail.
// The board is assigned only on success; on failure out keeps what it held.
bool LevelFile::LoadBoard(const std::string& path, LevelBoard& out, std::string& error) {
    LevelData level;
    if (!Load(path, level, error)) return false;
    out = level.Board();
    return true;
}

// Does the same for text already in memory; fileName is then only the name given to the level and
// its error messages, and no file is opened.
bool LevelFile::ParseBoard(std::string_view text, std::string_view fileName, LevelBoard& out, std::string& error) {
    LevelData level;
    if (!Parse(text, fileName, level, error)) return false;
    out = level.Board();
    return true;
}
