#pragma once
// The kind of ad asked for. The game asks only for rewarded ads.
namespace game::Integrations {

enum class AdShowType { Interstitial = 0, Rewarded = 1 };

} // namespace game::Integrations
