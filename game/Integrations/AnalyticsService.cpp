/*
 * Turns game events into a kind, ordered fields and a clock reading, and passes each straight to
 * the backend. LevelStarted() keeps its reading so that OnLevelFinish() can work out how long the
 * stage took. Watched ads arrive through the subscription made in Initialize(), unlocks through
 * ListenToUnlocks(), and _subscriptions holds both. The backend must not be null and the clock
 * must be callable, as both are used unchecked.
 */
#include "game/Integrations/AnalyticsService.h"

#include "engine/core/Log.h"
#include "game/Integrations/AdsService.h"

#include <cmath>
#include <string>

namespace game::Integrations {

namespace {
AnalyticsService* g_instance = nullptr;
}

AnalyticsService::AnalyticsService(const game::Infrastructure::ISaveDataContainer& saveDataContainer,
                                   std::unique_ptr<IAnalyticsBackend> backend, Clock clock)
    : _saveDataContainer(saveDataContainer), _backend(std::move(backend)), _clock(std::move(clock)) {
    _backend->Initialize();
    engine::log::Info("Analytics: {0}", _backend->Name());
    if (!g_instance)
        g_instance = this;
}

AnalyticsService::~AnalyticsService() {
    // A later service was never registered, so its end leaves the first one reachable.
    if (g_instance == this)
        g_instance = nullptr;
}

AnalyticsService* AnalyticsService::Instance() {
    return g_instance;
}

void AnalyticsService::Initialize() {
    // Looked up once, here: an ads service made after this call is not heard.
    if (AdsService* ads = AdsService::Instance())
        _subscriptions.Add(
            ads->RewardReceived.Subscribe([this](const std::string& p) { OnRewardReceived(p); }));
}

void AnalyticsService::LevelStarted(const game::Infrastructure::LevelData& levelData) {
    // One reading serves both the event and the later subtraction. For Id 2, SubLevelId 3 and
    // RawLevelId 7 the fields are "Level_2_3" and "7".
    _levelStartedTime = _clock();
    nlohmann::ordered_json fields;
    fields["status"] = "start";
    fields["level1"] = "Level_" + std::to_string(levelData.Id) + "_" + std::to_string(levelData.SubLevelId);
    fields["level2"] = std::to_string(levelData.RawLevelId);
    _backend->Send("progression", fields, _levelStartedTime);
}

void AnalyticsService::OnLevelFinish(const game::Levels::LevelFinishContext& context) {
    const double now = _clock();
    // A start at 100.0 and a finish at 142.9 give 42.9, sent as "42". Wall time can be set back
    // during a stage, and the length is then 0 instead of negative. LevelStarted() has to come
    // first, or the start counts as 0.
    const double elapsed = std::max(0.0, now - _levelStartedTime);
    const auto& level = context.LevelData;
    nlohmann::ordered_json fields;
    fields["status"] = "complete";
    fields["level1"] = "Level_" + std::to_string(level.Id) + "_" + std::to_string(level.SubLevelId);
    fields["level2"] = std::to_string(level.RawLevelId);
    fields["level3"] = std::to_string(static_cast<long long>(std::floor(elapsed)));
    fields["score"] = context.IsSuccess ? 1 : 0;
    _backend->Send("progression", fields, now);
}

void AnalyticsService::OnCustomUnlocked(const game::Core::CustomizationUnlockContext& context) {
    nlohmann::ordered_json fields;
    fields["name"] = std::string("Unlock_") + (context.IsWheels ? "Wheel" : "Car");
    // As a float, id 3 appears in JSON as 3.0.
    fields["value"] = static_cast<float>(context.Id);
    _backend->Send("design", fields, _clock());
}

void AnalyticsService::ListenToUnlocks(
    engine::rx::Subject<game::Core::CustomizationUnlockContext>& customUnlocked) {
    _subscriptions.Add(customUnlocked.Subscribe([this](const auto& context) { OnCustomUnlocked(context); }));
}

void AnalyticsService::OnRewardReceived(const std::string& placement) {
    nlohmann::ordered_json fields;
    fields["action"] = "RewardReceived";
    fields["adType"] = "RewardedVideo";
    // The name is asked for at each event; without an ads service it is "none".
    fields["network"] =
        AdsService::Instance() ? std::string(AdsService::Instance()->Network().Name()) : std::string("none");
    fields["placement"] = placement;
    _backend->Send("ad", fields, _clock());
}

} // namespace game::Integrations
