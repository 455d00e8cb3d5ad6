/*
 * Builds the wheel kinds from simple shapes, one function per kind, and lists them under their
 * names. The axle runs along x, so a shape's x size is its width, and y and z span the disc. Parts
 * are stacked by width: a smaller disc is a little wider than the one round it and so shows on
 * both faces. Detail and Glow sort the pieces into separate groups, which SkinTemplates merges and
 * draws with different materials.
 */
#include "game/Customization/WheelDesigns.h"

#include "game/Customization/ModelKit.h"

#include <cmath>

namespace game::Customization {

using engine::Color;
using engine::Vec3;

namespace {

constexpr float R = WheelDesign::Radius;
const Color Rubber = Color::FromHex(0x222226);
const Color Silver = Color::FromHex(0xc9ccd4);
const Color Steel = Color::FromHex(0x7d818c);
const Color Gold = Color::FromHex(0xf2c230);

// `count` spokes of the given size turned evenly about the axle, both faces of the wheel.
void Spokes(ModelKit& k, int count, const Vec3& size, float x, const Color& c, float offset = 0) {
    const auto* spoke = k.Box(size);
    // A bar through the centre forms two arms, so half a turn holds them all: 5 bars stand 36
    // degrees apart and show 10 arms.
    for (int i = 0; i < count; ++i)
        k.Detail(spoke, {x, 0, 0}, c, {offset + 180.0f * float(i) / float(count), 0, 0});
}

void Classic(ModelKit& k) {
    k.Detail(k.Wheel(R, 0.2f), {0, 0, 0}, Rubber);
    k.Detail(k.Wheel(0.12f, 0.21f, 10), {0, 0, 0}, Silver);
    k.Detail(k.Box({0.215f, 0.05f, 0.05f}), {0, 0, 0}, Steel); // a spoke: shows the wheel turning
}

void Sport(ModelKit& k) {
    k.Detail(k.Wheel(R, 0.17f, 18), {0, 0, 0}, Rubber);
    k.Detail(k.Wheel(0.165f, 0.175f, 18), {0, 0, 0}, Color::FromHex(0xe63946));
    k.Detail(k.Wheel(0.05f, 0.19f, 8), {0, 0, 0}, Silver);
    Spokes(k, 5, {0.18f, 0.3f, 0.035f}, 0, Silver);
}

void Offroad(ModelKit& k) {
    k.Detail(k.Wheel(R - 0.02f, 0.28f, 14), {0, 0, 0}, Rubber);
    const auto* block = k.Box({0.3f, 0.05f, 0.07f});
    // Twelve blocks, 30 degrees apart, are centred on the tyre's edge; the tyre is 0.02 smaller
    // than R to leave room for them. Block 3 is at 90 degrees, so y is about 0 and z is R - 0.02.
    for (int i = 0; i < 12; ++i) {
        float a = 30.0f * float(i);
        float rad = a * engine::math::Deg2Rad;
        k.Detail(block, {0, (R - 0.02f) * std::cos(rad), (R - 0.02f) * std::sin(rad)}, Rubber, {-a, 0, 0});
    }
    k.Detail(k.Wheel(0.11f, 0.29f, 8), {0, 0, 0}, Color::FromHex(0xffd23f));
    Spokes(k, 3, {0.295f, 0.2f, 0.04f}, 0, Steel);
}

void Slick(ModelKit& k) {
    k.Detail(k.Wheel(R, 0.3f, 20), {0, 0, 0}, Color::FromHex(0x1a1a1c));
    k.Detail(k.Wheel(0.16f, 0.31f, 16), {0, 0, 0}, Color::FromHex(0x3a3d46));
    k.Detail(k.Wheel(0.06f, 0.32f, 8), {0, 0, 0}, Gold);
    Spokes(k, 6, {0.315f, 0.28f, 0.025f}, 0, Gold);
}

void Star(ModelKit& k) {
    k.Detail(k.Wheel(R, 0.2f, 16), {0, 0, 0}, Color::FromHex(0x1d2b53));
    k.Detail(k.Wheel(0.15f, 0.205f, 10), {0, 0, 0}, Color::FromHex(0x0b0f1a));
    const auto* arm = k.Cone(0.05f, 0.15f, 4);
    for (int i = 0; i < 5; ++i) {
        float a = 72.0f * float(i);
        float rad = a * engine::math::Deg2Rad;
        // One arm for each face, at half the tyre's width of 0.2 on either side. For i = 1 the
        // angle is 72 degrees, which gives y = 0.023 and z = 0.071.
        for (float x : {-0.1f, 0.1f})
            k.Detail(arm, {x, 0.075f * std::cos(rad), 0.075f * std::sin(rad)}, Color::White(), {-a, 0, 0});
    }
}

void Whitewall(ModelKit& k) {
    k.Detail(k.Wheel(R, 0.2f, 18), {0, 0, 0}, Rubber);
    k.Detail(k.Wheel(0.19f, 0.205f, 18), {0, 0, 0}, Color::FromHex(0xf4f4f0));
    // This disc covers the white one out to 0.14, which leaves a white band 0.05 wide.
    k.Detail(k.Wheel(0.14f, 0.21f, 14), {0, 0, 0}, Color::FromHex(0xa01b2c));
    k.Detail(k.Wheel(0.07f, 0.23f, 10), {0, 0, 0}, Silver);
    k.Detail(k.Box({0.235f, 0.04f, 0.04f}), {0, 0, 0}, Silver);
}

// A hexagonal tyre with a glowing ring: a legendary.
void Neon(ModelKit& k) {
    k.Detail(k.Wheel(R, 0.22f, 6), {0, 0, 0}, Color::FromHex(0x141420));
    k.Glow(k.Wheel(0.17f, 0.225f, 12), {0, 0, 0}, Color::FromHex(0x38f2ff));
    k.Detail(k.Wheel(0.13f, 0.23f, 6), {0, 0, 0}, Color::FromHex(0x141420));
    k.Glow(k.Box({0.235f, 0.03f, 0.2f}), {0, 0, 0}, Color::FromHex(0xff3860));
}

// All gold, with a chrome cap: a legendary.
void Golden(ModelKit& k) {
    k.Detail(k.Wheel(R, 0.22f, 18), {0, 0, 0}, Color::FromHex(0x3b2f12));
    k.Detail(k.Wheel(0.18f, 0.225f, 18), {0, 0, 0}, Gold);
    // Four bars are 45 degrees apart; the offset turns them to 22.5, 67.5, 112.5 and 157.5.
    Spokes(k, 4, {0.23f, 0.34f, 0.04f}, 0, Color::FromHex(0xffe28a), 22.5f);
    k.Glow(k.Wheel(0.05f, 0.24f, 10), {0, 0, 0}, Color::FromHex(0xfff4c2));
}

// A closed chrome disc on a purple wall: VIP.
void Chrome(ModelKit& k) {
    k.Detail(k.Wheel(R, 0.2f, 18), {0, 0, 0}, Color::FromHex(0x3c1f5c));
    k.Detail(k.Wheel(0.17f, 0.21f, 18), {0, 0, 0}, Color::FromHex(0xe8ecf2));
    k.Detail(k.Wheel(0.04f, 0.23f, 8), {0, 0, 0}, Color::FromHex(0x7b2cbf));
    k.Detail(k.Box({0.225f, 0.3f, 0.03f}), {0, 0, 0}, Color::FromHex(0x9aa3b2));
}

// A spinner: three chrome blades standing out of the rim: VIP.
void Spinner(ModelKit& k) {
    k.Detail(k.Wheel(R, 0.2f, 16), {0, 0, 0}, Rubber);
    k.Detail(k.Wheel(0.16f, 0.205f, 16), {0, 0, 0}, Color::FromHex(0x30343c));
    const auto* blade = k.Box({0.03f, 0.3f, 0.06f});
    // Each blade is 0.03 thick and centred 0.115 from the middle, so it spans 0.1 to 0.13: it
    // starts at the tyre's face and stands out from there.
    for (int i = 0; i < 3; ++i)
        for (float x : {-0.115f, 0.115f})
            k.Detail(blade, {x, 0, 0}, Silver, {120.0f * float(i), 0, 0});
    k.Detail(k.Wheel(0.05f, 0.26f, 8), {0, 0, 0}, Gold);
}

} // namespace

// SkinTemplates numbers the wheel templates in this order, and the first kind is its fallback for
// an unknown wheel name.
const std::vector<WheelDesign>& WheelDesigns() {
    static const std::vector<WheelDesign> designs = {
        {"Classic", Classic}, {"Sport", Sport},         {"Offroad", Offroad}, {"Slick", Slick},
        {"Star", Star},       {"Whitewall", Whitewall}, {"Neon", Neon},       {"Golden", Golden},
        {"Chrome", Chrome},   {"Spinner", Spinner},
    };
    return designs;
}

} // namespace game::Customization
