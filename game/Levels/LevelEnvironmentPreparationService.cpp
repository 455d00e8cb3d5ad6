/*
 * Builds a stage from its catalogue entry and takes it down again: it places the level objects,
 * spawns the bots, seats the player's car and announces the outcome. PrepareLevel starts a routine
 * that clears the old objects, waits, and calls Build, which either fills _currentLevel or cleans
 * up and leaves a reason in _failure. The car is held still until FinishPreparation releases it,
 * and OnLevelFinish stops it again. Some bots are held back inactive in _hiddenBots and enter at
 * the grid's corners once few bots remain, which is triggered by the despawn event that Initialize
 * subscribes to.
 */
#include "game/Levels/LevelEnvironmentPreparationService.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Scope.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotStateMachine.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Core/GameSettings.h"
#include "game/Core/GridTrigger.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Core/LevelNumbers.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridPart.h"
#include "game/Grid/Point.h"
#include "game/Levels/IPickedMoneyListener.h"
#include "game/Levels/LevelObject.h"
#include "game/Levels/LevelObjectTemplates.h"
#include "game/Levels/LevelPrepareDispatcher.h"
#include "game/Levels/LevelStartDispatcher.h"
#include "game/Levels/LevelsContainer.h"
#include "game/Levels/PickableMoney.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerController.h"
#include "game/PlayerLogic/PlayerMissileLauncherController.h"
#include "game/Sound/AudioPlayer.h"
#include "game/Utils/Extensions.h"
#include "game/Vehicle/VehicleBehaviour.h"

#include <algorithm>
#include <cstdint>

