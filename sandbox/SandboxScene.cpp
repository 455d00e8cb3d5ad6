/*
 * Assembles the demo scene out of engine objects and keeps pointers to the few it needs
 * afterwards. Build runs once; from then on the World drives the components, while a LateUpdate
 * hook copies the ball controller's tile count into the status text. The reset button and the dev
 * panel both go through ResetTiles, which clears the tiles and that count together. WriteProbes
 * and TileDrawCalls only read the scene, for tests and measurements. The pointers are to objects
 * the World holds, so they are good only until those are destroyed.
 */
#include "sandbox/SandboxScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/HexPrism.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "sandbox/BallController.h"
#include "sandbox/CarMover.h"
#include "sandbox/FadePulse.h"
#include "sandbox/FollowCamera.h"
#include "sandbox/TileLook.h"

#if HD_DEV_TOOLS
#include <imgui.h>
#endif

#include <cmath>
#include <fstream>

#ifndef HD_SANDBOX_ASSETS_DIR
#define HD_SANDBOX_ASSETS_DIR "assets"
#endif

namespace sandbox {

using namespace engine;

namespace {
constexpr float TileRadius = 1.0f;
constexpr float TileHeight = 0.8f;
constexpr float TileSpacing = 1.06f; // gap between tiles, as a factor of their size
const Color PanelColor = Color::FromHex(0x1d2740);
const Color SwatchColor = Color::FromHex(0x2ec4b6);
const Vec3 FountainPosition{5.0f, 0.4f, 5.0f};
} // namespace

SandboxScene::SandboxScene(scene::World& world, render::Renderer& renderer, ui::UiSystem& ui,
                           const SandboxOptions& options)
    : _world(world), _renderer(renderer), _ui(ui), _options(options) {}

SandboxScene::~SandboxScene() {
    _statusHook.Reset(); // before the members its hook reads
}

std::string SandboxScene::AssetPath(const std::string& relative) {
    return std::string(HD_SANDBOX_ASSETS_DIR) + "/" + relative;
}

void SandboxScene::Build() {
    BuildArena();
    BuildBall();
    BuildCars();
    BuildFountain();
    BuildUi();
    // Added last, once the controller and the text it reads exist. The hook captures this, so it
    // must not outlive the scene.
    _statusHook = _world.GetFrameLoop().Add(
        FramePhase::LateUpdate, [this] { RefreshStatus(); }, engine::FrameOrder::Default, "sandbox status");
}

void SandboxScene::BuildArena() {
    // One mesh, one material and one set of hull points serve all the tiles; only the position
    // differs.
    _tileMesh = render::MeshBuilder::HexPrism(TileRadius, TileHeight, 0.07f);
    auto white = render::Material::Make("TileWhite", TileLook::Resting);
    std::vector<Vec3> hull = physics::HexPrismPoints(TileRadius, TileHeight, TileHeight * 0.5f);
    int count = std::max(_options.tiles, 1);
    // A near-square grid with room for count tiles: 10 tiles give 4 columns and, rounding up, 3
    // rows, the last with 2 tiles.
    int cols = int(std::ceil(std::sqrt(float(count))));
    int rows = (count + cols - 1) / cols;
    // Hexagons with a corner pointing along Z sit sqrt(3) radii apart in a row, and rows 1.5 radii
    // apart; with the spacing factor that is about 1.84 and 1.59.
    float dx = std::sqrt(3.0f) * TileRadius * TileSpacing, dz = 1.5f * TileRadius * TileSpacing;
    scene::GameObject& grid = _world.CreateObject("Grid");
    for (int i = 0; i < count; ++i) {
        int c = i % cols, r = i / cols;
        // Centres the grid on the origin and shifts odd rows by half a tile so they interlock.
        // With 20 columns, column 0 of row 0 is at x = -9.5 * 1.836, about -17.4. Half the height
        // below zero puts the tile tops at y = 0.
        Vec3 pos{(float(c) - float(cols - 1) * 0.5f + ((r & 1) ? 0.5f : 0.0f)) * dx, -TileHeight * 0.5f,
                 (float(r) - float(rows - 1) * 0.5f) * dz};
        scene::GameObject& tile = _world.CreateObject("Tile", &grid.GetTransform());
        tile.SetTag("GridPart");
        tile.GetTransform().SetPosition(pos);
        tile.AddComponent<render::MeshRenderer>(_tileMesh, white);
        tile.AddComponent<physics::ConvexHullCollider>().SetPoints(hull);
        _tiles.push_back(&tile.AddComponent<TileLook>());
    }
}

void SandboxScene::BuildBall() {
    scene::GameObject& ball = _world.CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 1.2f, 0});
    ball.AddComponent<render::MeshRenderer>(render::MeshBuilder::Sphere(0.5f, 32),
                                            render::Material::Make("Ball", Color::FromHex(0x2f8cff)));
    // Added before BallController, whose Awake looks the Rigidbody up.
    auto& body = ball.AddComponent<physics::Rigidbody>();
    body.SetMass(1.0f);
    body.SetAngularDrag(0.4f);
    ball.AddComponent<physics::SphereCollider>().SetRadius(0.5f);
    _ballController = &ball.AddComponent<BallController>();
    auto& trail = ball.AddComponent<render::TrailRenderer>();
    trail.startWidth = 0.5f;
    trail.time = 0.6f;
    trail.startColor = Color(0.75f, 0.88f, 1.0f, 0.55f);
    trail.endColor = Color(0.75f, 0.88f, 1.0f, 0.0f);
    _ball = &ball;

    scene::GameObject& camObject = _world.CreateObject("Main Camera");
    auto& cam = camObject.AddComponent<render::Camera>();
    cam.fieldOfView = 55.0f;
    cam.farClipPlane = 600.0f;
    auto& follow = camObject.AddComponent<FollowCamera>();
    follow.SetTarget(ball);
    // Needs the target set and the ball in place; without this call the camera would start at its
    // default spot and glide in.
    follow.SnapToTarget();
}

