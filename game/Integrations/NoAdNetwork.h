#pragma once
// No ad network at all (--ads none): it never reports its initialisation (the facade's timer or the
// missing network completes it), never has an ad ready, and a show never reports closing.
#include "game/Integrations/IAdNetwork.h"

namespace game::Integrations {

class NoAdNetwork : public IAdNetwork {
public:
    std::string_view Name() const override { return "none"; }
    void Initialize(std::function<void(bool)>) override {}
    bool IsRewardedReady(const std::string&) const override { return false; }
    void ShowRewarded(const std::string&, std::function<void(bool)>) override {}
};

} // namespace game::Integrations
