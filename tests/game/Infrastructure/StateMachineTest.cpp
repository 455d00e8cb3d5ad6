/*
 * Pins down the order in which the state machine leaves, announces and enters its states, and what
 * it does when asked for something it cannot do. The states append each call they receive to one
 * shared list, while the fixture collects the emitted class names and the messages of failed
 * checks. A test drives the machine and compares these records, so a change in order shows up as
 * well as a missing call. States that use their machine need InitGameState to run before they are
 * entered.
 */
#include "game/Infrastructure/StateMachineLogic/StateMachine.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game::Infrastructure::StateMachineLogic;

namespace {

// Global because the states are default-constructed and know nothing of the fixture. It outlives a
// single test, so SetUp has to empty it.
std::vector<std::string> calls;

struct RecordingState : IGameState {
    explicit RecordingState(std::string name) : _name(std::move(name)) {}
    void Enter() override { calls.push_back(_name + ".Enter"); }
    void Exit() override { calls.push_back(_name + ".Exit"); }
    void InitStateMachine(StateMachine<IGameState>& m) override {
        // Stays null until InitGameState has run; ChainState dereferences it.
        machine = &m;
        calls.push_back(_name + ".Init");
    }
    StateMachine<IGameState>* machine = nullptr;
    std::string _name;
};
// Each state needs a class of its own because the machine finds states by class. The emitted name
// is that of the class, FirstState, while the call list uses the shorter First.
struct FirstState : RecordingState {
    FirstState() : RecordingState("First") {}
};
struct SecondState : RecordingState {
    SecondState() : RecordingState("Second") {}
};
struct NotRegisteredState : RecordingState {
    NotRegisteredState() : RecordingState("None") {}
};
// a state that moves on by itself inside Enter, as the save loading state does
struct ChainState : RecordingState {
    ChainState() : RecordingState("Chain") {}
    void Enter() override {
        RecordingState::Enter();
        // The nested change runs this state's Exit and the next state's Enter before it returns,
        // so code placed after it would run in a state already left.
        machine->ChangeState<SecondState>();
    }
};

// A separate interface gives a second kind of machine, one that accepts movement states and
// refuses game states.
struct IMoveState : ITickableState {};
struct Driving : IMoveState {
    void Enter() override { calls.push_back("Driving.Enter"); }
    void Exit() override { calls.push_back("Driving.Exit"); }
    void Tick() override { calls.push_back("Driving.Tick"); }
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // Collects failed checks as text so a test can provoke them and go on. It is set after the
        // fixture's own machine was built, so failures holds only what the test body causes.
        engine::SetAssertHandler(
            [this](const char*, const char*, int, const std::string& msg) { failures.push_back(msg); });
    }
    // The handler captures this, so it must be taken out before the fixture is destroyed.
    void TearDown() override { engine::SetAssertHandler({}); }

    std::shared_ptr<FirstState> first = std::make_shared<FirstState>();
    std::shared_ptr<SecondState> second = std::make_shared<SecondState>();
    // The order of the list gives the ids: FirstState is 0, SecondState is 1.
    StateMachine<IGameState> machine{{first, second}};
    std::vector<std::string> changed;
    engine::rx::Disposable sub =
        machine.Changed().Subscribe([this](const std::string& s) { changed.push_back(s); });
    std::vector<std::string> failures;
};

} // namespace

TEST_F(StateMachineTest, ChangeStateExitsEmitsThenEnters) {
    machine.InitGameState(machine);
    EXPECT_EQ(first->machine, &machine);
    // -1 stands for no current state; registering and initialising the states does not enter one.
    EXPECT_EQ(machine.CurrentStateId(), -1);
    machine.ChangeState<FirstState>();
    machine.ChangeState<SecondState>();
    // No Exit comes before First.Enter, because there was no state to leave.
    EXPECT_EQ(calls, (std::vector<std::string>{"First.Init", "Second.Init", "First.Enter", "First.Exit",
                                               "Second.Enter"}));
    EXPECT_EQ(changed, (std::vector<std::string>{"FirstState", "SecondState"}));
    EXPECT_EQ(machine.CurrentStateId(), 1);
    EXPECT_EQ(machine.GetState<SecondState>(), second.get());
}

