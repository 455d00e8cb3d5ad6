/*
 * Checks how values travel from a subject to its subscribers, and what happens when subscribers
 * change the list in the middle of a delivery. Handlers run synchronously inside OnNext, in
 * subscription order, so the recorded vectors show the exact call sequence. Disposing the returned
 * handle ends a subscription. First and ReactiveProperty are tested for what they add: ending
 * after one value, and replaying the current value to a new subscriber.
 */
#include "engine/rx/Subject.h"
#include "engine/rx/First.h"
#include "engine/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine::rx;

TEST(Subject, DeliversInSubscriptionOrderUntilDisposed) {
    Subject<int> subject;
    std::vector<int> seen; // a: the value, b: 100 + the value
    auto a = subject.Subscribe([&](int v) { seen.push_back(v); });
    auto b = subject.Subscribe([&](int v) { seen.push_back(100 + v); });
    EXPECT_EQ(subject.SubscriberCount(), 2u);
    subject.OnNext(1);
    a.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 101, 102}));
    EXPECT_EQ(subject.SubscriberCount(), 1u);
}

TEST(Subject, ReentrantChangesDuringDelivery) {
    Subject<void> subject;
    std::vector<std::string> seen;
    Disposable second, late, self;
    auto first = subject.Subscribe([&] {
        seen.push_back("first");
        second.Dispose(); // disposed during delivery: not called afterwards
        // A default-made handle counts as disposed, so the first emission subscribes here; the
        // second finds a live handle and adds no duplicate.
        if (late.IsDisposed())
            late = subject.Subscribe([&] { seen.push_back("late"); }); // not part of this emission
    });
    second = subject.Subscribe([&] { seen.push_back("second"); });
    self = subject.Subscribe([&] {
        seen.push_back("self");
        // The closure goes on using its captures after this call, so disposal must not destroy the
        // handler while it is still running.
        self.Dispose(); // disposing itself while running is safe
        seen.push_back("self-after");
    });
    subject.OnNext();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "self", "self-after"}));
    seen.clear();
    subject.OnNext();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "late"}));
}

TEST(Subject, NestedEmissionDeliversDepthFirst) {
    Subject<int> subject;
    std::vector<int> seen;
    auto a = subject.Subscribe([&](int v) {
        seen.push_back(v);
        // The inner emission reaches both subscribers before the outer one goes on to b, so b sees
        // 2 before 1 and the record reads 1, 2, 20, 10.
        if (v == 1)
            subject.OnNext(2);
    });
    auto b = subject.Subscribe([&](int v) { seen.push_back(10 * v); });
    subject.OnNext(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 10}));
}

TEST(Subject, EmptyHandlersAreSkipped) {
    Subject<int> subject;
    // A null handler is accepted on subscribing and passed over on delivery; calling an empty
    // std::function would throw.
    auto empty = subject.Subscribe(nullptr);
    int calls = 0;
    auto real = subject.Subscribe([&](int) { ++calls; });
    subject.OnNext(1);
    EXPECT_EQ(calls, 1);
}

TEST(Subject, HandlesOutliveTheSubject) {
    Disposable d;
    {
        Subject<int> subject;
        d = subject.Subscribe([](int) {});
    }
    d.Dispose(); // the subject is gone: nothing to do, nothing crashes
    EXPECT_TRUE(d.IsDisposed());

    // a handler destroying its own subject mid-delivery; the rest of the emission still completes
    auto owner = std::make_unique<Subject<int>>();
    int calls = 0;
    // The handler frees the subject whose OnNext is still on the stack, so delivery must not
    // depend on the subject object after calling a handler; the second subscriber still gets its
    // value.
    auto killer = owner->Subscribe([&](int) { owner.reset(); });
    auto after = owner->Subscribe([&](int) { ++calls; });
    owner->OnNext(1);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(First, TakesOneValueThenDisposesItself) {
    Subject<int> subject;
    std::vector<int> seen;
    // The subscription ends itself after 7, so 8 is not seen and the subscriber count falls to 0
    // without the handle being disposed by the caller.
    auto first = First(subject, [&](int v) { seen.push_back(v); });
    subject.OnNext(7);
    subject.OnNext(8);
    EXPECT_EQ(seen, std::vector<int>{7});
    EXPECT_EQ(subject.SubscriberCount(), 0u);

    Subject<void> never;
    int calls = 0;
    auto cancelled = First(never, [&] { ++calls; });
    cancelled.Dispose();
    never.OnNext();
    EXPECT_EQ(calls, 0);

    ReactiveProperty<int> prop(5);
    // The property delivers its 5 during the subscribe call, before First has returned a handle.
    // The subscription must still be dropped afterwards, so the change to 6 is not seen.
    auto current = First(prop, [&](int v) { seen.push_back(v); });
    prop.SetValue(6);
    EXPECT_EQ(seen, (std::vector<int>{7, 5}));
    EXPECT_EQ(prop.SubscriberCount(), 0u);
}

TEST(ReactiveProperty, CurrentValueOnSubscribeThenOnlyChanges) {
    ReactiveProperty<int> score(3);
    std::vector<int> seen;
    auto sub = score.Subscribe([&](int v) { seen.push_back(v); });
    // Setting an equal value notifies nobody. The record is 3 from subscribing, 4 from the one
    // real change and 4 from the forced notification.
    score.SetValue(3);
    score.SetValue(4);
    score.SetValue(4);
    score.SetValueAndForceNotify(4);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 4}));
    EXPECT_EQ(score.Value(), 4);
}
