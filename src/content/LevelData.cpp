/*
 * Derives a level's highest id, rule board, per-id model and camera figures from its plain fields.
 * Nothing is cached, so a result follows whatever the fields hold at the call. The holder scale
 * and the farthest corner both start from the camera distance, which in turn comes from the plate
 * size unless the level sets it.
 */
#include "content/LevelData.h"

#include <algorithm>
#include <cmath>
#include <utility>

int LevelData::HighestId() const {
    int highest = 0;
    for (const LevelCell& c : cells)
        if (!c.off) highest = std::max(highest, c.id);
    return highest;
}

const LevelCell* LevelData::CellAt(int row, int col) const {
    for (const LevelCell& c : cells)
        if (c.row == row && c.col == col) return &c;
    return nullptr;
}

LevelBoard LevelData::Board() const {
    LevelBoard board;
    board.rows = rows;
    board.cols = cols;
    board.spacing = spacing;
    board.instant = isInstantGameOver;
    board.cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), LevelBoard::kHole);
    // Places without a cell keep kHole. The index is row-major and unchecked, so the cells must
    // lie inside rows x cols before this runs.
    for (const LevelCell& c : cells) board.cells[static_cast<size_t>(c.row * cols + c.col)] = c.off ? LevelBoard::kOff : c.id;
    return board;
}

std::string LevelData::IdModel(int id) const {
    std::vector<std::pair<std::string, int>> counts;
    for (const LevelCell& c : cells) {
        if (c.off || c.id != id) continue;
        if (c.model.empty()) return {};
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == c.model; });
        if (it == counts.end()) counts.push_back({c.model, 1});
        else ++it->second;
    }
    // max_element returns the first of equal counts, so a tie goes to the model met first: coin,
    // match gives coin; coin, match, match gives match.
    auto best = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return best == counts.end() ? std::string() : best->first;
}

mt::Vector2 LevelData::PlateSize() const {
    return {(static_cast<float>(cols) + 2 * kPlateMargin) * spacing, (static_cast<float>(rows) + 2 * kPlateMargin) * spacing};
}

float LevelData::CameraDistance() const {
    if (cameraDistance > 0) return cameraDistance;
    const float width = PlateSize().x;
    const float depth = PlateSize().y;
    // heightWidth holds the height in x and the width in y: 1920 and 1080 give 0.5625, a portrait
    // screen.
    const float aspect = heightWidth.y / heightWidth.x;
    const float halfV = fieldOfView * 0.5f * mt::kDeg2Rad;
    const float halfH = std::atan(std::tan(halfV) * aspect);
    return std::max(width * 0.5f / std::tan(halfH), depth * 0.5f / std::tan(halfV));
}

float LevelData::HolderScale() const {
    constexpr float kBallSize = 0.8f;       // the ball's diameter at scale 1, in world units
    constexpr float kMostOfCell = 0.54f;    // the largest share of the spacing a ball may take
    constexpr float kGrowthPerCell = 0.1f;  // per cell beyond five across the screen
    constexpr float kLargest = 1.25f;
    const float aspect = heightWidth.y / heightWidth.x;
    const float halfH = std::atan(std::tan(fieldOfView * 0.5f * mt::kDeg2Rad) * aspect);
    const float across = 2.0f * CameraDistance() * std::tan(halfH) / spacing;
    const float grown = 1.0f + kGrowthPerCell * (across - 5.0f);
    // Seven cells across give 1.2. At spacing 2 the share allows 1.35, so kLargest is the cap; at
    // 1.4 it allows only 0.945, and the outer max then keeps the clamp's bounds in order at 1.
    return std::clamp(grown, 1.0f, std::max(1.0f, std::min(kLargest, kMostOfCell * spacing / kBallSize)));
}

float LevelData::FarthestBoardDistance() const {
    // The camera sits at -forward * distance, tilted down about x, looking at the board centre.
    const float d = CameraDistance();
    const float t = cameraTilt * mt::kDeg2Rad;
    const float height = d * std::sin(t), back = d * std::cos(t);
    const float halfWidth = static_cast<float>(cols) * spacing * 0.5f;
    const float halfDepth = static_cast<float>(rows) * spacing * 0.5f;
    const float farZ = halfDepth + back;  // the far edge, seen from behind the near one
    return std::sqrt(halfWidth * halfWidth + height * height + farZ * farZ);
}
