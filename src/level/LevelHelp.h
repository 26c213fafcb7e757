#pragma once
// How much help the current attempt at a level had: hints, undos and failures since the level
// was opened from the map, by "next", or as a new board. A restart keeps the count (a failure
// then a restart is still one failure); the win's stars are read from it. In memory only.
class LevelHelp {
public:
    static LevelHelp& Instance();

    int Count() const { return _count; }
    void Add() { ++_count; }
    void Reset() { _count = 0; }

private:
    LevelHelp() = default;
    int _count = 0;
};
