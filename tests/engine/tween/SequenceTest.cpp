#include "tests/engine/tween/TweenFixture.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::tween;
using engine::tween::test::TweenFixture;

TEST_F(TweenFixture, SequencePlaysPartsInOrderWithInsertsAndCallbacks) {
    float y = 0;
    std::vector<std::string> events;
    auto seq = tweens.Sequence();
    seq.Append(TweenX(1, 0.5f).SetEase(Ease::Linear))
        .Append(TweenX(3, 0.5f).SetEase(Ease::Linear)) // starts from 1, where the first part ended
        .AppendInterval(0.25f)
        .AppendCallback([&] { events.push_back("callback@" + std::to_string(time.FrameCount())); })
        .Insert(0.25f,
                tweens.To([&] { return y; }, [&](const float& v) { y = v; }, 2, 0.5f).SetEase(Ease::Linear));
    seq.SetEase(Ease::Linear).OnComplete([&] {
        events.push_back("complete@" + std::to_string(time.FrameCount()));
    });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    EXPECT_EQ(tweens.ActiveCount(), 1u); // the parts belong to the sequence

    Step(14);
    EXPECT_NEAR(x, 14 / 30.0f, 1e-3f);
    y = 1; // the inserted part has not been reached yet: it reads its start in the next frame
    Step(16);
    EXPECT_NEAR(x, 1.0f, 1e-3f);
    EXPECT_NEAR(y, 1.5f, 1e-3f);
    Step(15); // 0.75 s
    EXPECT_NEAR(x, 2.0f, 1e-3f);
    EXPECT_EQ(y, 2.0f);
    Step(30);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"callback@75", "complete@75"}));
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenFixture, SequenceEaseBendsTheWholeTimeLine) {
    auto seq = tweens.Sequence();
    seq.Append(TweenX(1, 0.5f).SetEase(Ease::Linear)).Append(TweenX(2, 0.5f).SetEase(Ease::Linear));
    seq.SetEase(Ease::InQuad);
    Step(30); // half the time line, eased to a quarter: half-way through the first part
    EXPECT_NEAR(x, 0.5f, 1e-3f);
}

TEST_F(TweenFixture, EndlessRestartSequenceReplaysFromCapturedStarts) {
    // the roulette needle: to -75, then to 75, again and again, linear
    auto seq = tweens.Sequence();
    seq.Append(TweenX(-75, 1).SetEase(Ease::Linear)).Append(TweenX(75, 1).SetEase(Ease::Linear));
    seq.SetLoops(-1, LoopType::Restart).SetEase(Ease::Linear);
    int completed = 0;
    seq.OnComplete([&] { ++completed; });
    Step(90);
    EXPECT_NEAR(x, 0.0f, 0.01f); // halfway through the second part
    Step(60);                    // 2.5 s: halfway through the first part of loop 2, from its start 0
    EXPECT_NEAR(x, -37.5f, 0.01f);
    Step(600);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(seq.IsActive());

    seq.Kill(); // kills its parts; the value stays
    float at = x;
    Step(30);
    EXPECT_EQ(x, at);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenFixture, SequenceKilledWithCompletionEndsItsParts) {
    int partDone = 0;
    auto part = TweenX(4, 1).OnComplete([&] { ++partDone; });
    auto seq = tweens.Sequence();
    seq.AppendInterval(0.5f).Append(part);
    Step(10);
    seq.Kill(true);
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(partDone, 1);
    EXPECT_FALSE(part.IsActive());
}

TEST_F(TweenFixture, SequenceYoyoPlaysBack) {
    auto seq = tweens.Sequence();
    seq.Append(TweenX(1, 0.5f).SetEase(Ease::Linear)).Append(TweenX(3, 0.5f).SetEase(Ease::Linear));
    seq.SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    Step(75); // 1.25 s: a quarter of the way back
    EXPECT_NEAR(x, 2.0f, 1e-3f);
    Step(45);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(seq.IsComplete());
}