namespace game::Levels {

using engine::Quat;
using engine::Vec3;
namespace math = engine::math;
using game::Bots::Bot;
using game::Grid::Point;

LevelEnvironmentPreparationService::LevelEnvironmentPreparationService(Services services) : _s(services) {
    _spawnedObjects.reserve(15);
}

LevelEnvironmentPreparationService::~LevelEnvironmentPreparationService() = default;

void LevelEnvironmentPreparationService::Initialize() {
    // This has to run before the first stage is played: the held-back bots are brought in only as
    // a result of this event.
    _despawnSubscription = _s.botsSpawnService.DeSpawned.Subscribe([this](Bot*) { OnBotDespawned(); });
}

void LevelEnvironmentPreparationService::PrepareLevel(int levelId, int subLevelId, bool isInit) {
    _s.routines.Start(Prepare(levelId, subLevelId, isInit), &_preparing);
}

engine::async::Routine LevelEnvironmentPreparationService::Prepare(int levelId, int subLevelId, bool isInit) {
    _s.gridTriggerComposer.ToggleTriggers(false);
    if (!_spawnedObjects.empty())
        ClearLevel();
    if (!isInit)
        ForceGridPartFall();
    // The wait separates tear-down from build: the old objects are cleared and the tiles told to
    // reset before it, and the new objects appear after it.
    co_await engine::async::Delay(PrepareDelayMs);
    if (!Build(levelId, subLevelId)) {
        // Carries the numbers as they were requested, not the mapped level, with the reason
        // recorded by Fail.
        _preparationFailed.OnNext({levelId, subLevelId, _failure});
        co_return;
    }
    // Announced only after Build has succeeded, so listeners find the bots already spawned;
    // LevelDifficultyController relies on this to set their ray factor.
    _levelPrepared.OnNext(_currentLevel);
    _s.levelPrepareDispatcher.PrepareLevel(_currentLevel);
}

bool LevelEnvironmentPreparationService::Build(int levelId, int subLevelId) {
    const int level = _s.levelsContainer.MapLevelId(levelId);
    engine::log::Info("Level to load {0}", level);
    // Stored before the first step that can fail, because Fail logs it.
    _failedLevelId = levelId;
    const LevelStaticData* levelData = _s.levelsContainer.Level(level);
    if (!levelData) {
        Fail("the levels catalogue has no level " + std::to_string(level));
        return false;
    }
    const bool bonus = subLevelId == BonusSubLevelId;
    // A failure can come halfway through, with earlier objects already in _spawnedObjects;
    // ClearLevel removes those.
    if (!SpawnLevelObjects(*levelData, bonus)) {
        ClearLevel();
        return false;
    }
    // Bonus stages and the solo test mode spawn no bots. If spawning fails, the bots made so far
    // go together with the level objects, so no half-built stage is left behind.
    if (!bonus && !_s.gameSettings.TestSoloMode && !SpawnMobs(level)) {
        ClearLevel();
        ClearBots();
        return false;
    }
    // With bots only, PreparePlayer is not run, so the car takes no spawn point.
    if (_s.gameSettings.TestOnlyBotMode) {
        _s.player.GetGameObject().SetActive(false);
        _s.playerMissileLauncherController.AllowToShoot = false;
    } else {
        if (!PreparePlayer()) {
            ClearLevel();
            ClearBots();
            return false;
        }
        _s.playerMissileLauncherController.AllowToShoot = true;
    }
    // Written only once every step has succeeded: after a failed build it still describes the
    // stage before.
    _currentLevel.IsBonus = bonus;
    _currentLevel.Id = level;
    _currentLevel.SubLevelId = subLevelId;
    // the saved, unmapped number; in 64 bits, as a level number from a test or a tool may be unbounded
    _currentLevel.RawLevelId = int(std::clamp<int64_t>(
        (int64_t(levelId) - 1) * game::Core::SubLevelsPerLevel + subLevelId, INT32_MIN, INT32_MAX));
    return true;
}

void LevelEnvironmentPreparationService::Fail(const std::string& why) {
    engine::log::Error("Level {0} could not be prepared: {1}", _failedLevelId, why);
    _failure = why;
}

void LevelEnvironmentPreparationService::ForceGridPartFall() {
    for (game::Grid::GridPart* part : _s.gridDataContainer.GridParts())
        part->MakeDefault(_s.gameSettings.HexColorSwitchSpeed(), _s.gameSettings.TimeToLift(), nullptr);
}

bool LevelEnvironmentPreparationService::SpawnLevelObjects(const LevelStaticData& levelData, bool bonus) {
    // A copy, so that the bonus objects can be appended without touching the catalogue's own list.
    std::vector<LevelObjectPlacement> toPlace = levelData.LevelObjects;
    if (bonus)
        toPlace.insert(toPlace.end(), levelData.BonusLevelObjects.begin(), levelData.BonusLevelObjects.end());
    for (const LevelObjectPlacement& placement : toPlace) {
        // A placement without a position lands at the origin. The second coordinate becomes world
        // z: (3, 5) is placed at (3, 0, 5).
        const engine::Vec2 at = placement.Position.value_or(engine::Vec2(0));
        engine::scene::GameObject* instance =
            _s.scope.Instantiate(placement.Template, Vec3(at.x, 0, at.y), math::Euler(0, placement.Yaw, 0));
        if (!instance) {
            Fail("no level object template \"" + placement.Template + "\"");
            return false;
        }
        if (!instance->GetComponent<LevelObject>())
            engine::log::Warning("Level object {0} has no LevelObject on its root", placement.Template);
        // One given value is enough to set the throw, and the other then takes its default. With
        // neither, the instance keeps what its template gave it.
        if (placement.Force || placement.Pitch)
            LevelObjectTemplates::SetThrow(*instance,
                                           placement.Force.value_or(LevelObjectTemplates::DefaultForce),
                                           placement.Pitch.value_or(LevelObjectTemplates::DefaultPitch));
        // the money pick-ups among its direct children count for the player's reward
        engine::scene::Transform& root = instance->GetTransform();
        for (int i = 0; i < root.ChildCount(); ++i)
            if (auto* money = root.GetChild(i)->GetGameObject().GetComponent<PickableMoney>())
                _pickUps.Add(money->PickedUp.Subscribe([this] { OnMoneyPickedUp(); }));
        _spawnedObjects.emplace_back(instance);
    }
    return true;
}

void LevelEnvironmentPreparationService::OnMoneyPickedUp() {
    if (_s.pickedMoneyListener)
        _s.pickedMoneyListener->AddPickedMoney();
}

Point* LevelEnvironmentPreparationService::PlayerLastFreePoint() const {
    return _playerLastFreePoint.Get();
}

// Returns the earliest free point in the grid's order, or null when all are busy, which the
// callers turn into a failed build. Build spawns the bots before it seats the player, so the
// player gets the first point they leave.
Point* LevelEnvironmentPreparationService::FirstFreeSpawnPoint() const {
    for (Point* point : _s.gridDataContainer.SpawnPoints())
        if (!point->IsBusy)
            return point;
    return nullptr;
}

Quat LevelEnvironmentPreparationService::FacingMiddle(const Vec3& from) const {
    Point* middle = _s.gridDataContainer.MiddleSpawnPoint();
    if (!middle)
        return math::Identity();
    Vec3 direction = middle->GetTransform().Position() - from;
    // When `from` is the middle point itself the direction has no length and cannot be normalized,
    // so the identity rotation is returned instead.
    if (math::Magnitude(direction) > 0.00001f)
        return math::LookRotation(math::Normalize(direction), math::Up);
    return math::Identity();
}

bool LevelEnvironmentPreparationService::SpawnMobs(int levelId) {
    // Bots of a lost stage are still there at this point, since OnLevelFinish removes them only
    // after a win.
    ClearBots();
    const LevelStaticData* levelData = _s.levelsContainer.Level(levelId);
    if (!levelData) {
        Fail("the levels catalogue has no level " + std::to_string(levelId));
        return false;
    }
    for (const game::Bots::BotStaticData& entry : levelData->BotDatas) {
        for (int i = 0; i < entry.AmountToSpawn; ++i) {
            Point* point = FirstFreeSpawnPoint();
            if (!point) {
                Fail("no free spawn point for bot " + std::to_string(_s.botsSpawnService.SpawnedCount() + 1));
                return false;
            }
            const Vec3 at = point->GetTransform().Position();
            // Marked before the next search, or the following bot would be given the same point.
            // FreePointLater clears the mark after SpawnPointBusyTime.
            point->IsBusy = true;
            FreePointLater(*point);
            if (!_s.botsSpawnService.SpawnBot(entry, at, FacingMiddle(at))) {
                Fail("bot template \"" + entry.BotPrefab + "\" could not be spawned");
                return false;
            }
        }
        // Holds back the last bot of the entry: with entries of 3 and 2 bots, the third and the
        // fifth are queued. This relies on SpawnedBots listing the newest bot last.
        if (!_s.gameSettings.TestOnlyBotMode) {
            std::vector<Bot*> spawned = _s.botsSpawnService.SpawnedBots();
            if (!spawned.empty())
                _hiddenBots.emplace_back(spawned.back());
        }
    }
    const auto& corners = _s.gridDataContainer.CornerPoints();
    for (auto& handle : _hiddenBots)
        if (Bot* bot = handle.Get()) {
            // Held-back bots stay in the spawn service's list and are only deactivated. The random
            // corner is provisional, and two bots may share it; BringInHiddenBots assigns the
            // corner where each one enters.
            bot->GetGameObject().SetActive(false);
            if (!corners.empty())
                bot->GetTransform().SetPosition(
                    game::Utils::Extensions::GetRandom(_s.random, corners)->GetTransform().Position());
        }
    return true;
}

void LevelEnvironmentPreparationService::FreePointLater(Point& point) {
    // A timer that has run only sets its flag, and its entry is removed here on a later call, not
    // from inside its own callback.
    std::erase_if(_pointTimers, [](const auto& timer) { return timer->fired; });
    auto timer = std::make_shared<PointTimer>();
    engine::scene::Handle<Point> held(point);
    timer->handle = _s.scheduler.Timer(SpawnPointBusyTime, [held, raw = timer.get()] {
        // The raw pointer is valid because _pointTimers keeps the entry at least until this flag
        // is set. The point is held by a handle, as it may be gone by now.
        raw->fired = true;
        if (Point* p = held.Get())
            p->IsBusy = false;
    });
    _pointTimers.push_back(std::move(timer));
}

// Puts the car at a free spawn point with input off and its body at rest and kinematic;
// FinishPreparation releases it. Returns false when no point is free.
bool LevelEnvironmentPreparationService::PreparePlayer() {
    game::PlayerLogic::Player& player = _s.player;
    if (auto* vehicle = player.VehicleBehaviour())
        vehicle->ResetVelocity();
    player.IsDead = false;
    if (auto* controller = player.GetPlayerController())
        controller->IsInputAllowed = false;
    engine::physics::Rigidbody* body = player.Rigidbody();
    if (body) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        body->SetIsKinematic(true);
    }
    Point* point = FirstFreeSpawnPoint();
    if (!point) {
        Fail("no free spawn point for the player's car");
        return false;
    }
    // Remembered because this point has no timer: it stays busy until FinishPreparation clears it
    // through this handle.
    _playerLastFreePoint = point;
    point->IsBusy = true;
    // The car object holds the physics sphere and the car root as children: the car goes to the point,
    // the sphere to the car's origin, and the car root (the model) with it, all turned toward the middle.
    engine::scene::Transform& car = player.GetTransform();
    const Vec3 at = point->GetTransform().Position() + math::Up * PlayerLift;
    car.SetPosition(at);
    const Quat rotation = FacingMiddle(at);
    car.SetRotation(rotation);
    // A body on the car object itself has already been moved with it, and zeroing its local
    // position would pull the car off the spawn point. Only a body on another object is reset
    // here.
    if (body && &body->GetTransform() != &car) {
        body->GetTransform().SetLocalPosition({0, 0, 0});
        body->GetTransform().SetRotation(rotation);
    }
    if (auto* vehicle = player.VehicleBehaviour())
        vehicle->SetPosition(at, rotation);
    if (body)
        body->Sleep();
    // Undoes the deactivation that Build applies in TestOnlyBotMode.
    player.GetGameObject().SetActive(true);
    return true;
}