void SandboxScene::BuildCars() {
    using render::MeshBuilder;
    auto body = MeshBuilder::RoundedBox({1.3f, 0.45f, 2.3f}, 0.18f, 3);
    auto cabin = MeshBuilder::RoundedBox({1.05f, 0.42f, 1.1f}, 0.16f, 3);
    auto wheel = MeshBuilder::Wheel(0.32f, 0.26f, 18);
    Color rubber{0.18f, 0.18f, 0.2f, 1};
    // The parts hold bare pointers into body, cabin and wheel, so those must stay alive until
    // Merge has run.
    std::vector<render::MeshPart> parts = {
        {body.get(), math::TRS({0, 0, 0}, math::Identity(), math::One), Color::White()},
        {cabin.get(), math::TRS({0, 0.38f, -0.15f}, math::Identity(), math::One),
         Color(0.82f, 0.9f, 1.0f, 1)},
    };
    for (float x : {-0.62f, 0.62f})
        for (float z : {-0.75f, 0.8f})
            parts.push_back({wheel.get(), math::TRS({x, -0.2f, z}, math::Identity(), math::One), rubber});
    auto carMesh = MeshBuilder::Merge(parts);
    auto paint = render::Material::Make("CarPaint", Color::White());
    const unsigned colors[] = {0xff6b35, 0xffd23f, 0x3bceac, 0x7b2cbf, 0xee4266, 0x0ead69};
    for (int i = 0; i < _options.cars; ++i) {
        scene::GameObject& car = _world.CreateObject("Car");
        auto& renderer = car.AddComponent<render::MeshRenderer>(carMesh, paint);
        render::PropertyBlock block;
        block.SetColor(render::PropertyBlock::ColorId(), Color::FromHex(colors[i % 6]));
        renderer.SetPropertyBlock(block);
        // Cars spread evenly around the centre and take turns on three lanes at two speeds. With 6
        // cars, car 4 gets radius 9, angle 240 and speed 5.
        auto& mover = car.AddComponent<CarMover>();
        mover.radius = 6.5f + float(i % 3) * 2.5f;
        mover.angle = float(i) * 360.0f / float(std::max(_options.cars, 1));
        mover.speed = 5.0f + float(i % 2);
        mover.Place();
        scene::GameObject& tail = _world.CreateObject("Trail", &car.GetTransform());
        tail.GetTransform().SetLocalPosition({0, -0.3f, -1.15f});
        auto& trail = tail.AddComponent<render::TrailRenderer>();
        trail.startWidth = 0.9f;
        trail.time = 0.45f;
        trail.startColor = Color(1, 1, 1, 0.35f);
        trail.endColor = Color(1, 1, 1, 0);
    }
}

void SandboxScene::BuildFountain() {
    if (_options.particles <= 0)
        return;
    scene::GameObject& fx = _world.CreateObject("Fountain");
    fx.GetTransform().SetPosition(FountainPosition);
    render::ParticleSettings s;
    s.startLifetime = 2.0f;
    // Emission balances lifetime: 200 particles living 2 s need 100 a second to keep 200 alive,
    // which is also the cap.
    s.rateOverTime = float(_options.particles) / s.startLifetime;
    s.maxParticles = _options.particles;
    s.startSpeed = 7.0f;
    s.gravity = 7.0f;
    s.coneAngle = 14.0f;
    s.startSize = 0.35f;
    s.endSize = 0.12f;
    s.startColor = Color(0.85f, 0.95f, 1.0f, 0.9f);
    s.endColor = Color(0.45f, 0.75f, 1.0f, 0.0f);
    // An opening burst, so the spray doesn't start out thin; it is limited so that 10 particles in
    // all means a burst of 10, not 40.
    s.bursts = {{0.0f, std::min(40, _options.particles)}};
    fx.AddComponent<render::ParticleSystem>(s);
}

