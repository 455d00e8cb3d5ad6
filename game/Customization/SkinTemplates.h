#pragma once
// The templates of the catalogue's items: "Body<name>" for every body design and "Wheel<name>" for every
// wheel kind (game/Customization/BodyDesigns, WheelDesigns). A body template is rigged for the car:
//   Body<name>            Skin
//     Model
//       Body              painted shell (MeshRenderer, the paint in its property block), Details, Glow,
//                         LaunchPlace0..n (MissileLaunchPlace)
//       FrontLeftPivot    turned by the car to steer
//         WheelFrontLeft  holder, scaled to the body's wheel size; spins
//           Wheel<kind>   the body's own wheel model (WheelSkin)
//       FrontRightPivot > WheelFrontRight > Wheel<kind>
//       WheelBackLeft > Wheel<kind>
//       WheelBackRight > Wheel<kind>
// so the wheel models come depth first as front-left, front-right, back-left, back-right: the order in
// which the bots' wheel colliders are matched to them. All cars share each item's meshes and materials.
#include <string>
#include <vector>

namespace engine::scene {
class TemplateRegistry;
}

namespace game::Customization {

class SkinTemplates {
public:
    static const std::vector<std::string>& BodyNames();
    static const std::vector<std::string>& WheelNames();

    // Registers every body and wheel template (idempotent).
    static void Register(engine::scene::TemplateRegistry& templates);
};

} // namespace game::Customization
