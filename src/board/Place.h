#pragma once
// Marks the two reference cells of a board.
enum class Place { None = 0, First = 1, Second = 2 };
