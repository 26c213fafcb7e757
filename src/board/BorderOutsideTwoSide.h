#pragma once
// Which side of a cell's border is rounded on both corners (level content only).
enum class BorderOutsideTwoSide { Square = 0, Top = 1, Down = 2, Right = 3, Left = 4 };
