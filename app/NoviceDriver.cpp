/*
 * Turns the state of the grid into arrow-key presses, once per engine update. Frame finds the
 * scene objects, checks that the car may be driven, asks Decide for a key at intervals and queues
 * each change until its delay has passed, when Hold carries it out. Decide compares directions by
 * ClearDistance, which judges sample points with InView, NearestTile and LooksLikeFloor. _decided
 * is the newest choice and _holding the key actually down; they differ while a change waits in
 * _pending.
 */
#include "app/NoviceDriver.h"

#include "engine/di/Scope.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridPart.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

using engine::Vec3;
namespace math = engine::math;
using engine::input::Key;

namespace {
constexpr float TileReach = 0.95f; // a point farther than this from every tile centre is over the water
} // namespace

NoviceDriver::NoviceDriver(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup)
    : NoviceDriver(engine, startup, Settings{}) {}

NoviceDriver::NoviceDriver(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup,
                           Settings settings)
    : _engine(engine), _startup(startup), _settings(std::move(settings)), _keys(engine.ScriptedInput()) {
    // Without a scripted backend no frame callback is registered, so nothing else here runs and
    // Hold returns at once.
    if (_keys)
        _frames = engine.Scheduler().EveryUpdate([this] { Frame(); });
}

// The frame callback captures this, so it is dropped first; then the arrow still held is released,
// or the backend would keep it down after the driver is gone.
NoviceDriver::~NoviceDriver() {
    _frames.Dispose();
    Hold(0);
}

// Compares squared distances in x and z only, so a sunken tile is still found by its origin. A
// point 0.9 from the nearest centre gives 0.81, within 0.9025, and gets the tile; one at 1.0 gets
// nullptr, as does an empty list.
const game::Grid::GridPart* NoviceDriver::NearestTile(const std::vector<game::Grid::GridPart*>& tiles,
                                                      const Vec3& at) {
    const game::Grid::GridPart* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const game::Grid::GridPart* tile : tiles) {
        const Vec3 o = tile->OriginPos();
        const float d = (o.x - at.x) * (o.x - at.x) + (o.z - at.z) * (o.z - at.z);
        if (d < best) {
            best = d;
            nearest = tile;
        }
    }
    return best <= TileReach * TileReach ? nearest : nullptr;
}

bool NoviceDriver::LooksLikeFloor(const game::Grid::GridPart* nearest) {
    if (!nearest)
        return false; // the water past the edge
    // what shows: a tile that has dropped, or has begun to turn red
    if (nearest->OriginPos().y - nearest->GetTransform().Position().y > 0.05f)
        return false;
    return nearest->CurrentColor().g > 0.8f;
}

// Keeps what was found and asks the scope again while either handle tests false, so a partly built
// scene is simply retried next frame.
bool NoviceDriver::FindScene() {
    if (_player && _grid)
        return true;
    engine::di::Scope* scope = _startup.SceneScope();
    if (!scope)
        return false;
    if (auto* player = scope->TryResolve<game::PlayerLogic::Player>())
        _player = player;
    if (auto* grid = scope->TryResolve<game::Grid::GridDataContainer>())
        _grid = grid;
    return _player && _grid;
}

void NoviceDriver::Frame() {
    if (!FindScene())
        return;
    const double now = _engine.GetTime().TimeSinceStart();
    game::PlayerLogic::Player* player = _player.Get();
    game::PlayerLogic::PlayerController* controller = player->GetPlayerController();
    const bool driving = !player->IsDead && controller && controller->IsInputAllowed &&
                         player->GetGameObject().ActiveInHierarchy();
    // Dropping the queue and the last decision keeps a turn chosen before the stop from being
    // pressed after it. Setting the next decision to now makes the first frame of driving decide
    // at once.
    if (!driving) {
        _pending.clear();
        _decided = 0;
        Hold(0);
        _nextDecision = now;
        return;
    }
    // The next decision is counted from now, so a long frame costs decisions instead of causing a
    // burst of them.
    if (now >= _nextDecision) {
        _nextDecision = now + _settings.decisionSeconds;
        const int key = Decide();
        // Only changes are queued, all with the same delay, so the front is the earliest. With the
        // defaults, a change decided at 10.0 s is pressed on the first frame from 10.25 s on.
        if (key != _decided) {
            _decided = key;
            _pending.push_back({now + _settings.reactionSeconds, key});
        }
    }
    while (!_pending.empty() && _pending.front().at <= now + 1e-9) {
        Hold(_pending.front().key);
        _pending.pop_front();
    }
}

