#include "puzzle/LevelBoard.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/CappedJson.h"

int LevelBoard::HighestId() const {
    int highest = 0;
    for (int id : cells) highest = std::max(highest, id);
    return highest;
}

bool LevelBoard::Diagonal() const { return spacing * std::sqrt(2.0f) < kNeighbourThreshold; }

std::vector<std::vector<int>> LevelBoard::Neighbours() const {
    std::vector<std::vector<int>> out(cells.size());
    for (int a = 0; a < static_cast<int>(cells.size()); ++a) {
        if (cells[static_cast<size_t>(a)] <= 0) continue;
        for (int b = 0; b < static_cast<int>(cells.size()); ++b) {
            if (a == b || cells[static_cast<size_t>(b)] <= 0) continue;
            const float dr = static_cast<float>(Row(a) - Row(b)) * spacing;
            const float dc = static_cast<float>(Col(a) - Col(b)) * spacing;
            if (std::sqrt(dr * dr + dc * dc) < kNeighbourThreshold) out[static_cast<size_t>(a)].push_back(b);
        }
    }
    return out;
}

std::vector<std::string> LevelBoard::RowTexts() const {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < cols; ++c) {
            if (c) row += ' ';
            const int id = At(r, c);
            row += id == kHole ? "." : id == kOff ? "x" : std::to_string(id);
        }
        out.push_back(row);
    }
    return out;
}

bool LevelBoard::FromJson(std::string_view text, std::string_view fileName, LevelBoard& out, std::string& error) {
    out = LevelBoard{};
    const std::string file(fileName);
    auto fail = [&](const std::string& field, const std::string& problem) {
        error = file + ": " + field + ": " + problem;
        return false;
    };
    if (text.size() > 1 << 20) return fail("file", "larger than 1 MB");
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("file", "not a JSON object");
    if (!doc.contains("board") || !doc["board"].is_array() || doc["board"].empty())
        return fail("board", "missing or empty");
    const auto& rows = doc["board"];
    if (rows.size() > kMaxSide) return fail("board", "more than " + std::to_string(kMaxSide) + " rows");
    out.rows = static_cast<int>(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string field = "board[" + std::to_string(r) + "]";
        if (!rows[r].is_string()) return fail(field, "must be a text");
        std::istringstream tokens(rows[r].get<std::string>());
        int c = 0;
        for (std::string token; tokens >> token; ++c) {
            int id = 0;
            if (token == ".") {
                id = kHole;
            } else if (token == "x") {
                id = kOff;
            } else {
                auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), id);
                if (ec != std::errc() || end != token.data() + token.size() || id < 1 || id > 999)
                    return fail(field, mt::CappedJson::Quote(token) + " is not a cell");
            }
            out.cells.push_back(id);
        }
        if (r == 0) out.cols = c;
        if (c == 0 || c != out.cols || c > kMaxSide) return fail(field, "has " + std::to_string(c) + " cells");
    }
    if (doc.contains("spacing")) {
        if (!doc["spacing"].is_number()) return fail("spacing", "must be a number");
        out.spacing = doc["spacing"].get<float>();
        if (!(out.spacing * 2 >= kNeighbourThreshold && out.spacing < kNeighbourThreshold))
            return fail("spacing", "out of range");
    }
    if (doc.contains("isInstantGameOver")) {
        if (!doc["isInstantGameOver"].is_boolean()) return fail("isInstantGameOver", "must be true or false");
        out.instant = doc["isInstantGameOver"].get<bool>();
    }
    return true;
}

bool LevelBoard::Load(const std::string& path, LevelBoard& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), path, out, error);
}