void SandboxScene::BuildUi() {
    using ui::UiFactory;
    ui::Canvas& canvas = UiFactory::CreateCanvas(_world, "SandboxUi");
    scene::Transform& root = canvas.GetGameObject().GetTransform();
    ui::Image& panel = UiFactory::CreateImage(_world, "Panel", root, {600, 400}, PanelColor);
    panel.SetShape(ui::ImageShape::RoundedRectangle);
    panel.SetCornerRadius(32);
    auto* panelRect = panel.GetGameObject().GetComponent<ui::RectTransform>();
    // Anchor and pivot are both the top-left corner, so the panel keeps 48 units from the canvas's
    // left and top edges whatever the canvas's size. Y points up, hence the negative offset.
    panelRect->SetAnchors({0, 1}, {0, 1});
    panelRect->SetPivot({0, 1});
    panelRect->SetAnchoredPosition({48, -48});
    scene::Transform& p = panel.GetGameObject().GetTransform();

    // Positions a child by its top-left corner relative to the panel's, as above: the reset
    // button, at y -264 and 96 high, ends 40 above the bottom of the 400-high panel.
    auto place = [](scene::GameObject& go, Vec2 pos) {
        auto* rt = go.GetComponent<ui::RectTransform>();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition(pos);
    };
    ui::Text& title = UiFactory::CreateText(_world, "Title", p, {440, 70}, "Engine sandbox", 48);
    title.SetAlignment(ui::TextAnchor::MiddleLeft);
    title.SetColor(Color::White());
    place(title.GetGameObject(), {36, -28});
    ui::Image& swatch = UiFactory::CreateImage(_world, "Swatch", p, {72, 72}, SwatchColor);
    place(swatch.GetGameObject(), {496, -28});
    _swatch = swatch.GetGameObject().GetComponent<ui::RectTransform>();

    _status = &UiFactory::CreateText(_world, "Status", p, {530, 56}, "Tiles lit: 0", 38);
    _status->SetAlignment(ui::TextAnchor::MiddleLeft);
    _status->SetColor(Color::FromHex(0xc9d6ea));
    place(_status->GetGameObject(), {36, -112});

    ui::Text& hint = UiFactory::CreateText(_world, "Hint", p, {530, 56}, "Roll: arrows, WASD, drag", 32);
    hint.SetAlignment(ui::TextAnchor::MiddleLeft);
    hint.SetColor(Color::FromHex(0xffd23f));
    place(hint.GetGameObject(), {36, -176});
    // FadePulse looks for the CanvasGroup on its own object, so the hint needs both.
    hint.GetGameObject().AddComponent<ui::CanvasGroup>();
    hint.GetGameObject().AddComponent<FadePulse>();

    ui::Button& reset =
        UiFactory::CreateButton(_world, "ResetButton", p, {300, 96}, "Reset tiles", Color::FromHex(0xf0452e));
    place(reset.GetGameObject(), {36, -264});
    if (auto* label = reset.GetGameObject().GetComponentInChildren<ui::Text>())
        label->SetColor(Color::White());
    _click = &reset.GetGameObject().AddComponent<audio::AudioSource>();
    std::string error;
    if (auto clip = audio::AudioClip::LoadWav(AssetPath("sounds/Click.wav"), error))
        _click->SetClip(clip);
    else
        log::Warning("Sandbox: no click sound ({0})", error);
    _clickSubscription = reset.OnClick().Subscribe([this] {
        _click->Play();
        ResetTiles();
    });
}

// Looks and count are cleared together; clearing one alone would leave the status text at odds
// with the lit tiles.
void SandboxScene::ResetTiles() {
    for (TileLook* t : _tiles)
        t->ResetLook();
    if (_ballController)
        _ballController->ResetCount();
}

void SandboxScene::RefreshStatus() {
    int n = _ballController ? _ballController->TilesTouched() : 0;
    // Sets the text only when the number changes. _shownCount starts at -1, so the first pass
    // writes even a count of 0.
    if (_status && n != _shownCount) {
        _shownCount = n;
        _status->SetText("Tiles lit: " + std::to_string(n));
    }
}

