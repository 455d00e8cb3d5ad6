/*
 * Checks the ownership rules of release handles by counting how often their actions run. A single
 * handle releases once, whichever of call, assignment or destruction comes first, and moving
 * passes that duty on. The composite and serial containers take handles over, and once disposed
 * they release newcomers immediately.
 */
#include "engine/rx/Disposable.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/SerialDisposable.h"

#include <gtest/gtest.h>

using namespace engine::rx;

TEST(Disposable, DisposesOnceOnCallMoveAndDestruction) {
    int calls = 0;
    {
        Disposable empty;
        EXPECT_TRUE(empty.IsDisposed());
        Disposable a([&] { ++calls; });
        EXPECT_FALSE(a.IsDisposed());
        Disposable b = std::move(a);
        EXPECT_TRUE(a.IsDisposed());
        EXPECT_EQ(calls, 0);
        b.Dispose();
        b.Dispose();
        EXPECT_EQ(calls, 1);
        Disposable c([&] { ++calls; });
        // The old action brings calls from 1 to 2; the new one adds 10 when c leaves the scope,
        // giving 12.
        c = Disposable([&] { calls += 10; }); // assigning over a live handle disposes it
        EXPECT_EQ(calls, 2);
    }
    EXPECT_EQ(calls, 12); // c disposed by its destructor
}

TEST(Disposable, CompositeDisposesAllAndStaysDisposed) {
    int calls = 0;
    CompositeDisposable bag;
    bag.Add(Disposable([&] { ++calls; }));
    bag.Add(Disposable([&] { ++calls; }));
    // Clear releases the contents but leaves the bag usable, whereas Dispose below closes it for
    // good.
    bag.Clear();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(bag.IsDisposed());
    bag.Add(Disposable([&] { ++calls; }));
    EXPECT_EQ(bag.Count(), 1u);
    bag.Dispose();
    EXPECT_EQ(calls, 3);
    bag.Add(Disposable([&] { ++calls; })); // too late: disposed at once
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(bag.Count(), 0u);
}

TEST(Disposable, CompositeSurvivesReleaseThatAddsMore) {
    int calls = 0;
    CompositeDisposable bag;
    // The outer action adds to the bag while Clear is running; the inner handle must be released
    // by that same Clear, so the bag ends empty.
    bag.Add(Disposable([&] { bag.Add(Disposable([&] { ++calls; })); }));
    bag.Clear();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bag.Count(), 0u);
}

TEST(Disposable, SerialReplacesAndDisposesLateArrivals) {
    std::vector<int> released;
    SerialDisposable serial;
    serial.Set(Disposable([&] { released.push_back(1); }));
    serial.Set(Disposable([&] { released.push_back(2); }));
    EXPECT_EQ(released, std::vector<int>{1});
    serial.Dispose();
    serial.Set(Disposable([&] { released.push_back(3); }));
    EXPECT_EQ(released, (std::vector<int>{1, 2, 3}));
}
