#pragma once
// Shape of a cell's border piece (level content only).
enum class BorderType { Square = 0, Round1side = 1, Round2side = 2 };
