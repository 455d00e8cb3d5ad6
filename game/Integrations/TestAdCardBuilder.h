#pragma once
// Builds the test ad card (TestAdCard) on its own canvas, above every game screen and below the loading
// curtain: a screen-wide dark backdrop that takes every pointer, and in the safe area a card saying it is
// a test ad, the placement, a countdown with a bar, and a close button.
namespace engine::scene {
class World;
}

namespace game::Integrations {

class TestAdCard;

class TestAdCardBuilder {
public:
    static constexpr int SortingOrder = 900;
    static TestAdCard& Build(engine::scene::World& world);
};

} // namespace game::Integrations
