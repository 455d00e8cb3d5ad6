#pragma once
// The rewarded-ad placements, passed to the ad network (and later to analytics) unchanged.
#include <array>

namespace game::Integrations::AdsPlacements {

inline constexpr const char* REWARDED_GET_MONEY = "ad_rewarded_get_money";       // the shop's money button
inline constexpr const char* REWARDED_GET_MISSILES = "ad_rewarded_get_missiles"; // the missile panel
inline constexpr const char* REWARDED_GET_ROULETTE =
    "ad_rewarded_get_roulette"; // the finish board's roulette

inline constexpr std::array<const char*, 3> All{REWARDED_GET_MONEY, REWARDED_GET_MISSILES,
                                                REWARDED_GET_ROULETTE};

} // namespace game::Integrations::AdsPlacements
