/*
 * Runs the renderer, cameras, particles and trails in a real world but on a backend that draws
 * nothing, so results are read from the built frame, the statistics and the effect vertices. The
 * fixture wires a frame loop, a world and the renderer together; tests add objects, then either
 * step whole frames or call BuildFrame to look at the batches directly. Particles and trails are
 * mostly advanced by hand with Simulate and Sample, which makes their ages exact.
 */
#include "engine/render/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::render;

namespace {

// A headless scene with the renderer on the null backend.
struct RenderFixture : ::testing::Test {
    // Members are constructed from top to bottom and destroyed in reverse. The renderer refers to
    // the loop, the world and the backend, so it has to stay below them.
    Time time;
    Random random{7};
    FrameLoop loop{time};
    scene::World world{loop, time, random};
    NullRenderBackend backend;
    Renderer renderer{loop, world, backend};
    MeshPtr hex = MeshBuilder::HexPrism(1.0f, 0.5f);
    MeshPtr box = MeshBuilder::Box({1, 1, 1});
    MaterialPtr white = Material::Make("White", Color::White());

    // Returns a reference to a component that belongs to the world, valid only while its object
    // lives.
    MeshRenderer& AddRenderer(const std::string& name, MeshPtr mesh, MaterialPtr mat, Vec3 pos = {}) {
        scene::GameObject& go = world.CreateObject(name);
        go.GetTransform().SetPosition(pos);
        return go.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            loop.RunFrame(1.0 / 60.0);
    }
};

} // namespace

TEST_F(RenderFixture, IdenticalMeshesShareOneInstancedBatch) {
    // The tiles form a 20 by 20 grid and differ only in position, which is instance data, so they
    // can share one batch.
    for (int i = 0; i < 400; ++i)
        AddRenderer("tile", hex, white, {float(i % 20) * 2, 0, float(i / 20) * 2});
    auto red = Material::Make("Red", Color::Red());
    for (int i = 0; i < 6; ++i)
        AddRenderer("car", box, red, {float(i), 1, 0});
    Step();
    // BuildFrame gathers a frame without submitting it. The backend's count of 1 below therefore
    // comes from Step alone.
    RenderFrame f = renderer.BuildFrame();
    ASSERT_EQ(f.batches.size(), 2u);
    EXPECT_EQ(f.batches[0].instances.size(), 400u);
    EXPECT_EQ(f.batches[1].instances.size(), 6u);
    const RenderStats& s = renderer.LastStats();
    EXPECT_EQ(s.instances, 406);
    // sky + water + two batches + their two shadow casts
    EXPECT_EQ(s.drawCalls, 6);
    EXPECT_EQ(backend.FrameCount(), 1);
}

// A mirroring world matrix (an odd number of negative scales, here through the parent) turns the
// triangles' winding round: such instances batch apart, marked for the opposite front-face rule.
TEST_F(RenderFixture, MirroredInstancesBatchApart) {
    AddRenderer("plain", box, white);
    scene::GameObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetLocalScale({-1, 1, 1});
    // The child's own scale is positive, so the flip shows only in its world matrix, inherited
    // from the parent.
    scene::GameObject& child = world.CreateObject("mirrored", &parent.GetTransform());
    child.AddComponent<MeshRenderer>(box, white);
    MeshRenderer& twice = AddRenderer("twice", box, white);
    twice.GetTransform().SetLocalScale({-1, -1, 1}); // two flips: not mirrored
    RenderFrame f = renderer.BuildFrame();
    // The single flip gets a batch of its own, while the double flip multiplies out to a positive
    // determinant and joins "plain".
    ASSERT_EQ(f.batches.size(), 2u);
    EXPECT_FALSE(f.batches[0].mirrored);
    EXPECT_EQ(f.batches[0].instances.size(), 2u);
    EXPECT_TRUE(f.batches[1].mirrored);
    EXPECT_EQ(f.batches[1].instances.size(), 1u);
}

