#pragma once
// A cell's number kept inside its ball or die: a text wider than three digits ("100K", "1.2K")
// is shown smaller, in proportion, so it never spills past the ball's edge.
#include <string>
#include <string_view>

namespace mt {
class TextMesh;
}

class NumberFit {
public:
    // The share of the full size a text is shown at: 1 up to the width of three digits.
    static float Share(std::string_view text);
    // Shows the text at its share of `fullSize`, which the first call takes from the mesh.
    static void Show(mt::TextMesh* mesh, const std::string& text, float& fullSize);
    // A cell's two number texts (small and large style; they may be one mesh), each fitted.
    static void ShowOnBoth(mt::TextMesh* small, mt::TextMesh* large, const std::string& text, float& smallSize,
                           float& largeSize);
};
