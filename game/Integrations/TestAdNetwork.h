#pragma once
// The local test ad network (--ads test, the default). It talks to no server and shows nothing of
// anybody else's: it reports itself initialised InitSeconds after Initialize, has a rewarded ad ready for
// each placement LoadSeconds after that (and again LoadSeconds after each show has closed), and shows an
// ad as the TestAdCard, which counts down WatchSeconds. A show with no ad loaded (or with a card already
// up) reports closed, not earned, at once. All times are game time of the frame scheduler.
#include "engine/rx/CompositeDisposable.h"
#include "engine/scene/Handle.h"
#include "game/Integrations/IAdNetwork.h"

#include <map>
#include <memory>

namespace engine::rx {
class FrameScheduler;
}

namespace game::Integrations {

class TestAdCard;

class TestAdNetwork : public IAdNetwork {
public:
    static constexpr double InitSeconds = 0.5;
    static constexpr double LoadSeconds = 3;
    static constexpr double WatchSeconds = 5;

    TestAdNetwork(engine::rx::FrameScheduler& scheduler, TestAdCard* card);
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    std::string_view Name() const override { return "test"; }
    void Initialize(std::function<void(bool)> onInitialized) override;
    bool IsRewardedReady(const std::string& placement) const override;
    void ShowRewarded(const std::string& placement, std::function<void(bool)> onClosed) override;

    TestAdCard* Card() const;

private:
    void Load(const std::string& placement);

    engine::rx::FrameScheduler& _scheduler;
    engine::scene::Handle<TestAdCard> _card;
    std::map<std::string, bool> _ready;
    engine::rx::CompositeDisposable _timers;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true); // expires with the network
};

} // namespace game::Integrations