TEST_F(RenderFixture, DifferentShadingFlagsOrTexturesSplitBatches) {
    AddRenderer("a", hex, white);
    AddRenderer("b", hex, Material::Make("Unlit", Color::White(), false));
    MeshRenderer& c = AddRenderer("c", hex, white);
    c.SetCastShadows(false);
    auto textured = Material::Make("Textured", Color::White());
    auto image = std::make_shared<CpuImage>();
    image->id = 99;
    textured->texture = image;
    AddRenderer("d", hex, textured);
    AddRenderer("e", hex, Material::Make("OtherWhite", Color::White())); // same flags: joins "a"
    // Five renderers give four batches: "a" with "e", then "b", "c" and "d" alone. Material
    // objects may differ as long as what they ask of the shading matches.
    EXPECT_EQ(renderer.BuildFrame().batches.size(), 4u);
}

// The block overrides the colour for one renderer. It wins over the material's colour when
// DrawColor is asked and leaves the shared material alone.
TEST_F(RenderFixture, PropertyBlockColourChangesOneRendererOnly) {
    MeshRenderer& a = AddRenderer("a", hex, white);
    MeshRenderer& b = AddRenderer("b", hex, white);
    PropertyBlock block;
    block.SetColor("_Color", Color(1, 0, 0, 1));
    a.SetPropertyBlock(block);
    EXPECT_EQ(a.DrawColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(b.DrawColor(), Color::White());
    EXPECT_EQ(white->color, Color::White()); // the shared material is untouched
    // the caller's block is copied: changing it later needs another SetPropertyBlock
    block.SetColor(PropertyBlock::ColorId(), Color(0, 1, 0, 1));
    EXPECT_EQ(a.DrawColor(), Color(1, 0, 0, 1));
    RenderFrame f = renderer.BuildFrame();
    // Colour travels with each instance, so an override does not split the batch.
    ASSERT_EQ(f.batches.size(), 1u);
    EXPECT_EQ(f.batches[0].instances[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(f.batches[0].instances[1].color, Color::White());
    // an unrelated property does not change the colour
    PropertyBlock other;
    other.SetColor("_EmissionColor", Color(0, 0, 1, 1));
    b.SetPropertyBlock(other);
    EXPECT_EQ(b.DrawColor(), Color::White());
    // Setting the colour by name and by id has to reach the same slot, as the two SetColor calls
    // above rely on.
    EXPECT_EQ(PropertyBlock::PropertyToID("_Color"), PropertyBlock::ColorId());
}

TEST_F(RenderFixture, OnlyEnabledRenderersInActiveHierarchiesDraw) {
    MeshRenderer& disabled = AddRenderer("disabled", hex, white);
    disabled.SetEnabled(false);
    scene::GameObject& parent = world.CreateObject("parent");
    scene::GameObject& child = world.CreateObject("child", &parent.GetTransform());
    child.AddComponent<MeshRenderer>(hex, white);
    AddRenderer("visible", hex, white);
    MeshRenderer& destroyed = AddRenderer("destroyed", hex, white);
    AddRenderer("no mesh", nullptr, white);
    // Of five renderers, the disabled one and the one without a mesh are left out.
    EXPECT_EQ(renderer.BuildFrame().batches[0].instances.size(), 3u); // child, visible, destroyed
    // Only the parent is switched off. The child's own state is untouched, yet it must stop
    // drawing and come back with the parent.
    parent.SetActive(false);
    world.Destroy(destroyed.GetGameObject());
    // Destroy takes effect for drawing at once, before the frame ends, so just "visible" is left.
    EXPECT_EQ(renderer.BuildFrame().batches[0].instances.size(), 1u);
    disabled.SetEnabled(true);
    parent.SetActive(true);
    // The three are now "disabled", "child" and "visible"; the destroyed one does not return.
    EXPECT_EQ(renderer.BuildFrame().batches[0].instances.size(), 3u);
    Step(); // the destroyed renderer's memory is freed at frame end; nothing dangles
    EXPECT_EQ(renderer.BuildFrame().batches[0].instances.size(), 3u);
}

TEST_F(RenderFixture, WorldBoundsFollowTheObjectWithTheNullBackend) {
    // Radius 0.5 and width 0.3 give half sizes of 0.5 in Y and 0.15 along the axle.
    MeshRenderer& wheel = AddRenderer("wheel", MeshBuilder::Wheel(0.5f, 0.3f), white, {2, 1, 0});
    Bounds b = wheel.Bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-4f);
    EXPECT_NEAR(b.center.y, 1, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.15f, 1e-3f); // the axle lies along X
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-3f);
    // Bounds must follow the transform without a frame being run: doubling the scale turns 0.5
    // into 1.0 straight away.
    wheel.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(wheel.Bounds().extents.y, 1.0f, 1e-3f);
}

TEST_F(RenderFixture, CameraUsesTheScreenSizeAndKeepsItWhenMinimised) {
    scene::GameObject& go = world.CreateObject("camera");
    Camera& cam = go.AddComponent<Camera>();
    // The field of view is vertical. Half of 90 degrees has a tangent of 1, so a point one unit up
    // at one unit of depth sits exactly on the top edge.
    cam.fieldOfView = 90;
    renderer.SetScreenSize(200, 100);
    renderer.SetScreenSize(0, 0); // minimised: keeps 200 x 100
    EXPECT_EQ(cam.PixelWidth(), 200);
    EXPECT_EQ(cam.PixelHeight(), 100);
    Vec3 s = cam.WorldToScreenPoint({0, 1, 1}); // 45 degrees up: the top edge
    EXPECT_NEAR(s.x, 100, 1e-3f);
    // Screen Y grows upward: the top edge of a 100 pixel high screen is 100, not 0.
    EXPECT_NEAR(s.y, 100, 1e-3f);
    EXPECT_EQ(renderer.MainCamera(), &cam);
    Camera& second = world.CreateObject("second").AddComponent<Camera>();
    // The enabled camera with the lowest depth is the main one, so -1 takes over from the first
    // camera until it is disabled.
    second.depth = -1;
    EXPECT_EQ(renderer.MainCamera(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(renderer.MainCamera(), &cam);
}

TEST_F(RenderFixture, ComponentsEnabledBeforeTheRendererAreFound) {
    // The fixture's renderer exists before any object does, so this case needs its own loop and
    // world, filled before the renderer is made.
    Time t;
    FrameLoop l{t};
    scene::World w{l, t, random};
    w.CreateObject("early").AddComponent<MeshRenderer>(hex, white);
    NullRenderBackend nb;
    Renderer late{l, w, nb};
    EXPECT_EQ(late.MeshRendererCount(), 1);
}

TEST_F(RenderFixture, ParticlesBurstLiveTheirLifetimeAndFade) {
    scene::GameObject& go = world.CreateObject("fx");
    ParticleSettings s;
    s.rateOverTime = 0;
    // Each burst is a time and a count: 30 particles at the start and 20 more at half a second.
    s.bursts = {{0.0f, 30}, {0.5f, 20}};
    s.looping = false;
    s.startLifetime = 1.0f;
    s.startColor = Color(1, 0.5f, 0, 1);
    s.endColor = Color(1, 0.5f, 0, 0);
    ParticleSystem& ps = go.AddComponent<ParticleSystem>(s);
    EXPECT_EQ(ps.ParticleCount(), 30); // the burst at 0 fires on play
    // This step passes the 0.5 s mark while the first burst is still younger than its 1 s
    // lifetime, so 30 + 20 are alive.
    ps.Simulate(0.6f);
    EXPECT_EQ(ps.ParticleCount(), 50);
    ps.Simulate(0.5f); // the first 30 reached their lifetime
    EXPECT_EQ(ps.ParticleCount(), 20);
    EXPECT_FALSE(ps.IsEmitting()); // not looping: the cycle ended
    std::vector<EffectVertex> v;
    ps.AppendVertices(v, math::Right, math::Up);
    // Each particle is a quad of two triangles, six vertices without an index list.
    ASSERT_EQ(v.size(), 20u * 6u);
    // The first burst is gone, so v[0] belongs to the second. Half of its 1 s lifetime brings
    // alpha from 1 down to 0.5.
    EXPECT_NEAR(v[0].color.a, 0.5f, 1e-4f); // emitted when the cycle passed 0.5 s, half its life ago
    // One more second outlasts the remaining 20, and with the cycle over nothing replaces them.
    ps.Simulate(1.0f);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(RenderFixture, ParticleRateAndStopAndCap) {
    ParticleSettings s;
    s.rateOverTime = 100;
    s.startLifetime = 10;
    s.maxParticles = 150;
    ParticleSystem& ps = world.CreateObject("fx").AddComponent<ParticleSystem>(s);
    // A rate of 100 is about 1.67 particles per step. The fraction has to carry over: dropping it
    // would leave 60 after one second instead of about 100.
    for (int i = 0; i < 60; ++i)
        ps.Simulate(1.0f / 60.0f);
    EXPECT_NEAR(ps.ParticleCount(), 100, 1);
    // Another second would bring the total to 200. None has reached the lifetime of 10 s, so the
    // cap alone holds it at 150.
    ps.Simulate(1.0f);
    EXPECT_EQ(ps.ParticleCount(), 150);
    ps.Stop();
    // Emptying the system first means that a count above zero after the next step could only come
    // from new emission.
    ps.Clear();
    ps.Simulate(1.0f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    // world space: particles stay where they were emitted when the object moves away
    ps.Play();
    ps.Emit(1);
    ps.SetEmitting(false);
    ps.GetTransform().SetPosition({100, 0, 0});
    std::vector<EffectVertex> v;
    ps.AppendVertices(v, math::Right, math::Up);
    ASSERT_FALSE(v.empty());
    // A particle that followed its object would now be near x = 100.
    EXPECT_LT(v[0].position.x, 10);
}

TEST_F(RenderFixture, TrailKeepsRecentPointsAndStopsWhenNotEmitting) {
    TrailRenderer& trail = world.CreateObject("car").AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    // The points lie one unit apart, far beyond the minimum distance, so age alone decides which
    // are kept.
    for (int i = 0; i < 10; ++i)
        trail.Sample({float(i), 0, 0}, 0.1f);
    // points older than 0.5 s are gone: the newest six remain (ages 0..0.5)
    EXPECT_EQ(trail.PointCount(), 6);
    std::vector<EffectVertex> v;
    trail.AppendVertices(v, {0, 10, 0});
    // Six points span five segments, with six vertices for each.
    EXPECT_EQ(v.size(), 5u * 6u);
    trail.SetEmitting(false);
    // Samples taken while not emitting still age the trail: one second passes, the old points
    // expire and the new position is not recorded.
    for (int i = 0; i < 10; ++i)
        trail.Sample({50, 0, 0}, 0.1f);
    EXPECT_EQ(trail.PointCount(), 0);
    // standing still does not pile up points
    trail.SetEmitting(true);
    // Only 0.1 s passes in total, well within the trail's 0.5 s, so expiry cannot be what keeps
    // the count low.
    for (int i = 0; i < 10; ++i)
        trail.Sample({1, 0, 0}, 0.01f);
    EXPECT_LE(trail.PointCount(), 2);
}

TEST_F(RenderFixture, TrailHasNoGapsWhereTheObjectPausedForAFrame) {
    // frames faster than the physics steps: some frames see the object where the last one left it
    TrailRenderer& trail = world.CreateObject("missile").AddComponent<TrailRenderer>();
    trail.time = 1.0f;
    trail.minVertexDistance = 0.08f;
    // Repeated values are frames in which the object did not move. Each real move of 0.12 exceeds
    // the minimum of 0.08, and the 0.08 s in total lets no point expire.
    for (float x : {0.0f, 0.12f, 0.12f, 0.24f, 0.36f, 0.36f, 0.36f, 0.48f})
        trail.Sample({x, 0, 0}, 0.01f);
    std::vector<EffectVertex> v;
    trail.AppendVertices(v, {0, 10, 0});
    ASSERT_FALSE(v.empty());
    for (size_t i = 0; i < v.size(); i += 6) { // each segment's quad: {l0, r0, r1, l0, r1, l1}
        // A segment between two equal points has no direction to widen across, and normalising it
        // would give values that are not finite.
        for (size_t k = 0; k < 6; ++k)
            ASSERT_TRUE(std::isfinite(v[i + k].position.x) && std::isfinite(v[i + k].position.z)) << i;
        // Vertices 0 and 1 are the two sides at the segment's start, 5 and 2 those at its end. If
        // either pair met, the ribbon would pinch shut there.
        EXPECT_GT(math::Distance(v[i].position, v[i + 1].position), 0.05f) << "segment " << i / 6;
        EXPECT_GT(math::Distance(v[i + 5].position, v[i + 2].position), 0.05f) << "segment " << i / 6;
    }
}

TEST_F(RenderFixture, HeadlessScreenshotFailsWithALogLineNotACrash) {
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent-dir/shot.png"));
    // The request is only noted here and handled during the next frame. It must be cleared even on
    // failure, or it would stay pending.
    renderer.RequestScreenshot("/nonexistent-dir/shot.png");
    Step();
    EXPECT_FALSE(renderer.HasPendingScreenshot());
    EXPECT_TRUE(Renderer::TimestampedName().starts_with("screenshot-"));
}

TEST_F(RenderFixture, RenderersOutOfViewAndShadowReachAreLeftOut) {
    scene::GameObject& camObject = world.CreateObject("camera");
    camObject.GetTransform().SetPosition({0, 10, -10});
    // From (0, 10, -10) this direction leads straight to the origin, where the "in view" tile
    // stands.
    camObject.GetTransform().SetRotation(math::LookRotation(Vec3(0, -10, 10)));
    camObject.AddComponent<Camera>();
    renderer.SetScreenSize(800, 600);
    AddRenderer("in view", hex, white, {0, 0, 0});
    AddRenderer("behind, in shadow reach", hex, white, {0, 0, -25});
    AddRenderer("far behind", hex, white, {0, 0, -300});
    AddRenderer("far to the side", hex, white, {500, 0, 0});
    // The tile at z = -25 is outside the view but close enough for its shadow to matter, so it
    // stays. The two distant ones are dropped.
    EXPECT_EQ(renderer.BuildFrame().batches[0].instances.size(), 2u);
    renderer.Settings().shadows = false; // nothing is kept for shadows any more
    EXPECT_EQ(renderer.BuildFrame().batches[0].instances.size(), 1u);
    renderer.SetCulling(false);
    EXPECT_EQ(renderer.BuildFrame().batches[0].instances.size(), 4u);
}

// A lower graphics level thins the effects (bursts keep at least one particle), compares one shadow
// texel and, at low, draws the simple water; the scene's own switches still win.
TEST_F(RenderFixture, QualityLevelsThinParticlesAndSimplifyTheWater) {
    // Medium keeps three quarters and low keeps half: 18 becomes 13.5, rounded to 14, and then 9.
    // A burst of one stays at one, though half of it would be less.
    const struct {
        QualityLevel level;
        int burstOf18, burstOf1, rateOf120;
        bool detailedWater, smoothShadows;
    } cases[] = {{QualityLevel::High, 18, 1, 120, true, true},
                 {QualityLevel::Medium, 14, 1, 90, true, false},
                 {QualityLevel::Low, 9, 1, 60, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.level));
        renderer.SetQuality(c.level);
        ParticleSettings s;
        s.rateOverTime = 0;
        // The long lifetime keeps particles from expiring, so the counts show emission only.
        s.startLifetime = 100;
        s.playOnEnable = false;
        ParticleSystem& ps = world.CreateObject("fx").AddComponent<ParticleSystem>(s);
        ps.Emit(18);
        EXPECT_EQ(ps.ParticleCount(), c.burstOf18);
        ps.Clear();
        ps.Emit(1);
        EXPECT_EQ(ps.ParticleCount(), c.burstOf1);
        ps.Clear();
        ps.settings.rateOverTime = 120;
        ps.Play();
        for (int i = 0; i < 60; ++i)
            ps.Simulate(1.0f / 60.0f);
        EXPECT_NEAR(ps.ParticleCount(), c.rateOf120, 1);
        // The built frame carries the settings after the quality level has been applied to the
        // scene's own.
        EXPECT_EQ(renderer.BuildFrame().settings.detailedWater, c.detailedWater);
        EXPECT_EQ(renderer.BuildFrame().settings.smoothShadows, c.smoothShadows);
    }
    // With the scene's switches off, even the high level must not turn them back on: a feature
    // needs both to allow it.
    renderer.Settings().detailedWater = false;
    renderer.Settings().smoothShadows = false;
    renderer.SetQuality(QualityLevel::High);
    EXPECT_FALSE(renderer.BuildFrame().settings.detailedWater);
    EXPECT_FALSE(renderer.BuildFrame().settings.smoothShadows);

    // a system no renderer draws (made with the renderer gone) emits in full
    renderer.SetQuality(QualityLevel::Low);
    ParticleSettings s;
    s.playOnEnable = false;
    scene::GameObject& go = world.CreateObject("fx");
    ParticleSystem& alone = go.AddComponent<ParticleSystem>(s);
    renderer.Unregister(alone);
    alone.Emit(18);
    // The low level still set on the renderer would have cut this burst to 9.
    EXPECT_EQ(alone.ParticleCount(), 18);
}
