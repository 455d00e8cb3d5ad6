#pragma once
// What the ads facade needs from an ad network: initialise with one report, a rewarded ad's readiness per
// placement, and show one with a close report that says whether the reward was earned (watched to the
// end). Every report arrives on the main thread.
#include <functional>
#include <string>
#include <string_view>

namespace game::Integrations {

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    virtual std::string_view Name() const = 0;
    // `onInitialized(success)` runs at most once, later (never from inside this call).
    virtual void Initialize(std::function<void(bool success)> onInitialized) = 0;
    virtual bool IsRewardedReady(const std::string& placement) const = 0;
    // `onClosed(earned)` runs once when the ad closes; a network may never report.
    virtual void ShowRewarded(const std::string& placement, std::function<void(bool earned)> onClosed) = 0;
};

} // namespace game::Integrations
