// Every body template drawn offscreen (SDL's offscreen driver on Mesa) in a small picture, each with
// another wheel kind put on through a skin slot (worn wheels are mirrored): the body is drawn (enough
// pixels differ from the empty picture) and everything drawn lies within the body's projected bounds.
// The shop's icons, one per catalogue entry, drawn the same way. HD_BODY_PICTURE_DIR=DIR keeps the PNGs.
// Skipped when no GL window can be opened.
#include "engine/platform/SdlWindowBackend.h"
#include "engine/render/CameraMath.h"
#include "engine/render/GlBackend.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "game/Bots/SkinSlot.h"
#include "game/Customization/Skin.h"
#include "game/Customization/SkinIcons.h"
#include "game/Customization/SkinTemplates.h"
#include "game/Customization/SkinsContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// Mesa's GL driver keeps allocations until the process ends; leak reports would only list those.
extern "C" int __lsan_is_turned_off() {
    // LeakSanitizer's runtime finds this hook by its C name. A nonzero result turns leak reports
    // off for the whole program, not just for the driver; in a build without the sanitizer it has
    // no effect.
    return 1;
}

namespace {

using namespace engine;

// The window, the frame and the pixel loops of the body test share this size; the row arithmetic W
// * 4 relies on the captured image having it.
constexpr int W = 200, H = 150;

// The frame is kept beside its image because the bounds check needs the very camera the image was
// drawn with.
struct Picture {
    render::RenderFrame frame;
    render::Image image;
};

// Takes a picture of the scene without a body, then one per body from the same camera. Pixels that
// differ from the empty picture count as drawn, and they are compared with the rectangle that the
// body's bounds project to.
TEST(BodiesPicture, EveryBodyIsDrawnWithinItsBoundsWithEveryWheelKind) {
    // The last argument 0 keeps a driver already set in the environment, so the test can be run
    // with another one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::WindowOptions o;
    o.hidden = true;
    o.width = W;
    o.height = H;
    o.msaaSamples = 0;
    auto window = platform::SdlWindowBackend::Create(o);
    if (!window)
        GTEST_SKIP() << "no GL context on this machine (SDL offscreen video driver failed)";
    render::GlBackend gl;
    ASSERT_TRUE(gl.Init());
    gl.SetCaptureSamples(1);

    // Declared in order of use: the loop takes the time, the world takes all three, and the
    // renderer takes loop, world and backend. C++ destroys them in reverse, so no user outlives
    // what it refers to.
    Time time;
    Random random{7};
    FrameLoop loop{time};
    scene::World world{loop, time, random};
    render::Renderer renderer{loop, world, gl};
    // Must come before the Instantiate calls below, which look the bodies up by name.
    game::Customization::SkinTemplates::Register(world.Templates());
    auto& slot = world.CreateObject("Slot").AddComponent<game::Bots::SkinSlot>();
    slot.GetTransform().SetPosition({0, 0.5f, 0}); // bodies sit 0.5 below the slot: on the ground

    const Vec3 eye{2.6f, 1.9f, 2.9f};
    const Quat look = math::LookRotation(math::Normalize(Vec3(0, 0.45f, 0) - eye), math::Up);
    // Starts from the frame the renderer builds and replaces its size, camera and some settings,
    // so two captures differ by what is in the scene. The eye is about 4.3 units from the origin,
    // so fog that starts at 1000 cannot tint a body.
    auto capture = [&](Picture& p) {
        p.frame = renderer.BuildFrame();
        p.frame.width = W;
        p.frame.height = H;
        p.frame.camera.view = render::CameraMath::View(eye, look);
        p.frame.camera.projection =
            render::CameraMath::Projection(50, render::CameraMath::Aspect(W, H), 0.3f, 100);
        p.frame.camera.position = eye;
        p.frame.camera.forward = math::ForwardOf(look);
        p.frame.camera.focus = {0, 0, 0};
        p.frame.settings.water = false;
        p.frame.settings.fogStart = 1000;
        p.frame.settings.fogEnd = 2000;
        return gl.Capture(p.frame, p.image);
    };
    // Must be captured before the first skin is put on, as it is the reference for every
    // comparison below.
    Picture empty;
    ASSERT_TRUE(capture(empty));

    const char* keep = std::getenv("HD_BODY_PICTURE_DIR");
    const auto& bodies = game::Customization::SkinTemplates::BodyNames();
    const auto& wheels = game::Customization::SkinTemplates::WheelNames();
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(bodies[i]);
        auto* skin = world.Instantiate(bodies[i])->GetComponent<game::Customization::Skin>();
        slot.SetSkin(*skin);
        // Steps of 3 pair neighbouring bodies with different wheels: with five kinds the indices
        // run 1, 4, 2, 0, 3. The step reaches every kind when their number is not a multiple of 3
        // and there are at least as many bodies.
        slot.SetWheels(wheels[(i * 3 + 1) % wheels.size()], true);
        Picture p;
        ASSERT_TRUE(capture(p));
        // the body's bounds on screen
        render::Bounds bounds = skin->Paint()->Bounds();
        // The paint's box alone may not cover the other parts, so it grows by the box of each mesh
        // renderer under the body.
        for (auto* r : skin->GetGameObject().GetComponentsInChildren<render::MeshRenderer>())
            bounds.Encapsulate(r->Bounds());
        const Mat4 viewProj = p.frame.camera.projection * p.frame.camera.view;
        // The ranges start inverted, so the first corners pull them into place. For a box in front
        // of the camera, the extremes of its eight projected corners enclose all of it.
        float x0 = W, x1 = 0, y0 = H, y1 = 0;
        // Each bit of c picks the side on one axis: c = 5, binary 101, is the corner at +x, -y,
        // +z.
        for (int c = 0; c < 8; ++c) {
            Vec3 corner =
                bounds.center + bounds.extents * Vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
            Vec3 s = render::CameraMath::WorldToScreen(viewProj, eye, p.frame.camera.forward, corner, W, H);
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
            // Screen y grows upwards while image rows grow downwards, so a y of 30 becomes row
            // 119.
            y0 = std::min(y0, float(H - 1) - s.y), y1 = std::max(y1, float(H - 1) - s.y); // rows from the top
        }
        int drawn = 0, outside = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const uint8_t* a = &p.image.rgba[(size_t(y) * W + size_t(x)) * 4];
                const uint8_t* b = &empty.image.rgba[(size_t(y) * W + size_t(x)) * 4];
                // Sums the differences of red, green and blue and ignores small ones: 10 + 8 + 5 =
                // 23 is skipped, 8 + 8 + 8 = 24 counts as drawn.
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24)
                    continue;
                ++drawn;
                // Two pixels of slack absorb rounding at the silhouette: with x0 at 60, column 58
                // still counts as inside.
                if (x < x0 - 2 || x > x1 + 2 || y < y0 - 2 || y > y1 + 2)
                    ++outside;
            }
        // The floor is 200 * 150 / 20 = 1500 pixels.
        EXPECT_GT(drawn, W * H / 20) << "the body covers too little of the picture";
        EXPECT_EQ(outside, 0) << "pixels drawn outside the body's bounds";
        // The checks above do not stop the test, so the picture of a failing body is written too.
        if (keep)
            render::PngFile::Write(std::string(keep) + "/" + bodies[i] + ".png", p.image);
    }
}

