#pragma once
// Builds the tutorial overlay: a dimmed full screen that takes every touch, a card with three slides
// (steering, jumping, the sinking tiles) and the next button. The overlay starts hidden; its
// TutorialService is the scene's one instance.
namespace engine::scene {
class Transform;
class World;
} // namespace engine::scene
namespace game::TutorialLogic {

class TutorialService;

class TutorialBuilder {
public:
    static TutorialService& Build(engine::scene::World& world, engine::scene::Transform& parent);
};

} // namespace game::TutorialLogic
