#pragma once
// The rating check: after the run's very first stage (RawLevelId 1) it writes "Show rate us" to the log.
// Nothing is shown to the player.
#include "game/Levels/ILevelFinishedListener.h"

namespace game::Integrations {

class RateUsService : public game::Levels::ILevelFinishedListener {
public:
    void OnLevelFinish(const game::Levels::LevelFinishContext& levelFinishContext) override;
};

} // namespace game::Integrations
