#pragma once
// The name labels of the bots in play: one label (from the template) per spawned bot, under the panel
// whose layout places them; a bot's label goes when the bot is despawned. The main menu hides the panel
// and shows it at the start; the finish board hides it (SetViewState: alpha 1 or 0).
//
// A despawned bot's label is destroyed rather than kept hidden: stage after stage the hidden labels
// would only pile up.
#include "engine/di/IInjectable.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <map>
#include <string>

namespace engine::ui {
class CanvasGroup;
}
namespace engine::scene {
class Transform;
}
namespace game::Bots {
class Bot;
class BotsSpawnService;
} // namespace game::Bots

namespace game::ScoreLogic {

class SessionPlayerNameView;

class SessionPlayersNameViewController : public engine::scene::Component, public engine::di::IInjectable {
public:
    // `labelTemplate`: the world's template of a label (with a SessionPlayerNameView).
    void SetParts(engine::scene::Transform* parent, engine::ui::CanvasGroup* canvasGroup,
                  std::string labelTemplate);
    void Init(game::Bots::BotsSpawnService* botsSpawnService);
    void Inject(engine::di::Resolver& resolver) override;

    void SetViewState(bool state);

    // The label of a bot's record ID, or nullptr.
    SessionPlayerNameView* LabelOf(int id) const;
    size_t LabelCount() const { return _spawnedViews.size(); }
    engine::ui::CanvasGroup* CanvasGroup() const;

    void Start() override;
    void OnDestroy() override;

private:
    void OnSpawned(game::Bots::Bot* bot);
    void OnDespawned(game::Bots::Bot* bot);

    engine::scene::Handle<engine::scene::GameObject> _parent;
    engine::scene::Handle<engine::ui::CanvasGroup> _canvasGroup;
    std::string _labelTemplate;
    engine::scene::Handle<game::Bots::BotsSpawnService> _botsSpawnService;
    std::map<int, engine::scene::Handle<SessionPlayerNameView>> _spawnedViews;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game::ScoreLogic
