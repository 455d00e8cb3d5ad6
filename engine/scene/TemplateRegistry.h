#pragma once
// Templates ("prefabs"): named builder functions that fill a fresh root object (its children,
// components, tag, layer and local pose). World::Instantiate runs them.
#include <functional>
#include <string>
#include <unordered_map>

namespace engine::scene {

class GameObject;

class TemplateRegistry {
public:
    using Builder = std::function<void(GameObject& root)>;

    // Registering a name again replaces the builder (with a log line).
    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return _builders.count(name) != 0; }
    const Builder* Find(const std::string& name) const;

private:
    std::unordered_map<std::string, Builder> _builders;
};

} // namespace engine::scene
