/*
 * Shrinks a number's text in proportion once its estimated width exceeds three digits, and writes
 * text and size to the cell's meshes.
 */
#include "board/NumberFit.h"

#include <algorithm>

#include "platform/render/TextMesh.h"

namespace {
// Widths in the game's rounded font, in lines: a digit, a point, the K of thousands.
constexpr float kDigit = 0.6f;
constexpr float kPoint = 0.3f;
constexpr float kLetter = 0.65f;
constexpr float kThreeDigits = 3 * kDigit;
}  // namespace

float NumberFit::Share(std::string_view text) {
    float width = 0;
    for (char c : text) width += c == '.' ? kPoint : (c >= '0' && c <= '9') ? kDigit : kLetter;
    // "1.2K" is 0.6 + 0.3 + 0.6 + 0.65 = 2.15 wide against 1.8, so its share is about 0.84.
    return width <= kThreeDigits ? 1.0f : kThreeDigits / width;
}

void NumberFit::ShowOnBoth(mt::TextMesh* small, mt::TextMesh* large, const std::string& text, float& smallSize,
                           float& largeSize) {
    Show(large, text, largeSize);
    if (small != large) Show(small, text, smallSize);
}

void NumberFit::Show(mt::TextMesh* mesh, const std::string& text, float& fullSize) {
    if (!mesh) return;
    // Read before the size is changed, so later calls scale from the full size and not from a
    // shrunk one.
    if (fullSize <= 0) fullSize = mesh->characterSize;
    mesh->text = text;
    mesh->characterSize = fullSize * Share(text);
}
