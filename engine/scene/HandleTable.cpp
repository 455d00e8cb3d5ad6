/*
 * Gives each registered object a slot plus that slot's current generation, and recycles slots on
 * removal.
 */
#include "engine/scene/HandleTable.h"

#include "engine/scene/Object.h"

namespace engine::scene {

void HandleTable::Add(Object& object) {
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = uint32_t(_entries.size());
        _entries.push_back({});
    }
    _entries[slot].object = &object;
    object._table = this;
    object._slot = slot;
    object._generation = _entries[slot].generation;
}

void HandleTable::Remove(Object& object) {
    if (object._table != this || object._slot >= _entries.size())
        return;
    Entry& e = _entries[object._slot];
    // A second Remove stops here, so no slot is freed twice.
    if (e.object != &object)
        return;
    e.object = nullptr;
    // Slot 3 at generation 1 becomes 2: a handle holding (3, 1) misses, and the slot's next object
    // gets (3, 2).
    ++e.generation; // every handle made so far now misses
    _free.push_back(object._slot);
}

} // namespace engine::scene
