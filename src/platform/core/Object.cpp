/*
 * Gives each live Object an entry in one static table, so that a slot and generation pair can be
 * checked later without touching the object itself. Construction takes a freed slot or appends
 * one; destruction empties the slot and raises its generation.
 */
#include "platform/core/Object.h"

namespace mt {
namespace {

struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is never used, so a default Ref reads as none.
struct SlotTable {
    // The 1 is a count here: one default entry, which fills slot 0.
    std::vector<SlotEntry> entries{1};
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    SlotTable& t = Table();
    if (!t.freeSlots.empty()) {
        _slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        _slot = static_cast<uint32_t>(t.entries.size());
        t.entries.emplace_back();
    }
    t.entries[_slot].object = this;
    _generation = t.entries[_slot].generation;
    ++t.live;
}

Object::~Object() {
    SlotTable& t = Table();
    SlotEntry& e = t.entries[_slot];
    e.object = nullptr;
    // If slot 5 is at generation 1, this makes it 2, so a Ref holding 5 and 1 reads as none even
    // after the slot is reused.
    ++e.generation;
    t.freeSlots.push_back(_slot);
    --t.live;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    const SlotTable& t = Table();
    if (slot == 0 || slot >= t.entries.size()) return nullptr;
    const SlotEntry& e = t.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace mt
