// The ads facade on its three kinds of network (a scripted one, none, the local test network with its
// card), headless.
#include "game/Integrations/AdsService.h"
#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/Infrastructure/GamePlayerData.h"
#include "game/Integrations/AdsPlacements.h"
#include "game/Integrations/NoAdNetwork.h"
#include "game/Integrations/TestAdCard.h"
#include "game/Integrations/TestAdCardBuilder.h"
#include "game/Integrations/TestAdNetwork.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game::Integrations;
using tests::support::TestWorld;

namespace {

// A network whose reports the test sends by hand.
class ScriptedNetwork : public IAdNetwork {
public:
    std::string_view Name() const override { return "scripted"; }
    void Initialize(std::function<void(bool)> onInitialized) override {
        // Only stored: the service hears nothing until the test calls it, which lets a test choose
        // the moment and the result.
        initialized = std::move(onInitialized);
    }
    bool IsRewardedReady(const std::string&) const override { return ready; }
    void ShowRewarded(const std::string& placement, std::function<void(bool)> onClosed) override {
        shown = placement;
        // Calling close with true ends the ad as watched, with false as closed early.
        close = std::move(onClosed);
    }
    bool ready = true;
    std::string shown;
    std::function<void(bool)> initialized;
    std::function<void(bool)> close;
};

// Runs the ads service on a test world and writes its signals and the paid callback into one list,
// so tests can check their order across sources. It is offline unless asked otherwise, which makes
// Init complete without waiting.
struct AdsFixture {
    using MakeNetwork = std::function<std::unique_ptr<IAdNetwork>(TestWorld&)>;
    // tw is declared before ads, so the network maker and the service get a finished world, and
    // the service is gone before the world is.
    explicit AdsFixture(MakeNetwork make, bool online = false)
        : tw(Options(online)), ads(make(tw), tw.App().GetReachability(), tw.Engine().Scheduler()) {
        subs.push_back(ads.Initialized.Subscribe([this] { events.push_back("initialized"); }));
        subs.push_back(
            ads.AnyAdStartedWatching.Subscribe([this](AdShowType) { events.push_back("started"); }));
        subs.push_back(ads.AnyAdEndedWatching.Subscribe([this](AdShowType) { events.push_back("ended"); }));
        subs.push_back(
            ads.RewardReceived.Subscribe([this](const std::string& p) { events.push_back("reward " + p); }));
    }
    static tests::support::TestWorldOptions Options(bool online) {
        tests::support::TestWorldOptions o;
        o.online = online;
        return o;
    }
    void Init() { ads.PlayerDataInitialized(record); }
    void Show(const char* placement = AdsPlacements::REWARDED_GET_ROULETTE) {
        // The callback is the payment to the caller. It is recorded apart from the reward signal
        // because the two have a fixed order.
        ads.ShowAd(AdShowType::Rewarded, placement, [this] { events.push_back("watched"); });
    }

    TestWorld tw;
    AdsService ads;
    game::Infrastructure::GamePlayerData record;
    std::vector<std::string> events;
    // Declared last so the subscriptions end first, before the event list they write to and the
    // service they listen to.
    std::vector<engine::rx::Disposable> subs;
};

using Events = std::vector<std::string>;

AdsFixture::MakeNetwork None() {
    return [](TestWorld&) { return std::make_unique<NoAdNetwork>(); };
}
// Fills out only when the fixture calls the maker, so the caller's pointer must still exist then.
// The service owns the network, and the pointer is good for as long as the fixture lives.
AdsFixture::MakeNetwork Scripted(ScriptedNetwork*& out) {
    return [&out](TestWorld&) {
        auto network = std::make_unique<ScriptedNetwork>();
        out = network.get();
        return network;
    };
}

} // namespace

TEST(AdsService, FirstInstanceStaysTheInstanceUntilItGoes) {
    TestWorld tw;
    auto first = std::make_unique<AdsService>(std::make_unique<NoAdNetwork>(), tw.App().GetReachability(),
                                              tw.Engine().Scheduler());
    {
        // A second service is reported in the log but does not take over, and its end must not
        // clear the pointer to the first.
        AdsService second(std::make_unique<NoAdNetwork>(), tw.App().GetReachability(),
                          tw.Engine().Scheduler());
        EXPECT_TRUE(tw.Log().Contains("Ads service one more Instance!!"));
        EXPECT_EQ(AdsService::Instance(), first.get());
    }
    EXPECT_EQ(AdsService::Instance(), first.get());
    // The owner of the slot clears it when destroyed, so a later service could take the place.
    first.reset();
    EXPECT_EQ(AdsService::Instance(), nullptr); // never a pointer to a service that is gone
}

