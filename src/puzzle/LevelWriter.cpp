#include "puzzle/LevelWriter.h"

#include <nlohmann/json.hpp>
#include <sstream>

const std::vector<std::string>& LevelWriter::StockColors() {
    static const std::vector<std::string> colors = {"#ff7381", "#e68422", "#e6cf00", "#4c9900", "#67e6cc", "#4db8ff",
                                                    "#1d5ebf", "#c773ff", "#992e79", "#bf0000", "#735b22", "#22736b"};
    return colors;
}

namespace {

std::string Cells(const LevelBoard& board, const std::vector<int>& cells) {
    std::string out = "[";
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) out += ", ";
        out += "[" + std::to_string(board.Row(cells[i])) + ", " + std::to_string(board.Col(cells[i])) + "]";
    }
    return out + "]";
}

std::string Quoted(const std::string& s) { return nlohmann::json(s).dump(); }

}  // namespace

std::string LevelWriter::LevelJson(const LevelBoard& board, const LevelFileOptions& o) {
    std::ostringstream out;
    const int ids = board.HighestId();
    out << "{\n  \"name\": " << Quoted(o.name) << ",\n  \"comment\": " << Quoted(o.comment) << ",\n  \"board\": [\n";
    const auto rows = board.RowTexts();
    for (size_t r = 0; r < rows.size(); ++r) out << "    " << Quoted(rows[r]) << (r + 1 < rows.size() ? ",\n" : "\n");
    out << "  ],\n";
    if (board.spacing != 2.0f) out << "  \"spacing\": " << board.spacing << ",\n";
    out << "  \"style\": \"" << (o.dice ? "dice" : "ball") << "\",\n";
    out << "  \"numbers\": \"" << (o.largeNumbers ? "large" : "small") << "\",\n";
    out << "  \"isInstantGameOver\": " << (board.instant ? "true" : "false") << ",\n";
    // However long a path, its merge ends soon after the lift.
    out << "  \"merge\": {\"maxDuration\": " << kMaxMergeDuration << "},\n";
    // Big boards are seen through a narrower lens from higher up, so the far rows' cells stay
    // about as large as the near ones' and a fingertip wide on a phone.
    if (std::max(board.rows, board.cols) >= kBigBoard)
        out << "  \"camera\": {\"fieldOfView\": " << kBigBoardFieldOfView << ", \"tilt\": " << kBigBoardTilt << "},\n";
    // The whole stock list when it covers the ids (the game rotates within the list given).
    out << "  \"colors\": [";
    const auto& stock = StockColors();
    const size_t count = std::max(stock.size(), static_cast<size_t>(ids));
    for (size_t i = 0; i < count; ++i) out << (i ? ", " : "") << Quoted(stock[i % stock.size()]);
    out << "],\n";
    if (!o.models.empty()) {
        out << "  \"models\": {";
        for (int id = 1; id <= ids; ++id)
            out << (id > 1 ? ", " : "") << "\"" << id << "\": " << Quoted(o.models[static_cast<size_t>(id - 1) % o.models.size()]);
        out << "},\n";
    }
    // The reference cells: the first two cells of the top row that exist.
    std::vector<int> refs;
    for (size_t i = 0; i < board.cells.size() && refs.size() < 2; ++i)
        if (board.cells[i] != LevelBoard::kHole) refs.push_back(static_cast<int>(i));
    if (refs.size() == 2)
        out << "  \"first\": [" << board.Row(refs[0]) << ", " << board.Col(refs[0]) << "],\n  \"second\": ["
            << board.Row(refs[1]) << ", " << board.Col(refs[1]) << "]";
    if (!o.hands.empty() || !o.wrongHand.empty() || !o.words.empty() || !o.card.empty()) {
        out << ",\n  \"tutorial\": {";
        const char* comma = "";
        if (!o.hands.empty()) {
            out << "\n    \"hands\": [\n";
            for (size_t h = 0; h < o.hands.size(); ++h)
                out << "      " << Cells(board, o.hands[h]) << (h + 1 < o.hands.size() ? ",\n" : "\n");
            out << "    ]";
            comma = ",";
        }
        if (!o.wrongHand.empty()) {
            out << comma << "\n    \"wrongHand\": " << Cells(board, o.wrongHand);
            comma = ",";
        }
        if (!o.words.empty()) {
            out << comma << "\n    \"words\": " << Quoted(o.words);
            comma = ",";
        }
        if (!o.card.empty()) out << comma << "\n    \"card\": " << Quoted(o.card);
        out << "\n  }";
    }
    out << "\n}\n";
    return out.str();
}

std::string LevelWriter::SimScript(const LevelBoard& board, const std::vector<std::vector<int>>& drawings,
                                   float secondsPerStep) {
    std::ostringstream out;
    out << "{\"wait\": 1.5}\n";
    for (const auto& d : drawings) {
        // Every step, side or corner, a straight slide from centre to centre, as a finger draws.
        out << "{\"drag\": " << Cells(board, d) << "}\n";
        out << "{\"release\": true}\n";
        // The balls slide one step per cell; the merged cell then shakes and takes its colour.
        out << "{\"wait\": " << secondsPerStep * static_cast<float>(d.size()) + 0.5f << "}\n";
    }
    out << "{\"dump\": true}\n";
    return out.str();
}