TEST_F(StateMachineTest, ChangeToTheCurrentClassExitsAndReEnters) {
    machine.ChangeState<FirstState>();
    calls.clear();
    // Asked for by class, the machine does not skip a state that is already current: it leaves it,
    // emits the name again and enters it anew.
    machine.ChangeState<FirstState>();
    EXPECT_EQ(calls, (std::vector<std::string>{"First.Exit", "First.Enter"}));
    EXPECT_EQ(changed.size(), 2u);
    // ReEnterState does the same without emitting
    calls.clear();
    machine.ReEnterState<FirstState>();
    EXPECT_EQ(calls, (std::vector<std::string>{"First.Exit", "First.Enter"}));
    EXPECT_EQ(changed.size(), 2u);
}

TEST_F(StateMachineTest, ChangeToTheSameObjectDoesNothing) {
    machine.ChangeState<FirstState>();
    calls.clear();
    // Asked for by object, the machine compares with the current state first and returns without
    // Exit or Enter when they match.
    machine.ChangeState(first.get());
    EXPECT_TRUE(calls.empty());
    machine.ChangeState(second.get()); // by object: no emission
    EXPECT_EQ(calls, (std::vector<std::string>{"First.Exit", "Second.Enter"}));
    EXPECT_EQ(changed.size(), 1u);
    machine.ChangeState(nullptr); // leaves without entering anything
    EXPECT_EQ(calls.back(), "Second.Exit");
    EXPECT_EQ(machine.Current(), nullptr);
}

TEST_F(StateMachineTest, ExitWithoutStateThenTickDoNothing) {
    machine.Exit();
    machine.Tick();
    EXPECT_TRUE(calls.empty());
    machine.ChangeState<FirstState>();
    machine.Tick(); // game states are not tickable
    machine.Exit();
    EXPECT_EQ(calls, (std::vector<std::string>{"First.Enter", "First.Exit"}));
    EXPECT_EQ(machine.CurrentStateId(), -1);
    // After the first Exit there is no current state, so a second one must not call First.Exit
    // again.
    machine.Exit();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(StateMachineTest, UnregisteredClassFailsAndChangesNothing) {
    engine::log::CaptureSink log;
    machine.ChangeState<FirstState>();
    calls.clear();
    machine.ChangeState<NotRegisteredState>();
    machine.ReEnterState<NotRegisteredState>();
    EXPECT_EQ(machine.GetState<NotRegisteredState>(), nullptr);
    // The lookup comes before the current state is left, so a failed change does not strand the
    // machine without a state.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(machine.Current(), first.get());
    EXPECT_EQ(changed.size(), 1u);
    // One failure each from ChangeState, ReEnterState and GetState.
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0], "State NotRegisteredState is not registered");
    ASSERT_FALSE(log.Lines().empty()); // the failed check writes an error line naming the class
    EXPECT_EQ(log.Lines()[0].level, engine::log::Level::Error);
    EXPECT_NE(log.Lines()[0].text.find("State NotRegisteredState is not registered"), std::string::npos);
}

TEST_F(StateMachineTest, TwoStatesOfOneClassAreRefused) {
    auto again = std::make_shared<FirstState>();
    StateMachine<IGameState> m({first, again, second});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "State FirstState is registered twice");
    m.ChangeState<SecondState>();
    // The list was first, again, second; with again dropped, second moves from index 2 to 1.
    EXPECT_EQ(m.CurrentStateId(), 1); // the refused one takes no slot
    EXPECT_EQ(m.GetState<FirstState>(), first.get());
}

TEST_F(StateMachineTest, AStateMayChangeStateInsideItsEnter) {
    auto chain = std::make_shared<ChainState>();
    StateMachine<IGameState> m({chain, second});
    // Without this call ChainState would have a null machine when its Enter asks for the next
    // state.
    m.InitGameState(m);
    calls.clear();
    m.ChangeState<ChainState>();
    EXPECT_EQ(calls, (std::vector<std::string>{"Chain.Enter", "Chain.Exit", "Second.Enter"}));
    // The outer ChangeState must not set the current state once more after Enter returns, or it
    // would undo the nested change.
    EXPECT_EQ(m.Current(), second.get());
}

TEST_F(StateMachineTest, TicksATickableCurrentState) {
    auto driving = std::make_shared<Driving>();
    StateMachine<IMoveState> m({driving});
    // Nothing is current yet, so this tick leaves no entry and the list below has two ticks, not
    // three.
    m.Tick();
    m.ChangeState<Driving>();
    m.Tick();
    m.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"Driving.Enter", "Driving.Tick", "Driving.Tick"}));
    // The object overload takes states of other kinds too and checks the kind at run time, so the
    // refusal is a failed check and not a compile error.
    m.ChangeState(first.get()); // not a movement state: refused
    EXPECT_EQ(m.Current(), driving.get());
    EXPECT_EQ(failures.size(), 1u);
}
