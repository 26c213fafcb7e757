#pragma once
// Look of the cells of a level: a ball or a die.
enum class BallType { Ball = 0, Dice = 1 };
