/*
 * Checks only the finished stage's RawLevelId, so losing stage 1 logs the line just as winning
 * does.
 */
#include "game/Integrations/RateUsService.h"

#include "engine/core/Log.h"
#include "game/Levels/LevelFinishContext.h"

namespace game::Integrations {

void RateUsService::OnLevelFinish(const game::Levels::LevelFinishContext& levelFinishContext) {
    if (levelFinishContext.LevelData.RawLevelId == 1)
        engine::log::Info("Show rate us");
}

} // namespace game::Integrations