// The shop's icons: one per catalogue entry, each drawn from its model on the plain background (many
// pixels differ from it); a renderer that draws nothing makes none.
TEST(BodiesPicture, EveryCatalogueEntryGetsAnIconDrawnFromItsModel) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::WindowOptions o;
    o.hidden = true;
    o.width = 64;
    o.height = 64;
    o.msaaSamples = 0;
    auto window = platform::SdlWindowBackend::Create(o);
    if (!window)
        GTEST_SKIP() << "no GL context on this machine (SDL offscreen video driver failed)";
    render::GlBackend gl;
    ASSERT_TRUE(gl.Init());
    Time time;
    Random random{7};
    FrameLoop loop{time};
    scene::World world{loop, time, random};
    game::Customization::SkinTemplates::Register(world.Templates());
    game::Customization::SkinsContainer skins;
    auto error = game::Customization::SkinsContainer::LoadFromFile(
        std::string(HD_REPO_DIR) + "/assets/SkinsContainer.json", skins,
        {game::Customization::SkinTemplates::BodyNames(), game::Customization::SkinTemplates::WheelNames()});
    // The message is evaluated just when the assertion fails, so an empty optional is not
    // dereferenced.
    ASSERT_EQ(error, std::nullopt) << *error;

    render::NullRenderBackend none;
    // A separate object from the one used below, so the failed build has no part in the icons
    // checked later.
    game::Customization::SkinIcons headless;
    EXPECT_FALSE(headless.Build(world, none, skins));
    EXPECT_EQ(headless.SkinIcon(0), nullptr);

    game::Customization::SkinIcons icons;
    ASSERT_TRUE(icons.Build(world, gl, skins));
    const char* keep = std::getenv("HD_BODY_PICTURE_DIR");
    // A failed ASSERT returns from this lambda, not from the test, so the loops below go on to the
    // next entry. That macro also needs the lambda to return void.
    auto check = [&](const game::Customization::SkinIcons::Sprite& sprite, const std::string& name) {
        ASSERT_NE(sprite, nullptr) << name;
        // Four bytes per pixel, so 64 by 64 would be 16384 bytes. It is asserted first because the
        // reads below rely on it.
        ASSERT_EQ(sprite->pixels.size(), size_t(sprite->width) * size_t(sprite->height) * 4) << name;
        // The first pixel stands for the background, which holds as long as a model leaves that
        // corner of its icon free.
        const uint8_t* corner = sprite->pixels.data(); // the background
        int drawn = 0;
        for (size_t i = 0; i < sprite->pixels.size(); i += 4)
            drawn += std::abs(sprite->pixels[i] - corner[0]) + std::abs(sprite->pixels[i + 1] - corner[1]) +
                         std::abs(sprite->pixels[i + 2] - corner[2]) >
                     24;
        EXPECT_GT(drawn, sprite->width * sprite->height / 8)
            << name << ": the model fills little of its icon";
        if (keep) {
            render::Image image;
            image.width = sprite->width;
            image.height = sprite->height;
            image.rgba = sprite->pixels;
            render::PngFile::Write(std::string(keep) + "/icon-" + name + ".png", image);
        }
    };
    for (size_t i = 0; i < skins.Skins().size(); ++i)
        check(icons.SkinIcon(int(i)), skins.Skins()[i].Icon);
    for (size_t i = 0; i < skins.Wheels().size(); ++i)
        check(icons.WheelIcon(int(i)), skins.Wheels()[i].Icon);
    // An index one past the last entry must give null, not read beyond the list.
    EXPECT_EQ(icons.SkinIcon(int(skins.Skins().size())), nullptr);
    EXPECT_EQ(world.FindObject(skins.Skins()[0].Icon), nullptr) << "the models drawn are gone again";
}

} // namespace
