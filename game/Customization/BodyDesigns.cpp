/*
 * Builds the car bodies in code. Each body function places simple shapes from a ModelKit around
 * the origin, front toward +z, with heights added to the ground level G. Paint parts take the
 * car's paint, while Detail and Glow parts bring a colour of their own. BodyDesigns returns one
 * shared table that stores these functions beside their names, colours, numbers and points, so no
 * shape is made until a caller runs one with a kit. Sizes are full lengths and positions are
 * centres, so a face lies half a size from its position; heights in the notes below leave out G.
 */
#include "game/Customization/BodyDesigns.h"

#include "game/Customization/ModelKit.h"

namespace game::Customization {

using engine::Color;
using engine::Vec3;

namespace {

// These colours are shared, so changing one recolours the parts of several cars at once. The
// colour comes right after the position in Detail and Glow, but after rotation and scale in Paint.
const Color Glass = Color::FromHex(0x1c2a3a);
const Color Trim = Color::FromHex(0x2b2b30);
const Color Head = Color::FromHex(0xfff4c2);
const Color Tail = Color::FromHex(0xff2a2a);
const Color Chrome = Color::FromHex(0xc9ccd4);
const Color White = Color::White();
const Color Shade = Color(0.9f, 0.9f, 0.9f, 1); // a slightly darker panel of the paint
// Each height in the bodies and in the table's points is built on this value, so both move
// together if the ground level changes.
constexpr float G = BodyDesign::GroundY;

// Head and tail lamps at the given height, half apart from the middle, front at +z, back at -z.
void Lamps(ModelKit& k, float half, float y, float z, float back = -1) {
    // The lamp is 0.04 deep and centred on z, so only 0.02 reaches past that point. Callers
    // therefore pass a z at the body's front face or a few thousandths beyond it; a smaller one
    // would bury the lamp.
    const auto* lamp = k.Round({0.2f, 0.08f, 0.04f}, 0.02f);
    k.DetailPair(lamp, half, y, z, Head);
    k.DetailPair(lamp, half, y, back < 0 ? -z : back, Tail);
}

// The classic: a rounded two-tone body with hood, cabin and rear wing.
void Roadster(ModelKit& k) {
    // The hull spans 0.21 to 0.51 in height and 0.86 to either end. The bumpers and lamps below
    // take their z from that 0.86, so a change of length must be carried over to them.
    k.Paint(k.Round({1.0f, 0.3f, 1.72f}, 0.11f, 3), {0, G + 0.36f, 0});
    // The hood spans 0.48 to 0.56, starting 0.03 below the hull's top so that no gap shows between
    // them.
    k.Paint(k.Round({0.9f, 0.08f, 0.55f}, 0.04f), {0, G + 0.52f, 0.5f}, {}, Vec3(1), Shade);
    k.Paint(k.Round({0.8f, 0.3f, 0.86f}, 0.12f, 3), {0, G + 0.62f, -0.14f});
    k.Paint(k.Round({0.92f, 0.04f, 0.18f}, 0.02f), {0, G + 0.66f, -0.76f});
    // Two glass blocks make the windows. This one is 0.84 wide against the cabin's 0.8 and shows
    // 0.02 on each side; the next is 0.9 long against 0.86 and shows 0.02 at the front and the
    // back. The cabin's painted corners stay visible between them.
    k.Detail(k.Round({0.84f, 0.17f, 0.7f}, 0.05f), {0, G + 0.66f, -0.16f}, Glass);
    k.Detail(k.Round({0.72f, 0.17f, 0.9f}, 0.05f), {0, G + 0.66f, -0.14f}, Glass);
    const auto* bumper = k.Round({1.04f, 0.12f, 0.12f}, 0.05f);
    k.Detail(bumper, {0, G + 0.24f, 0.86f}, Trim);
    k.Detail(bumper, {0, G + 0.24f, -0.86f}, Trim);
    k.Detail(k.Box({0.5f, 0.08f, 0.03f}), {0, G + 0.38f, 0.87f}, Trim);
    k.DetailPair(k.Box({0.05f, 0.12f, 0.05f}), 0.3f, G + 0.58f, -0.76f, Trim);
    Lamps(k, 0.33f, G + 0.42f, 0.865f);
}

// An open tub under a roll cage, with a roof panel and a big exhaust.
void Buggy(ModelKit& k) {
    k.Paint(k.Round({0.86f, 0.24f, 1.5f}, 0.1f, 3), {0, G + 0.38f, 0});
    k.Paint(k.Round({0.74f, 0.14f, 0.5f}, 0.06f), {0, G + 0.5f, 0.56f}, {-10, 0, 0});
    k.Paint(k.Box({0.7f, 0.05f, 0.66f}), {0, G + 1.0f, -0.16f});
    k.Detail(k.Round({0.5f, 0.3f, 0.3f}, 0.08f), {0, G + 0.58f, -0.26f}, Trim);
    // The posts span 0.49 to 0.99, from just inside the tub's top at 0.50 up into the roof rails.
    // Their z values come from the rails, which run from -0.49 to 0.17: moving in by half a post,
    // 0.03, gives -0.46 and 0.14.
    const auto* bar = k.Box({0.06f, 0.5f, 0.06f});
    for (float z : {-0.46f, 0.14f})
        k.DetailPair(bar, 0.32f, G + 0.74f, z, Trim);
    k.DetailPair(k.Box({0.06f, 0.06f, 0.66f}), 0.32f, G + 0.98f, -0.16f, Trim);
    k.Detail(k.Cylinder(0.06f, 0.4f, 10), {0.3f, G + 0.5f, -0.82f}, Chrome, {70, 0, 0});
    const auto* lamp = k.Sphere(0.07f, 10);
    // The head lamps sit on the roof's front edge and the tail lamps on the tub, at different
    // heights and spacings, so the shared Lamps function does not fit this car.
    k.DetailPair(lamp, 0.24f, G + 1.06f, 0.14f, Head);
    k.DetailPair(k.Box({0.14f, 0.07f, 0.04f}), 0.3f, G + 0.42f, -0.76f, Tail);
}

// A cab up front and an open load bed behind.
void Pickup(ModelKit& k) {
    k.Paint(k.Round({1.0f, 0.32f, 1.8f}, 0.08f), {0, G + 0.38f, 0});
    k.Paint(k.Round({0.96f, 0.42f, 0.66f}, 0.1f, 3), {0, G + 0.72f, 0.16f});
    k.Paint(k.Round({0.92f, 0.1f, 0.5f}, 0.04f), {0, G + 0.58f, 0.66f}, {}, Vec3(1), Shade);
    // The bed walls stand on the body, whose top is 0.38 + 0.16 = 0.54: a wall 0.2 tall centred at
    // 0.64 starts right there. At x 0.47 plus half of 0.06, the outer faces are flush with the
    // body's sides at 0.5.
    const auto* wall = k.Box({0.06f, 0.2f, 0.74f});
    k.DetailPair(wall, 0.47f, G + 0.64f, -0.5f, Trim);
    k.Detail(k.Box({0.94f, 0.2f, 0.06f}), {0, G + 0.64f, -0.86f}, Trim);
    k.Detail(k.Box({0.86f, 0.04f, 0.7f}), {0, G + 0.55f, -0.5f}, Color::FromHex(0x5b3a29));
    k.Detail(k.Round({0.88f, 0.22f, 0.5f}, 0.05f), {0, G + 0.78f, 0.2f}, Glass);
    k.Detail(k.Box({0.9f, 0.04f, 0.04f}), {0, G + 0.96f, -0.12f}, Trim);
    const auto* bumper = k.Round({1.06f, 0.12f, 0.12f}, 0.04f);
    k.Detail(bumper, {0, G + 0.22f, 0.92f}, Chrome);
    k.Detail(bumper, {0, G + 0.22f, -0.92f}, Chrome);
    Lamps(k, 0.36f, G + 0.44f, 0.905f);
}

// Long and low: a long hood with a scoop, a short fastback cabin, twin stripes.
void Muscle(ModelKit& k) {
    k.Paint(k.Round({1.06f, 0.3f, 1.86f}, 0.08f, 3), {0, G + 0.34f, 0});
    k.Paint(k.Round({0.86f, 0.24f, 0.7f}, 0.12f, 3), {0, G + 0.56f, -0.3f}, {-6, 0, 0});
    k.Paint(k.Round({1.0f, 0.06f, 0.3f}, 0.02f), {0, G + 0.52f, -0.86f});
    k.Detail(k.Round({0.3f, 0.1f, 0.36f}, 0.04f), {0, G + 0.53f, 0.45f}, Trim);
    // The stripes are centred 0.005 above the hull's top at 0.49, so 0.015 of their 0.02 height
    // shows. They are also 0.01 longer than the hull, which lets their ends show at the nose and
    // the tail.
    const auto* stripe = k.Box({0.12f, 0.02f, 1.87f});
    k.DetailPair(stripe, 0.12f, G + 0.495f, 0, White);
    // The glass repeats the cabin's z and its -6 degree tilt to stay parallel with it, and is 0.04
    // wider so that it shows at the sides. Change the two together.
    k.Detail(k.Round({0.9f, 0.18f, 0.62f}, 0.06f), {0, G + 0.58f, -0.3f}, Glass, {-6, 0, 0});
    k.Detail(k.Box({0.7f, 0.1f, 0.03f}), {0, G + 0.34f, 0.94f}, Trim);
    // A cylinder stands upright by itself; the quarter turn about x lays it along the car. Centred
    // at -0.94 with a length of 0.16, each pipe ends at -1.02, which is 0.09 behind the hull.
    const auto* pipe = k.Cylinder(0.045f, 0.16f, 8);
    k.DetailPair(pipe, 0.3f, G + 0.2f, -0.94f, Chrome, {90, 0, 0});
    Lamps(k, 0.38f, G + 0.38f, 0.935f);
}

// A go-kart: a flat tray, a seat, a steering wheel, side pods and no roof.
void Kart(ModelKit& k) {
    k.Paint(k.Round({0.8f, 0.1f, 1.5f}, 0.04f), {0, G + 0.2f, 0});
    k.Paint(k.Round({0.64f, 0.14f, 0.36f}, 0.06f), {0, G + 0.3f, 0.62f}, {-12, 0, 0});
    // The side pods are two separate calls that differ only in the sign of x. Each reaches in to
    // 0.34, overlapping the tray's edge at 0.4.
    k.Paint(k.Round({0.16f, 0.14f, 0.7f}, 0.05f), {-0.42f, G + 0.26f, -0.05f});
    k.Paint(k.Round({0.16f, 0.14f, 0.7f}, 0.05f), {0.42f, G + 0.26f, -0.05f});
    k.Detail(k.Round({0.4f, 0.36f, 0.16f}, 0.06f), {0, G + 0.44f, -0.3f}, Trim, {-15, 0, 0});
    k.Detail(k.Round({0.4f, 0.08f, 0.36f}, 0.04f), {0, G + 0.3f, -0.2f}, Trim);
    k.Detail(k.Cylinder(0.02f, 0.34f, 6), {0, G + 0.42f, 0.18f}, Trim, {30, 0, 0});
    k.Detail(k.Cylinder(0.1f, 0.03f, 12), {0, G + 0.56f, 0.1f}, Trim, {-60, 0, 0});
    k.Detail(k.Cylinder(0.12f, 0.12f, 10), {0, G + 0.7f, -0.34f}, White); // the driver's helmet
    k.Detail(k.Box({0.78f, 0.06f, 0.06f}), {0, G + 0.24f, -0.8f}, Chrome);
    k.Detail(k.Cylinder(0.04f, 0.22f, 8), {0.16f, G + 0.3f, -0.72f}, Chrome, {80, 0, 0});
    // The kart has head lamps only. Lamps would add tail lamps as well.
    k.DetailPair(k.Sphere(0.05f, 8), 0.2f, G + 0.34f, 0.78f, Head);
}

// A tall box van with a window band and a roof rack.
void Van(ModelKit& k) {
    k.Paint(k.Round({1.02f, 0.86f, 1.86f}, 0.12f, 3), {0, G + 0.64f, -0.02f});
    // The nose ends at 0.86 + 0.15 = 1.01, ahead of the main body's 0.91, so the head lamps take
    // their z from the nose.
    k.Paint(k.Round({0.98f, 0.3f, 0.3f}, 0.08f), {0, G + 0.36f, 0.86f});
    k.Detail(k.Round({1.04f, 0.2f, 1.2f}, 0.05f), {0, G + 0.84f, -0.2f}, Glass);
    k.Detail(k.Round({0.86f, 0.26f, 0.08f}, 0.04f), {0, G + 0.82f, 0.92f}, Glass, {-14, 0, 0});
    k.Detail(k.Box({0.06f, 0.05f, 1.3f}), {-0.36f, G + 1.1f, -0.1f}, Trim);
    k.Detail(k.Box({0.06f, 0.05f, 1.3f}), {0.36f, G + 1.1f, -0.1f}, Trim);
    // The crossbar width of 0.78 is twice 0.36 + 0.03, which ends the bars flush with the outer
    // faces of the two rails. Their tops at 1.14 are also the height of this van's points in the
    // table.
    for (float z : {-0.6f, -0.1f, 0.4f})
        k.Detail(k.Box({0.78f, 0.04f, 0.05f}), {0, G + 1.12f, z}, Trim);
    k.Detail(k.Box({1.06f, 0.1f, 0.1f}), {0, G + 0.22f, -0.96f}, Trim);
    Lamps(k, 0.38f, G + 0.46f, 1.01f, -0.955f);
}

// High on huge wheels: a short pickup shell on a frame with big arches.
void MonsterTruck(ModelKit& k) {
    k.Detail(k.Box({0.5f, 0.12f, 1.4f}), {0, G + 0.42f, 0}, Trim); // the frame
    k.Paint(k.Round({1.12f, 0.34f, 1.7f}, 0.1f, 3), {0, G + 0.72f, 0});
    k.Paint(k.Round({0.94f, 0.36f, 0.7f}, 0.12f, 3), {0, G + 1.04f, -0.05f});
    // An arch spans 0.49 to 0.71 from the middle: it overlaps the shell's side at 0.56 and hangs
    // 0.15 out over the wheel.
    const auto* arch = k.Round({0.22f, 0.08f, 0.66f}, 0.03f);
    for (float z : {-0.62f, 0.62f})
        k.DetailPair(arch, 0.6f, G + 0.9f, z, Trim);
    k.Detail(k.Round({0.98f, 0.22f, 0.58f}, 0.06f), {0, G + 1.08f, -0.05f}, Glass);
    k.Detail(k.Box({0.84f, 0.06f, 0.1f}), {0, G + 1.26f, 0.16f}, Trim);
    k.DetailPair(k.Sphere(0.07f, 10), 0.3f, G + 1.3f, 0.16f, Head);
    // The springs bridge the open space between the frame's top at 0.48 and the shell's underside
    // at 0.55. Tilted by 30 degrees, a 0.4 long spring still covers about 0.33 to 0.67 in height,
    // so both its ends are hidden in other parts or beside them.
    const auto* spring = k.Cylinder(0.05f, 0.4f, 8);
    for (float z : {-0.62f, 0.62f})
        k.DetailPair(spring, 0.36f, G + 0.5f, z, Color::FromHex(0xffd23f), {0, 0, 30});
    Lamps(k, 0.4f, G + 0.76f, 0.86f);
}

// A tank-like hauler: an armoured wedge on track skirts, with a round hatch on top.
void Hauler(ModelKit& k) {
    k.Paint(k.Round({1.04f, 0.36f, 1.8f}, 0.05f), {0, G + 0.5f, 0});
    k.Paint(k.Box({0.96f, 0.16f, 0.5f}), {0, G + 0.54f, 0.86f}, {30, 0, 0});
    k.Paint(k.Round({0.7f, 0.24f, 0.8f}, 0.06f), {0, G + 0.8f, -0.12f});
    const auto* skirt = k.Round({0.1f, 0.2f, 1.7f}, 0.04f);
    k.DetailPair(skirt, 0.56f, G + 0.44f, 0, Trim);
    // The hatch spans 0.92 to 1.0, so it rests exactly on the upper block, whose top is 0.8 + 0.12
    // = 0.92.
    k.Detail(k.Cylinder(0.2f, 0.08f, 10), {0, G + 0.96f, -0.2f}, Color::FromHex(0x4a5240));
    k.Detail(k.Box({0.5f, 0.08f, 0.04f}), {0, G + 0.84f, 0.29f}, Glass);
    // The skirts' outer faces lie at 0.56 + 0.05 = 0.61. Rivets centred on that value are half
    // sunk and stand out by 0.02.
    const auto* rivet = k.Box({0.04f, 0.04f, 0.04f});
    for (float z : {-0.7f, -0.35f, 0.0f, 0.35f, 0.7f})
        k.DetailPair(rivet, 0.61f, G + 0.5f, z, Chrome);
    // Front and rear lamps differ in height and spacing here, while Lamps uses one height and one
    // spacing for both ends.
    k.DetailPair(k.Box({0.16f, 0.1f, 0.04f}), 0.34f, G + 0.56f, 0.93f, Head);
    k.DetailPair(k.Box({0.16f, 0.1f, 0.04f}), 0.38f, G + 0.5f, -0.92f, Tail);
}

// A rally hatchback: short and tall, a light bar on the roof, mud flaps and a roof spoiler.
void Rally(ModelKit& k) {
    k.Paint(k.Round({1.0f, 0.32f, 1.6f}, 0.1f, 3), {0, G + 0.38f, 0.02f});
    k.Paint(k.Round({0.86f, 0.34f, 0.9f}, 0.12f, 3), {0, G + 0.66f, -0.2f});
    k.Paint(k.Round({0.88f, 0.04f, 0.2f}, 0.02f), {0, G + 0.85f, -0.68f}, {-8, 0, 0});
    k.Detail(k.Round({0.9f, 0.2f, 0.8f}, 0.05f), {0, G + 0.7f, -0.2f}, Glass);
    k.Detail(k.Box({0.7f, 0.05f, 0.08f}), {0, G + 0.86f, 0.18f}, Trim);
    // Turned a quarter about x, the short cylinders become discs facing forward. Their centres are
    // 0.16 apart and each is 0.12 wide, which leaves 0.04 between neighbours.
    const auto* spot = k.Cylinder(0.06f, 0.05f, 10);
    for (float x : {-0.24f, -0.08f, 0.08f, 0.24f})
        k.Detail(spot, {x, G + 0.92f, 0.2f}, Head, {90, 0, 0});
    const auto* flap = k.Box({0.2f, 0.16f, 0.02f});
    k.DetailPair(flap, 0.44f, G + 0.14f, -0.72f, Trim);
    k.Detail(k.Box({0.12f, 0.02f, 1.61f}), {0.24f, G + 0.545f, 0.02f}, White);
    // The turn about z makes the disc face sideways. At x 0.505 and 0.02 thick it starts 0.005
    // inside the hull's side at 0.5 and stands out by 0.015; the second disc mirrors it on the
    // other side.
    k.Detail(k.Cylinder(0.14f, 0.02f, 12), {0.505f, G + 0.4f, 0.02f}, White,
             {0, 0, 90}); // a race number disc
    k.Detail(k.Cylinder(0.14f, 0.02f, 12), {-0.505f, G + 0.4f, 0.02f}, White, {0, 0, 90});
    Lamps(k, 0.34f, G + 0.44f, 0.82f, -0.79f);
}

// An open-wheel racer: a thin nose cone, side pods, an air box and a big rear wing.
void Formula(ModelKit& k) {
    k.Paint(k.Round({0.44f, 0.24f, 1.5f}, 0.1f, 3), {0, G + 0.3f, -0.1f});
    k.Paint(k.Cone(0.16f, 0.6f, 10), {0, G + 0.26f, 0.9f}, {90, 0, 0}, {1, 1, 0.7f});
    k.Paint(k.Round({0.3f, 0.2f, 0.7f}, 0.08f), {-0.32f, G + 0.28f, -0.2f});
    k.Paint(k.Round({0.3f, 0.2f, 0.7f}, 0.08f), {0.32f, G + 0.28f, -0.2f});
    k.Paint(k.Round({0.2f, 0.3f, 0.4f}, 0.08f), {0, G + 0.5f, -0.45f});
    k.Paint(k.Box({1.0f, 0.04f, 0.26f}), {0, G + 0.7f, -0.82f});
    k.Paint(k.Box({1.06f, 0.03f, 0.2f}), {0, G + 0.12f, 1.1f});
    // The end plates are centred on the wing's tips at 0.5. They span 0.23 to 0.73, so they cover
    // the wing's edge, which lies between 0.68 and 0.72, and reach down to the level of the body.
    k.DetailPair(k.Box({0.03f, 0.5f, 0.24f}), 0.5f, G + 0.48f, -0.82f, Trim);
    k.Detail(k.Round({0.28f, 0.16f, 0.36f}, 0.06f), {0, G + 0.44f, 0.08f}, Trim);
    k.Detail(k.Sphere(0.11f, 10), {0, G + 0.54f, 0.02f}, Color::FromHex(0xffd23f)); // helmet
    // One tail lamp in the middle and no head lamps, so Lamps is not used here.
    k.Detail(k.Box({0.3f, 0.06f, 0.04f}), {0, G + 0.24f, -0.86f}, Tail);
}

// A boxy off-roader: flat panels, a spare wheel on the back, a snorkel and a roof rack.
void OffRoader(ModelKit& k) {
    k.Paint(k.Round({1.02f, 0.42f, 1.7f}, 0.05f), {0, G + 0.44f, 0});
    k.Paint(k.Round({0.96f, 0.4f, 1.0f}, 0.05f), {0, G + 0.84f, -0.22f});
    // The glass is 0.02 wider than the cabin but 0.1 shorter, so it shows at the sides only.
    k.Detail(k.Box({0.98f, 0.22f, 0.9f}), {0, G + 0.86f, -0.2f}, Glass);
    // The quarter turn about y points the spare's axle along the car, which lays it flat against
    // the back. Half its 0.14 width in from -0.92 gives -0.85, the body's rear face.
    k.Detail(k.Wheel(0.22f, 0.14f, 12), {0, G + 0.6f, -0.92f}, Trim, {0, 90, 0});
    k.Detail(k.Cylinder(0.04f, 0.66f, 8), {0.52f, G + 0.82f, 0.4f}, Trim);
    k.Detail(k.Box({0.9f, 0.05f, 0.9f}), {0, G + 1.1f, -0.22f}, Trim);
    k.Detail(k.Box({1.08f, 0.14f, 0.12f}), {0, G + 0.26f, 0.88f}, Trim);
    k.Detail(k.Box({0.6f, 0.16f, 0.03f}), {0, G + 0.5f, 0.86f}, Trim);
    k.DetailPair(k.Cylinder(0.07f, 0.03f, 10), 0.36f, G + 0.5f, 0.86f, Head, {90, 0, 0});
    k.DetailPair(k.Box({0.1f, 0.14f, 0.03f}), 0.42f, G + 0.5f, -0.86f, Tail);
}

// A round microcar: one bubble of a body with a bubble of glass.
void Bubble(ModelKit& k) {
    // The scale turns the sphere of radius 0.5 into an egg with half sizes of 0.5 across, 0.39 up
    // and 0.83 along, so the body spans 0.13 to 0.91 in height.
    k.Paint(k.Sphere(0.5f, 16), {0, G + 0.52f, 0}, {}, {1.0f, 0.78f, 1.66f});
    // The glass reaches up to about 1.05 and the body only to 0.91, so just its upper part shows,
    // as a dome.
    k.Detail(k.Sphere(0.38f, 14), {0, G + 0.78f, -0.06f}, Glass, {}, {0.98f, 0.72f, 1.3f});
    // At a height of 0.3 the egg has narrowed to about 0.41 on each side, so this 1.0 wide plate
    // stands out around it as a sill.
    k.Detail(k.Round({1.0f, 0.08f, 1.5f}, 0.04f), {0, G + 0.3f, 0}, Trim);
    k.DetailPair(k.Sphere(0.08f, 10), 0.28f, G + 0.5f, 0.8f, Head);
    k.DetailPair(k.Sphere(0.06f, 10), 0.3f, G + 0.5f, -0.8f, Tail);
}

// A wedge of flat panels with glowing strips: a legendary.
void Wedge(ModelKit& k) {
    k.Paint(k.Box({1.02f, 0.3f, 1.84f}), {0, G + 0.34f, 0});
    k.Paint(k.Box({0.98f, 0.36f, 1.2f}), {0, G + 0.48f, -0.2f}, {-12, 0, 0});
    k.Paint(k.Box({0.9f, 0.16f, 0.7f}), {0, G + 0.7f, -0.36f}, {8, 0, 0});
    k.Detail(k.Box({0.9f, 0.06f, 0.8f}), {0, G + 0.68f, 0.04f}, Glass, {-20, 0, 0});
    // The base plate is 0.02 wider and longer than the hull, leaving a dark edge of 0.01 all
    // round.
    k.Detail(k.Box({1.04f, 0.06f, 1.86f}), {0, G + 0.18f, 0}, Trim);
    const Color cyan = Color::FromHex(0x38f2ff);
    // The glowing strips are centred 0.01 outside the hull's faces, which lie at 0.92 at the ends
    // and 0.51 at the sides. That leaves 0.025 of their 0.03 thickness in view.
    k.Glow(k.Box({0.9f, 0.03f, 0.03f}), {0, G + 0.42f, 0.93f}, cyan);
    k.Glow(k.Box({0.9f, 0.04f, 0.03f}), {0, G + 0.48f, -0.93f}, Color::FromHex(0xff3860));
    k.Glow(k.Box({0.03f, 0.03f, 1.7f}), {-0.52f, G + 0.26f, 0}, cyan);
    k.Glow(k.Box({0.03f, 0.03f, 1.7f}), {0.52f, G + 0.26f, 0}, cyan);
}

// A gold cruiser with chrome and a glowing grille: a legendary.
void GoldCruiser(ModelKit& k) {
    k.Paint(k.Round({1.06f, 0.34f, 1.9f}, 0.14f, 3), {0, G + 0.38f, 0});
    k.Paint(k.Round({0.84f, 0.3f, 0.9f}, 0.14f, 3), {0, G + 0.66f, -0.2f});
    // The rear fenders reach out to 0.65 and the hull to 0.53. Their tops at 0.55 carry the second
    // pair of this car's points in the table, so move both together.
    k.Paint(k.Round({0.3f, 0.18f, 0.5f}, 0.08f), {-0.5f, G + 0.46f, -0.66f});
    k.Paint(k.Round({0.3f, 0.18f, 0.5f}, 0.08f), {0.5f, G + 0.46f, -0.66f});
    k.Detail(k.Round({0.88f, 0.2f, 0.74f}, 0.06f), {0, G + 0.7f, -0.2f}, Glass);
    const auto* strip = k.Box({0.03f, 0.04f, 1.6f});
    k.DetailPair(strip, 0.535f, G + 0.42f, 0, Chrome);
    k.Detail(k.Round({1.1f, 0.1f, 0.12f}, 0.04f), {0, G + 0.24f, 0.96f}, Chrome);
    k.Detail(k.Round({1.1f, 0.1f, 0.12f}, 0.04f), {0, G + 0.24f, -0.96f}, Chrome);
    k.Detail(k.Sphere(0.07f, 10), {0, G + 0.6f, 0.9f}, Chrome); // the hood ornament
    k.Glow(k.Box({0.5f, 0.12f, 0.03f}), {0, G + 0.38f, 0.955f}, Color::FromHex(0xffe28a));
    // Lamps places Detail parts, so this car sets its four lamps one by one to make them glow.
    k.Glow(k.Box({0.22f, 0.08f, 0.04f}), {-0.36f, G + 0.44f, 0.95f}, Head);
    k.Glow(k.Box({0.22f, 0.08f, 0.04f}), {0.36f, G + 0.44f, 0.95f}, Head);
    k.Glow(k.Box({0.16f, 0.08f, 0.04f}), {-0.5f, G + 0.48f, -0.92f}, Tail);
    k.Glow(k.Box({0.16f, 0.08f, 0.04f}), {0.5f, G + 0.48f, -0.92f}, Tail);
}

// A stretched limousine with a long glass band: a VIP's car.
void Limo(ModelKit& k) {
    k.Paint(k.Round({1.0f, 0.32f, 2.3f}, 0.08f, 3), {0, G + 0.36f, 0});
    k.Paint(k.Round({0.86f, 0.28f, 1.5f}, 0.08f, 3), {0, G + 0.64f, -0.16f});
    k.Detail(k.Round({0.9f, 0.16f, 1.4f}, 0.04f), {0, G + 0.66f, -0.16f}, Glass);
    // The chrome band is wider than the hull by 0.02 but 0.1 shorter, so it shows as a thin line
    // along the sides and not at the ends.
    k.Detail(k.Box({1.02f, 0.03f, 2.2f}), {0, G + 0.46f, 0}, Chrome);
    k.Detail(k.Round({1.04f, 0.12f, 0.12f}, 0.04f), {0, G + 0.22f, 1.14f}, Chrome);
    k.Detail(k.Round({1.04f, 0.12f, 0.12f}, 0.04f), {0, G + 0.22f, -1.14f}, Chrome);
    k.Detail(k.Box({0.4f, 0.12f, 0.03f}), {0, G + 0.36f, 1.155f}, Chrome);
    k.DetailPair(k.Box({0.04f, 0.14f, 0.04f}), 0.4f, G + 0.6f, 1.0f, Chrome); // the flag posts
    Lamps(k, 0.36f, G + 0.4f, 1.15f);
}

// A hot rod: a low body, a chrome engine with its blower standing out of the hood, glowing flames.
void HotRod(ModelKit& k) {
    k.Paint(k.Round({0.86f, 0.3f, 1.76f}, 0.1f, 3), {0, G + 0.4f, -0.04f});
    k.Paint(k.Round({0.76f, 0.3f, 0.6f}, 0.12f, 3), {0, G + 0.66f, -0.42f});
    // The engine is a stack of three blocks that span 0.51 to 0.73, 0.70 to 0.90 and 0.90 to 0.96.
    // Each starts at or below the top of the one under it, and the lowest starts inside the hull;
    // a changed height must keep that chain closed.
    k.Detail(k.Round({0.5f, 0.22f, 0.5f}, 0.05f), {0, G + 0.62f, 0.42f}, Chrome);
    k.Detail(k.Box({0.3f, 0.2f, 0.26f}), {0, G + 0.8f, 0.42f}, Chrome);
    k.Detail(k.Box({0.36f, 0.06f, 0.3f}), {0, G + 0.93f, 0.42f}, Trim);
    const auto* pipe = k.Cylinder(0.035f, 0.7f, 8);
    k.DetailPair(pipe, 0.46f, G + 0.3f, 0.1f, Chrome, {90, 0, 0});
    k.Detail(k.Round({0.8f, 0.18f, 0.5f}, 0.06f), {0, G + 0.7f, -0.42f}, Glass);
    k.Detail(k.Box({0.5f, 0.2f, 0.04f}), {0, G + 0.42f, 0.84f}, Chrome);
    const Color flame = Color::FromHex(0xff8a00);
    // The flames are 0.02 thick and centred 0.005 outside the hull's sides at 0.43, so they show
    // by 0.015.
    for (float x : {-0.435f, 0.435f}) {
        k.Glow(k.Box({0.02f, 0.06f, 0.5f}), {x, G + 0.44f, 0.36f}, flame, {0, 0, 0});
        k.Glow(k.Box({0.02f, 0.04f, 0.36f}), {x, G + 0.52f, 0.3f}, Color::FromHex(0xffd23f), {-8, 0, 0});
    }
    k.DetailPair(k.Sphere(0.07f, 10), 0.3f, G + 0.5f, 0.86f, Head);
    k.DetailPair(k.Box({0.12f, 0.06f, 0.04f}), 0.3f, G + 0.42f, -0.92f, Tail);
}

} // namespace

// The table is built on the first call and kept until the program ends, so references to its
// entries stay valid; the language makes that first build happen once even with several threads. A
// new body needs a function above and an entry here.
const std::vector<BodyDesign>& BodyDesigns() {
    static const std::vector<BodyDesign> designs = [] {
        // Gives two points mirrored about the middle. It adds G itself, so callers pass the plain
        // height: roofPair(1.06f, -0.3f, 0.2f) yields x -0.2 and 0.2 at G + 1.06 and z -0.3. Lists
        // written out by hand must add G on their own.
        auto roofPair = [](float y, float z, float x = 0.28f) {
            return std::vector<Vec3>{{-x, G + y, z}, {x, G + y, z}};
        };
        std::vector<BodyDesign> d;
        // The fields are filled by position. The three numbers after the colour have the same
        // type, so swapping them would still compile.
        d.push_back({"Roadster", Color::FromHex(0x2e86ff), 1.12f, 1.0f, 1.0f, "WheelClassic",
                     roofPair(0.8f, -0.16f), Roadster});
        d.push_back({"Buggy", Color::FromHex(0x16c0a0), 1.12f, 1.0f, 1.0f, "WheelOffroad",
                     roofPair(1.06f, -0.3f, 0.2f), Buggy});
        // These points lie in the load bed, not on the cab: their height of 0.62 is 0.05 above the
        // bed floor's top at 0.57.
        d.push_back({"Pickup",
                     Color::FromHex(0x4767d8),
                     1.2f,
                     1.02f,
                     1.05f,
                     "WheelClassic",
                     {{-0.3f, G + 0.62f, -0.4f}, {0.3f, G + 0.62f, -0.4f}, {0, G + 0.62f, -0.66f}},
                     Pickup});
        d.push_back({"Muscle", Color::FromHex(0x1b2f6b), 1.2f, 1.04f, 1.0f, "WheelSlick",
                     roofPair(0.7f, -0.3f, 0.26f), Muscle});
        // With no roof to use, the points sit over the side pods at x 0.42, 0.05 above their tops
        // at 0.33.
        d.push_back({"Kart",
                     Color::FromHex(0x27c93f),
                     1.0f,
                     1.0f,
                     0.85f,
                     "WheelSlick",
                     {{-0.42f, G + 0.38f, -0.1f}, {0.42f, G + 0.38f, -0.1f}},
                     Kart});
        d.push_back({"Van",
                     Color::FromHex(0xf2f4f8),
                     1.26f,
                     1.0f,
                     1.0f,
                     "WheelClassic",
                     {{-0.3f, G + 1.14f, -0.5f},
                      {0.3f, G + 1.14f, -0.5f},
                      {-0.3f, G + 1.14f, 0.2f},
                      {0.3f, G + 1.14f, 0.2f}},
                     Van});
        d.push_back({"MonsterTruck", Color::FromHex(0x00a6a6), 1.24f, 1.2f, 1.6f, "WheelOffroad",
                     roofPair(1.3f, -0.3f, 0.3f), MonsterTruck});
        // The rear pair lies just above the upper block's top at 0.92. The front pair, at x 0.5,
        // is outside that block's half width of 0.35, so it uses the lower hull, whose top is
        // 0.68.
        d.push_back({"Hauler",
                     Color::FromHex(0x5c6b3c),
                     1.14f,
                     1.0f,
                     1.0f,
                     "WheelOffroad",
                     {{-0.3f, G + 0.94f, -0.5f},
                      {0.3f, G + 0.94f, -0.5f},
                      {-0.5f, G + 0.76f, 0.2f},
                      {0.5f, G + 0.76f, 0.2f}},
                     Hauler});
        d.push_back({"Rally", Color::FromHex(0x0096ff), 1.1f, 1.0f, 1.0f, "WheelSport",
                     roofPair(0.88f, -0.4f, 0.26f), Rally});
        // The points are centred on the side pods, 0.04 above their tops at 0.38.
        d.push_back({"Formula",
                     Color::FromHex(0x00b4d8),
                     1.3f,
                     1.1f,
                     1.0f,
                     "WheelSlick",
                     {{-0.32f, G + 0.42f, -0.2f}, {0.32f, G + 0.42f, -0.2f}},
                     Formula});
        // The points stand above the roof rack, whose top is at about 1.125, not on the cabin
        // under it.
        d.push_back({"OffRoader",
                     Color::FromHex(0x6a994e),
                     1.16f,
                     1.04f,
                     1.1f,
                     "WheelOffroad",
                     {{-0.3f, G + 1.16f, -0.5f},
                      {0.3f, G + 1.16f, -0.5f},
                      {-0.3f, G + 1.16f, 0.06f},
                      {0.3f, G + 1.16f, 0.06f}},
                     OffRoader});
        d.push_back({"Bubble", Color::FromHex(0xff8fd0), 1.0f, 0.96f, 0.9f, "WheelWhitewall",
                     roofPair(0.98f, -0.1f, 0.2f), Bubble});
        // The second pair sits at the hull's sides, at x 0.52 against a half width of 0.51.
        d.push_back({"Wedge",
                     Color::FromHex(0xb8c0cc),
                     1.2f,
                     1.04f,
                     1.0f,
                     "WheelNeon",
                     {{-0.3f, G + 0.8f, -0.4f},
                      {0.3f, G + 0.8f, -0.4f},
                      {-0.52f, G + 0.42f, 0.3f},
                      {0.52f, G + 0.42f, 0.3f}},
                     Wedge});
        d.push_back({"GoldCruiser",
                     Color::FromHex(0xe6b422),
                     1.24f,
                     1.04f,
                     1.0f,
                     "WheelGolden",
                     {{-0.26f, G + 0.84f, -0.3f},
                      {0.26f, G + 0.84f, -0.3f},
                      {-0.5f, G + 0.58f, -0.66f},
                      {0.5f, G + 0.58f, -0.66f}},
                     GoldCruiser});
        d.push_back({"Limo",
                     Color::FromHex(0x16161c),
                     1.6f,
                     1.0f,
                     1.0f,
                     "WheelChrome",
                     {{-0.26f, G + 0.8f, -0.6f},
                      {0.26f, G + 0.8f, -0.6f},
                      {-0.26f, G + 0.8f, 0.2f},
                      {0.26f, G + 0.8f, 0.2f}},
                     Limo});
        // The third point is in the middle at z 0.42, 0.02 above the engine stack's top at 0.96.
        // It has to follow any change to the stack's height.
        d.push_back({"HotRod",
                     Color::FromHex(0x8e1b3f),
                     1.2f,
                     1.0f,
                     1.0f,
                     "WheelWhitewall",
                     {{-0.24f, G + 0.84f, -0.46f}, {0.24f, G + 0.84f, -0.46f}, {0, G + 0.98f, 0.42f}},
                     HotRod});
        return d;
    }();
    return designs;
}

} // namespace game::Customization
