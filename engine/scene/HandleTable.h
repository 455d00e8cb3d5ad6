#pragma once
// Generational slots for objects and components. A slot's generation grows when its object is
// destroyed, so an old handle never reaches a newer occupant of the same slot.
#include <cstdint>
#include <vector>

namespace engine::scene {

class Object;

class HandleTable {
public:
    void Add(Object& object);
    void Remove(Object& object); // at Destroy: later lookups through handles give nullptr
    Object* Lookup(uint32_t slot, uint32_t generation) const {
        return slot < _entries.size() && _entries[slot].generation == generation ? _entries[slot].object
                                                                                 : nullptr;
    }

private:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Entry> _entries;
    std::vector<uint32_t> _free;
};

} // namespace engine::scene