void LevelEnvironmentPreparationService::FinishPreparation() {
    game::PlayerLogic::Player& player = _s.player;
    game::Core::GridTrigger* trigger = player.GridTrigger();
    // In solo mode the composer's triggers stay off and the player's own is enabled alone.
    // Otherwise they are switched on together, but with TestOnlyBotMode the player's is not
    // enabled separately.
    if (_s.gameSettings.TestSoloMode) {
        _s.gridTriggerComposer.ToggleTriggers(false);
        if (trigger)
            trigger->SetEnabled(true);
    } else {
        _s.gridTriggerComposer.ToggleTriggers(true);
        if (trigger && !_s.gameSettings.TestOnlyBotMode)
            trigger->SetEnabled(true);
    }
    if (Point* point = _playerLastFreePoint.Get())
        point->IsBusy = false;
    if (auto* controller = player.GetPlayerController())
        controller->IsInputAllowed = true;
    if (engine::physics::Rigidbody* body = player.Rigidbody()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    // The list includes the held-back bots, so their state machines are told to drive now,
    // although their objects are still inactive.
    for (Bot* bot : _s.botsSpawnService.SpawnedBots())
        if (auto* machine = bot->StateMachine())
            machine->StartDriving();
    _levelPreparationFinished.OnNext(_currentLevel);
}

void LevelEnvironmentPreparationService::OnLevelStart() {
    _s.levelStartDispatcher.LevelStart(_currentLevel);
}

void LevelEnvironmentPreparationService::OnLevelFinish(const LevelFinishContext& levelFinishContext) {
    _s.audioPlayer.SetEnginePitch(1.0f);
    // After a loss the bots stay on the grid until the next ClearBots.
    if (levelFinishContext.IsSuccess)
        ClearBots();
    game::PlayerLogic::Player& player = _s.player;
    if (auto* controller = player.GetPlayerController())
        controller->IsInputAllowed = false;
    if (auto* trigger = player.GridTrigger())
        trigger->SetEnabled(false);
    if (engine::physics::Rigidbody* body = player.Rigidbody()) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        body->SetIsKinematic(true);
    }
}