int SandboxScene::TileDrawCalls() const {
    // Builds a frame description afresh and picks out batches by the shared tile mesh. A lit,
    // shadow-casting batch is drawn twice while shadows are on, so one such batch counts as 2, or
    // 1 with shadows off.
    render::RenderFrame f = _renderer.BuildFrame();
    int calls = 0;
    for (const render::DrawBatch& b : f.batches)
        if (b.mesh == _tileMesh.get() && !b.instances.empty())
            calls += (f.settings.shadows && b.castShadows && b.lit) ? 2 : 1;
    return calls;
}

bool SandboxScene::WriteProbes(const std::string& path) const {
    std::ofstream out(path);
    if (!out) {
        log::Error("Cannot write {0}", path);
        return false;
    }
    render::Camera* cam = _renderer.MainCamera();
    int w = _renderer.ScreenWidth(), h = _renderer.ScreenHeight();
    ui::Rect panel{};
    if (auto* pr = _swatch ? _swatch->ParentRect() : nullptr)
        panel = pr->WorldRect();
    Vec3 ball = _ball ? _ball->GetTransform().Position() : Vec3(0.0f);
    int written = 0;
    // Samples every seventh tile to spread the probes over the arena, up to 16 lines; 400 tiles
    // give 58 candidates. Without a camera no tile line is written.
    for (size_t i = 0; cam && i < _tiles.size() && written < 16; i += 7) {
        const TileLook* t = _tiles[i];
        Vec3 top = t->GetTransform().Position() + Vec3(0, TileHeight * 0.5f, 0);
        Vec3 flat{top.x, 0, top.z};
        // The car lanes run from radius 6.5 to 11.5; the excluded band adds 2 on either side.
        float ring = std::sqrt(top.x * top.x + top.z * top.z);
        // in the open: away from the ball, the cars' ring, the fountain's spray, the UI panel, the edges
        if (t->IsTouched() || math::Distance(flat, Vec3(ball.x, 0, ball.z)) < 2.5f ||
            (ring > 4.5f && ring < 13.5f) ||
            math::Distance(flat, Vec3(FountainPosition.x, 0, FountainPosition.z)) < 3.5f)
            continue;
        Vec3 s = cam->WorldToScreenPoint(top);
        if (s.z <= 0 || s.x < 24 || s.y < 24 || s.x > float(w - 24) || s.y > float(h - 24))
            continue;
        if (s.x > panel.XMin() - 24 && s.x < panel.XMax() + 24 && s.y > panel.YMin() - 24 &&
            s.y < panel.YMax() + 24)
            continue;
        // Screen points count y from the bottom, the file from the top: with h = 720, y 500
        // becomes 220.
        out << "tile " << int(s.x) << ' ' << int(float(h) - s.y) << '\n';
        ++written;
    }
    if (_swatch) {
        ui::Rect r = _swatch->WorldRect();
        // Rounds instead of truncating, so a channel a hair under 46/255 still comes out as 46.
        auto byte = [](float v) { return int(std::lround(v * 255.0f)); };
        out << "ui " << int(r.x + r.width * 0.5f) << ' ' << int(float(h) - (r.y + r.height * 0.5f)) << ' '
            << byte(SwatchColor.r) << ' ' << byte(SwatchColor.g) << ' ' << byte(SwatchColor.b) << '\n';
    }
    return bool(out);
}

void SandboxScene::DrawDevPanel(const render::RenderStats& stats) {
#if HD_DEV_TOOLS
    ImGui::Text("draw calls %d (shadow %d), batches %d", stats.drawCalls, stats.shadowDrawCalls,
                stats.batches);
    ImGui::Text("instances %d, triangles %lld", stats.instances, (long long)stats.triangles);
    ImGui::Text("tiles %zu, lit %d", _tiles.size(), _ballController ? _ballController->TilesTouched() : 0);
    // A reference, so the widgets below change the renderer's live settings.
    render::RenderSettings& s = _renderer.Settings();
    ImGui::Checkbox("shadows", &s.shadows);
    ImGui::SliderFloat("fog start", &s.fogStart, 0, 300);
    ImGui::SliderFloat("fog end", &s.fogEnd, 1, 600);
    ImGui::SliderFloat("water height", &s.waterHeight, -10, 0);
    // SliderFloat3 edits three floats in a row starting at x, so it relies on the vector's x, y
    // and z being contiguous.
    ImGui::SliderFloat3("sun direction", &s.lightDirection.x, -1, 1);
    if (ImGui::Button("reset tiles"))
        ResetTiles();
#else
    (void)stats;
#endif
}

} // namespace sandbox