// The z test rejects points behind the camera, whose x and y could still fall inside the picture.
// With no camera nothing is in view, so ClearDistance reports each ray as clear.
bool NoviceDriver::InView(const Vec3& at) const {
    auto* renderer = _engine.World().Systems().Get<engine::render::Renderer>();
    engine::render::Camera* camera = renderer ? renderer->MainCamera() : nullptr;
    if (!camera)
        return false;
    const Vec3 p = camera->WorldToScreenPoint(at);
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= float(camera->PixelWidth()) &&
           p.y <= float(camera->PixelHeight());
}

// Expects a unit direction and a positive sampleStep. With a step of 0.35 and a range of 3.0 it
// samples 0.35, 0.7 and so on to 2.8, and returns the first bad distance or the range itself.
float NoviceDriver::ClearDistance(const Vec3& from, const Vec3& direction, float range) const {
    const auto& tiles = _grid->GridParts();
    // the tile under the car reddens as soon as the car is on it: the driver looks past it
    const game::Grid::GridPart* under = NearestTile(tiles, from);
    for (float d = _settings.sampleStep; d <= range + 1e-4f; d += _settings.sampleStep) {
        const Vec3 at = from + direction * d;
        if (!InView(at))
            return range; // beyond what the picture shows: nothing known to fear
        const game::Grid::GridPart* tile = NearestTile(tiles, at);
        // The null check matters when the car is itself over water: both pointers are then null,
        // and the water samples would be skipped as if they were the car's own tile.
        if (tile && tile == under)
            continue;
        if (!LooksLikeFloor(tile))
            return d;
    }
    return range;
}

int NoviceDriver::Decide() {
    game::PlayerLogic::Player* player = _player.Get();
    engine::physics::Rigidbody* body = player->Rigidbody();
    engine::scene::Transform* root = player->Transform();
    if (!body || !root)
        return 0;
    Vec3 from = body->GetTransform().Position();
    from.y = 0;
    Vec3 heading = root->Forward();
    heading.y = 0;
    if (math::SqrMagnitude(heading) < 1e-6f)
        return 0;
    heading = math::Normalize(heading);
    // as far ahead as the car goes in the look-ahead time at the speed it is going (felt, not known)
    const Vec3 velocity = body->Velocity();
    // At speed 2 the minimum of 2.5 applies and the default range is 3.0; at speed 5 it is 6.0.
    const float speed = std::hypot(velocity.x, velocity.z);
    const float range = _settings.lookAheadSeconds * std::max(speed, _settings.minSpeed);

    const float straight = ClearDistance(from, heading, range);
    if (straight >= range)
        return 0; // nothing ahead (again): no key
    if (_decided != 0)
        return _decided; // a turn once begun is held until straight ahead is clear

    // the clearest side (ties: the smaller turn, then toward the middle, which keeps away from the edge)
    const Vec3 toMiddle = math::Normalize(Vec3(-from.x, 0, -from.z) + Vec3(1e-4f, 0, 0));
    float bestClear = -1, bestAngle = 0, bestMiddle = -2;
    int bestKey = 0;
    for (float degrees : _settings.rayDegrees) {
        if (degrees == 0)
            continue;
        const Vec3 dir = math::AngleAxis(degrees, math::Up) * heading;
        const int key = math::Dot(dir, root->Right()) > 0 ? 1 : -1; // the right arrow turns to the right
        const float clear = ClearDistance(from, dir, range);
        const float middle = math::Dot(dir, toMiddle);
        // The 0.2 margin is less than the default sample step, so one sample more counts as
        // clearer. If all rays are equally clear, -70 gives way to -40 and that to -20; 20 then
        // wins only if it points more toward the middle.
        const bool tie = std::fabs(clear - bestClear) <= 0.2f;
        const bool smaller = std::fabs(degrees) < std::fabs(bestAngle) - 1;
        const bool same = std::fabs(std::fabs(degrees) - std::fabs(bestAngle)) <= 1;
        if (clear > bestClear + 0.2f || (tie && (smaller || (same && middle > bestMiddle)))) {
            bestClear = clear;
            bestAngle = degrees;
            bestMiddle = middle;
            bestKey = key;
        }
    }
    return bestKey;
}

// Passes only changes to the backend and releases the old arrow before pressing the other. Going
// from left straight to right counts as one turn, letting go as none.
void NoviceDriver::Hold(int key) {
    if (!_keys || key == _holding)
        return;
    if (_holding < 0)
        _keys->ReleaseKey(Key::LeftArrow);
    if (_holding > 0)
        _keys->ReleaseKey(Key::RightArrow);
    if (key < 0)
        _keys->PressKey(Key::LeftArrow);
    if (key > 0)
        _keys->PressKey(Key::RightArrow);
    if (key != 0)
        ++_turns;
    _holding = key;
}

} // namespace app