TEST(AdsService, InitialisationCompletesAtOnceOfflineAfterSevenSecondsOnlineOrOnTheNetworksReport) {
    {
        AdsFixture offline(None());
        offline.Init();
        EXPECT_TRUE(offline.tw.Log().Contains("AdsService Data init"));
        EXPECT_TRUE(offline.tw.Log().Contains("No internet, init false"));
        EXPECT_TRUE(offline.ads.IsInitialized());
        EXPECT_EQ(offline.events, Events{"initialized"});
    }
    {
        // Online, with a network that does not report back, only the timer can complete the
        // initialisation: at 6.9 s it has not, at 6.9 + 0.2 = 7.1 s it has.
        AdsFixture silent(None(), true);
        silent.Init();
        silent.tw.StepSeconds(6.9);
        EXPECT_FALSE(silent.ads.IsInitialized());
        silent.tw.StepSeconds(0.2);
        EXPECT_TRUE(silent.ads.IsInitialized());
        EXPECT_FALSE(silent.tw.Log().Contains("No internet"));
    }
    {
        ScriptedNetwork* scripted = nullptr;
        AdsFixture reporting(Scripted(scripted), true);
        reporting.Init();
        // Shows that the service handed its callback to the network; calling an empty
        // std::function on the next line would throw.
        ASSERT_TRUE(scripted->initialized);
        scripted->initialized(false); // a failed initialisation completes it all the same
        EXPECT_TRUE(reporting.ads.IsInitialized());
        // Eight seconds carry the clock past the seven-second limit, which must find the
        // initialisation already done.
        reporting.tw.StepSeconds(8);
        EXPECT_EQ(reporting.events, Events{"initialized"}); // once, the timer does not add a second
    }
}

TEST(AdsService, WatchedAdPaysAfterTheRewardEventAndClosedEarlyAdPaysNothing) {
    ScriptedNetwork* scripted = nullptr;
    // Init is not called here, so the list has no initialized entry; neither the readiness
    // question nor the show waits for it.
    AdsFixture f(Scripted(scripted));
    EXPECT_TRUE(f.ads.IsRewardedReady(AdsPlacements::REWARDED_GET_MONEY));
    EXPECT_TRUE(f.tw.Log().Contains("Is rewarded ready True"));

    f.Show(AdsPlacements::REWARDED_GET_MONEY);
    EXPECT_EQ(scripted->shown, AdsPlacements::REWARDED_GET_MONEY);
    scripted->close(true);
    // The reward signal comes first, then the caller's payment, and the end is announced last, so
    // whoever listens for the end finds the reward already paid.
    EXPECT_EQ(f.events, (Events{"started", "reward ad_rewarded_get_money", "watched", "ended"}));

    f.events.clear();
    f.Show();
    scripted->close(false);
    // The end is announced for an unpaid ad too, so a listener that paused something at the start
    // can resume it.
    EXPECT_EQ(f.events, (Events{"started", "ended"}));
}

TEST(AdsService, WithoutANetworkNothingIsReadyAndAShowOnlyStarts) {
    AdsFixture f(None());
    EXPECT_FALSE(f.ads.IsRewardedReady(AdsPlacements::REWARDED_GET_ROULETTE));
    EXPECT_TRUE(f.tw.Log().Contains("Is rewarded ready False"));
    f.Show();
    // Ten seconds show that no timer closes the ad in the network's place: neither a payment nor
    // an end follows the start.
    f.tw.StepSeconds(10);
    EXPECT_EQ(f.events, Events{"started"});
}

