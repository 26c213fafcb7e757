#pragma once
// Which outer corner of a cell's border is rounded (level content only).
enum class BorderOutside { Square = 0, TopLeftCircle = 1, TopRightCircle = 2, BottomLeftCircle = 3, BottomRightCircle = 4 };
