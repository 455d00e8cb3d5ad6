/*
 * Keeps a map from a bot's record ID to its name label, following the spawner's two events.
 * SetParts supplies the panel and the template, Inject the spawner, and both are needed for
 * labels: Start subscribes only if the spawner is there, and a spawn without a panel is ignored.
 * OnSpawned adds an entry and OnDespawned removes it with its label. Hiding the panel changes only
 * its alpha, so labels still come and go meanwhile.
 */
#include "game/ScoreLogic/SessionPlayersNameViewController.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Core/ScoreData.h"
#include "game/ScoreLogic/SessionPlayerNameView.h"

namespace game::ScoreLogic {

void SessionPlayersNameViewController::SetParts(engine::scene::Transform* parent,
                                                engine::ui::CanvasGroup* canvasGroup,
                                                std::string labelTemplate) {
    _parent = parent ? &parent->GetGameObject() : nullptr;
    _canvasGroup = canvasGroup;
    _labelTemplate = std::move(labelTemplate);
}

void SessionPlayersNameViewController::Init(game::Bots::BotsSpawnService* botsSpawnService) {
    _botsSpawnService = botsSpawnService;
}

void SessionPlayersNameViewController::Inject(engine::di::Resolver& resolver) {
    Init(resolver.TryResolve<game::Bots::BotsSpawnService>());
}

void SessionPlayersNameViewController::Start() {
    game::Bots::BotsSpawnService* spawner = _botsSpawnService.Get();
    if (!spawner)
        return;
    _subscriptions.Add(spawner->Spawned.Subscribe([this](game::Bots::Bot* bot) { OnSpawned(bot); }));
    _subscriptions.Add(spawner->DeSpawned.Subscribe([this](game::Bots::Bot* bot) { OnDespawned(bot); }));
}

void SessionPlayersNameViewController::OnDestroy() {
    _subscriptions.Dispose();
}

void SessionPlayersNameViewController::OnSpawned(game::Bots::Bot* bot) {
    auto* parent = _parent.Get();
    if (!bot || !bot->SharedScoreData() || !parent)
        return;
    engine::scene::GameObject* label = GetWorld().Instantiate(_labelTemplate, &parent->GetTransform());
    auto* view = label ? label->GetComponent<SessionPlayerNameView>() : nullptr;
    if (!view) {
        engine::log::Error("Name labels: the template {0} makes no SessionPlayerNameView", _labelTemplate);
        // The object already hangs under the panel, so it is removed again; otherwise it would
        // stay there with no map entry to find it by.
        if (label)
            GetWorld().Destroy(*label);
        return;
    }
    view->Setup(bot->SharedScoreData());
    _spawnedViews[bot->SharedScoreData()->ID] = view;
}

void SessionPlayersNameViewController::OnDespawned(game::Bots::Bot* bot) {
    if (!bot || !bot->ScoreData())
        return;
    auto it = _spawnedViews.find(bot->ScoreData()->ID);
    if (it == _spawnedViews.end())
        return;
    // The label may already be gone; the entry is erased either way, so LabelCount stops counting
    // it.
    if (auto* view = it->second.Get())
        GetWorld().Destroy(view->GetGameObject());
    _spawnedViews.erase(it);
}

// Gives nullptr both for an unknown ID and for an entry whose label no longer exists.
SessionPlayerNameView* SessionPlayersNameViewController::LabelOf(int id) const {
    auto it = _spawnedViews.find(id);
    return it == _spawnedViews.end() ? nullptr : it->second.Get();
}

void SessionPlayersNameViewController::SetViewState(bool state) {
    if (auto* group = _canvasGroup.Get())
        group->SetAlpha(state ? 1.0f : 0.0f);
}

engine::ui::CanvasGroup* SessionPlayersNameViewController::CanvasGroup() const {
    return _canvasGroup.Get();
}

} // namespace game::ScoreLogic
