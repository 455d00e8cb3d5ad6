/*
 * Stores template builders by name and hands out pointers to the stored ones.
 */
#include "engine/scene/TemplateRegistry.h"

#include "engine/core/Log.h"

namespace engine::scene {

// An empty builder is refused and leaves any earlier registration in place.
void TemplateRegistry::Register(const std::string& name, Builder builder) {
    if (!builder) {
        log::Error("Template {0} has no builder", name);
        return;
    }
    if (_builders.count(name))
        log::Warning("Template {0} registered again; the new builder replaces the old one", name);
    _builders[name] = std::move(builder);
}

// The pointer stays valid while other names are added, since unordered_map does not move its
// elements.
const TemplateRegistry::Builder* TemplateRegistry::Find(const std::string& name) const {
    auto it = _builders.find(name);
    return it == _builders.end() ? nullptr : &it->second;
}

} // namespace engine::scene
