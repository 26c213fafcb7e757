#pragma once
// What a generated level should look like.
struct LevelTarget {
    int rows = 4;
    int cols = 4;  // up to 7 × 7
    int ids = 4;
    int minGroup = 1;  // fewest cells of one id on the board (id 1 has at least two)
    int maxGroup = 6;  // most cells of one id
    int offCells = 0;  // "x": cells in the scene that take no part
    int holes = 0;     // ".": no cell
    bool diagonal = false;  // a spacing tight enough that diagonal cells touch
    bool dice = false;
    bool largeNumbers = false;
    bool instant = true;  // isInstantGameOver
};
