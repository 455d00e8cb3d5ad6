#pragma once
// The catalogue's wheel kinds as designs. Every kind has the same radius (a body's holders scale them
// to the body's size), so any kind fits any body; they differ in width, tread, rim and finish. Wheel
// space: the axle along X, centred on the origin.
#include <string>
#include <vector>

namespace game::Customization {

struct ModelKit;

struct WheelDesign {
    static constexpr float Radius = 0.23f;

    std::string name;                       // the template is "Wheel" + name
    void (*build)(ModelKit& kit) = nullptr; // details are the wheel; glow parts shine (special finishes)
};

const std::vector<WheelDesign>& WheelDesigns();

} // namespace game::Customization
