#pragma once
// A fixed set of state objects keyed by their exact class, switched on request. Used by the game's
// start-up states (T = IGameState) and by every bot's driving states (ticked every frame).
//
// The machine shares ownership of the states it is built from and keeps them for its whole life. A
// state may ask for the next state from inside its own Enter(): the outer change is finished by then.
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/rx/Subject.h"
#include "game/Infrastructure/StateMachineLogic/IGameState.h"
#include "game/Infrastructure/StateMachineLogic/IState.h"
#include "game/Infrastructure/StateMachineLogic/ITickableState.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace game::Infrastructure::StateMachineLogic {

// Readable class name without namespaces ("LoadLevelState"), for log lines and the Changed text.
std::string StateClassName(const std::type_info& type);

template <class T>
class StateMachine {
    static_assert(std::is_base_of_v<IState, T>, "a machine's state type derives from IState");

public:
    // Registers each state under its run-time class; the array order is the registration order.
    // A second state of an already registered class is refused (misuse: asserts, then is left out).
    explicit StateMachine(std::vector<std::shared_ptr<T>> states) {
        for (auto& state : states) {
            if (!HD_CHECK(state != nullptr, "StateMachine: a state is missing"))
                continue;
            std::type_index key(typeid(*state));
            if (!HD_CHECK(!_states.contains(key), engine::log::Format("State {0} is registered twice",
                                                                      StateClassName(typeid(*state)))))
                continue;
            _states.emplace(key, state.get());
            _order.push_back(std::move(state));
        }
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Gives every registered state the machine, in registration order (the game machine only).
    void InitGameState(StateMachine<IGameState>& stateMachine) requires std::is_base_of_v<IGameState, T> {
        for (auto& state : _order)
            state->InitStateMachine(stateMachine);
    }

    // The registered state of class TState; nullptr (and a failed check) when there is none.
    template <class TState>
    TState* GetState() {
        auto it = _states.find(std::type_index(typeid(TState)));
        if (!HD_CHECK(it != _states.end(),
                      engine::log::Format("State {0} is not registered", StateClassName(typeid(TState)))))
            return nullptr;
        return dynamic_cast<TState*>(it->second);
    }

    // Exit the current state, emit Changed, enter the state of class TState. Changing to the current
    // state's class exits and re-enters it. An unregistered class changes nothing.
    template <class TState>
    void ChangeState() {
        Switch<TState>(true);
    }

    // ChangeState<TState>() for a class named at run time (a state the composition picks).
    void ChangeState(const std::type_info& stateClass) { Switch(stateClass, true); }

    // ChangeState<TState>() without the Changed emission.
    template <class TState>
    void ReEnterState() {
        Switch<TState>(false);
    }

    // Makes `state` current (no-op when it already is the current object). A null state leaves the
    // machine without a current state; a state that is not a T is refused.
    void ChangeState(IState* state) {
        if (state == _current)
            return;
        if (state && !HD_CHECK(dynamic_cast<T*>(state) != nullptr,
                               engine::log::Format("State {0} is not a state of this machine",
                                                   StateClassName(typeid(*state)))))
            return;
        if (_current)
            _current->Exit();
        _current = state;
        if (_current)
            _current->Enter();
    }

    // Ticks the current state if it is tickable.
    void Tick() {
        if (auto* tickable = dynamic_cast<ITickableState*>(_current))
            tickable->Tick();
    }

    // Leaves the current state; the machine then has none.
    void Exit() {
        if (_current)
            _current->Exit();
        _current = nullptr;
    }

    // Position (from 0) of the current state in registration order; -1 when there is none or the
    // current state was given as an object that is not registered.
    int CurrentStateId() const {
        for (size_t i = 0; i < _order.size(); ++i)
            if (static_cast<IState*>(_order[i].get()) == _current)
                return int(i);
        return -1;
    }

    IState* Current() const { return _current; }

    // Emits the entered state's class name on every ChangeState<TState>().
    engine::rx::Subject<std::string>& Changed() { return _changed; }

private:
    template <class TState>
    void Switch(bool emit) {
        Switch(typeid(TState), emit);
    }
    void Switch(const std::type_info& stateClass, bool emit) {
        auto it = _states.find(std::type_index(stateClass));
        if (!HD_CHECK(it != _states.end(),
                      engine::log::Format("State {0} is not registered", StateClassName(stateClass))))
            return;
        IState* next = it->second;
        if (_current)
            _current->Exit();
        if (emit)
            _changed.OnNext(StateClassName(stateClass));
        _current = next;
        _current->Enter();
    }

    std::vector<std::shared_ptr<T>> _order;
    std::unordered_map<std::type_index, T*> _states;
    IState* _current = nullptr; // one of this machine's own states
    engine::rx::Subject<std::string> _changed;
};

} // namespace game::Infrastructure::StateMachineLogic
