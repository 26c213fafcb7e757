#pragma once
// A stroke drawn while a merge runs: where it began and the cells it entered, in order, kept
// until the merge ends and the rules take it as if it were drawn then. Room is set aside when
// the board is built, so a touch allocates nothing; a stroke longer than that keeps its start.
#include <cstddef>
#include <vector>

class PlaceHolderProperties;

class StrokeDuringMerge {
public:
    // Room for a stroke over a board of that many cells, crossing each about twice.
    void MakeRoomFor(size_t cells) {
        if (_entered.capacity() < 2 * cells) _entered.reserve(4 * cells);
    }

    // A real press starts a new stroke; a finger that slid on starts one only if none has.
    void Press(PlaceHolderProperties* cell, bool isFromMouseOver) {
        if (isFromMouseOver && _start) return;
        Clear();
        _start = cell;
        _startIsHover = isFromMouseOver;
    }
    void Enter(PlaceHolderProperties* cell) {
        if (!_start || cell == (_entered.empty() ? _start : _entered.back())) return;
        if (_entered.size() < _entered.capacity()) _entered.push_back(cell);
    }
    void Clear() {
        _start = nullptr;
        _entered.clear();
    }

    PlaceHolderProperties* Start() const { return _start; }
    bool StartIsHover() const { return _startIsHover; }
    const std::vector<PlaceHolderProperties*>& Entered() const { return _entered; }

private:
    PlaceHolderProperties* _start = nullptr;
    bool _startIsHover = false;
    std::vector<PlaceHolderProperties*> _entered;
};