void LevelEnvironmentPreparationService::ClearBots() {
    // Emptied before the despawning below, so that an OnBotDespawned call arriving meanwhile finds
    // no bot to bring in and starts no new retry.
    _hiddenBots.clear();
    _hiddenBotsRetry.Dispose();
    // A local copy is walked, newest bot first, so the service may change its own list during the
    // loop.
    std::vector<Bot*> bots = _s.botsSpawnService.SpawnedBots();
    for (auto it = bots.rbegin(); it != bots.rend(); ++it)
        _s.botsSpawnService.DespawnBot(**it);
}

void LevelEnvironmentPreparationService::ClearLevel() {
    // The subscriptions go before the objects, so nothing that happens while they are destroyed is
    // counted as picked-up money.
    _pickUps.Clear();
    while (!_spawnedObjects.empty()) {
        engine::scene::Handle<engine::scene::GameObject> last = _spawnedObjects.back();
        // Taken off the list before it is destroyed. An object that is already gone yields null
        // and is skipped.
        _spawnedObjects.pop_back();
        if (engine::scene::GameObject* object = last.Get())
            object->GetWorld().Destroy(*object);
    }
}

// Has no effect while more than HiddenBotsEntryCount bots remain. Below that it tries to bring in
// the waiting bots at once.
void LevelEnvironmentPreparationService::OnBotDespawned() {
    if (_s.botsSpawnService.SpawnedCount() > HiddenBotsEntryCount)
        return;
    BringInHiddenBots();
    // Bots still waiting mean there were too few corners out of view, so the attempt is repeated
    // at an interval until the queue is empty. The IsDisposed check keeps a further despawn from
    // starting a second interval.
    if (!_hiddenBots.empty() && _hiddenBotsRetry.IsDisposed())
        _hiddenBotsRetry = _s.scheduler.Interval(RetryHiddenBotsInterval, [this] {
            if (_s.botsSpawnService.SpawnedCount() <= HiddenBotsEntryCount)
                BringInHiddenBots();
            if (_hiddenBots.empty())
                _hiddenBotsRetry.Dispose();
        });
}