namespace {

// The test network with its card built as the game builds it.
struct TestNetworkFixture : AdsFixture {
    // The base is built first, and with it the world, the card and the network, so card can be
    // read from the finished service. The cast holds because the maker above it returns a
    // TestAdNetwork.
    TestNetworkFixture()
        : AdsFixture([](TestWorld& world) {
              // The card belongs to the world and the network gets a plain pointer to it. Init
              // hands over input, scheduler and clock before the network can show it.
              auto* built = &TestAdCardBuilder::Build(world.World());
              built->Init(&world.InputState(), &world.Engine().Scheduler(), &world.Time());
              return std::make_unique<TestAdNetwork>(world.Engine().Scheduler(), built);
          }),
          card(static_cast<TestAdNetwork&>(ads.Network()).Card()) {}
    bool Ready() { return ads.IsRewardedReady(AdsPlacements::REWARDED_GET_ROULETTE); }
    TestAdCard* card;
};

} // namespace

TEST(TestAdNetwork, LoadsAfterInitialisationShowsTheCardForFiveSecondsAndLoadsAgain) {
    TestNetworkFixture f;
    f.Init(); // offline: the facade completes at once, the local network loads all the same
    EXPECT_FALSE(f.Ready());
    // Loading starts after initialisation, so the two times add up. This stops 0.2 s short of the
    // sum, and the next step of 0.3 s ends 0.1 s past it.
    f.tw.StepSeconds(TestAdNetwork::InitSeconds + TestAdNetwork::LoadSeconds - 0.2);
    EXPECT_FALSE(f.Ready());
    f.tw.StepSeconds(0.3);
    ASSERT_TRUE(f.Ready());

    f.Show();
    ASSERT_TRUE(f.card->IsShowing());
    EXPECT_FALSE(f.Ready()); // the loaded ad is being shown
    // The same bracket around the watch time: 0.2 s before its end nothing is paid, 0.1 s after it
    // the card closes by itself and pays.
    f.tw.StepSeconds(TestAdNetwork::WatchSeconds - 0.2);
    EXPECT_EQ(f.events, (Events{"initialized", "started"}));
    f.tw.StepSeconds(0.3);
    EXPECT_FALSE(f.card->IsShowing());
    EXPECT_EQ(f.events,
              (Events{"initialized", "started", "reward ad_rewarded_get_roulette", "watched", "ended"}));

    // nothing loaded yet: the show reports closed, not earned, at once
    f.events.clear();
    f.Show();
    EXPECT_EQ(f.events, (Events{"started", "ended"}));
    EXPECT_FALSE(f.card->IsShowing());
    // Initialisation is not repeated, so the load time alone is enough before the next ad is
    // ready.
    f.tw.StepSeconds(TestAdNetwork::LoadSeconds + 0.1);
    EXPECT_TRUE(f.Ready());
}

TEST(TestAdNetwork, CardTakesEveryKeyAndTapAndClosingItEarlyPaysNothing) {
    TestNetworkFixture f;
    f.Init();
    f.tw.StepSeconds(TestAdNetwork::InitSeconds + TestAdNetwork::LoadSeconds + 0.1);
    f.Show();
    f.tw.Input().PressKey(engine::input::Key::L);
    // The step runs a frame with the key pressed; GetKeyDown would report it to the game if the
    // card did not hold the input.
    f.tw.Step();
    EXPECT_FALSE(
        f.tw.InputState().GetKeyDown(engine::input::Key::L)); // the game under the card hears nothing
    // a tap anywhere lands on the card's backdrop, in portrait and in landscape
    auto& ui = f.tw.Engine().Ui();
    for (engine::Vec2 point : {engine::Vec2{5, 5}, engine::Vec2{540, 200}, engine::Vec2{1075, 1915}}) {
        // A point not covered by the backdrop would give null or some other object, and the tap
        // could reach the game below.
        auto* hit = ui.Events().Raycast(point);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Name(), "Backdrop");
    }
    // Two of the five seconds, so the close that follows comes before the ad is earned.
    f.tw.StepSeconds(2);
    ASSERT_TRUE(ui.Events().SimulateClick(*f.card->CloseButton()));
    EXPECT_FALSE(f.card->IsShowing());
    // Input must be released together with the card, or the game would stay deaf to keys after the
    // ad.
    EXPECT_FALSE(f.tw.InputState().Modal());
    EXPECT_EQ(f.events, (Events{"initialized", "started", "ended"}));
    // Another full watch time passes the moment at which the closed ad would have ended, so a
    // timer left running would show up as a reward.
    f.tw.StepSeconds(TestAdNetwork::WatchSeconds);
    EXPECT_EQ(f.events, (Events{"initialized", "started", "ended"})); // no late reward either
}
