/*
 * Follows one player record from the dispatcher to its listeners. The dispatcher gets some
 * listeners when it is built and others from a linker, which adds them and triggers the dispatch
 * in Initialize and takes them off again in Dispose. A shared call list records who was called, in
 * what order and with which object.
 */
#include "game/Infrastructure/PlayerDataUpdateDispatcher.h"
#include "game/Infrastructure/PlayerDataUpdateLinker.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game::Infrastructure;

namespace {
struct Listener : IPlayerDataInitializeListener {
    Listener(std::string n, std::vector<std::pair<std::string, GamePlayerData*>>& calls)
        : name(std::move(n)), log(calls) {}
    void PlayerDataInitialized(GamePlayerData& d) override { log.emplace_back(name, &d); }
    std::string name;
    // Held by reference, so the calls of several listeners land in one list and their order can be
    // compared. The record's address is stored, not a copy, to prove that they got the same
    // object.
    std::vector<std::pair<std::string, GamePlayerData*>>& log;
};
} // namespace

TEST(PlayerDataDispatch, LinkerHandsTheSameRecordToEveryListenerInOrderAndTakesItsOwnOffWhenItGoes) {
    std::vector<std::pair<std::string, GamePlayerData*>> calls;
    Listener project("project", calls), a("a", calls), b("b", calls);
    PlayerDataUpdateDispatcher dispatcher({&project});
    GamePlayerData record;
    record.Money = 42;
    // Setting the record calls no listener; the linker's Initialize does.
    dispatcher.LazyInitializePlayerData(record);
    PlayerDataUpdateLinker linker(dispatcher, {&a, &b});
    EXPECT_TRUE(calls.empty()); // nothing before the scene scope initialises
    linker.Initialize();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], std::make_pair(std::string("project"), &record));
    EXPECT_EQ(calls[1], std::make_pair(std::string("a"), &record));
    EXPECT_EQ(calls[2], std::make_pair(std::string("b"), &record));

    // the scene goes, a next scene links its own: only the project's and the new scene's are called
    linker.Dispose();
    Listener c("c", calls);
    PlayerDataUpdateLinker next(dispatcher, {&c});
    calls.clear();
    next.Initialize();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "project");
    EXPECT_EQ(calls[1].first, "c");
}

TEST(PlayerDataDispatch, WithoutARecordNothingIsCalledAndAnErrorIsLogged) {
    std::vector<std::pair<std::string, GamePlayerData*>> calls;
    Listener a("a", calls);
    PlayerDataUpdateDispatcher dispatcher;
    // No record has been set, so the dispatch must stop at the error, with neither entry called.
    dispatcher.AddListeners({&a, nullptr});
    engine::log::CaptureSink log;
    dispatcher.DispatchData();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.ContainsError("Player data dispatched before it was loaded"));
}