// One pass gives a corner to at most one bot: with three bots waiting and two corners out of view,
// two enter and the third waits for the next attempt.
void LevelEnvironmentPreparationService::BringInHiddenBots() {
    while (!_hiddenBots.empty() && !_hiddenBots.front().IsAlive())
        _hiddenBots.pop_front(); // removed meanwhile (a cleared stage)
    engine::render::Camera* camera = _s.camera.Get();
    for (Point* corner : _s.gridDataContainer.CornerPoints()) {
        if (_hiddenBots.empty())
            break;
        const Vec3 at = corner->GetTransform().Position();
        // A corner in view is passed over, so that no car pops up on screen. Without a camera
        // every corner counts as out of view.
        if (camera && game::Utils::Extensions::IsInScreenBounds(*camera, at))
            continue;
        Bot* bot = _hiddenBots.front().Get();
        _hiddenBots.pop_front();
        // The loop at the top drops dead handles only from the front of the queue. One found here
        // is discarded and uses up this corner for the pass.
        if (!bot)
            continue;
        // Moved and turned while still inactive, so the bot is already in place when it appears.
        bot->GetTransform().SetPosition(at);
        bot->GetTransform().SetRotation(FacingMiddle(at));
        bot->GetGameObject().SetActive(true);
        engine::log::Info("Hidden bot " + bot->GetGameObject().Name() + " activated!");
    }
}

} // namespace game::Levels
