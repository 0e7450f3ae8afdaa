/*
 * Switches between states that are created on first use and cached by their type. A switch looks
 * the type up, makes the state if needed, injects it, and hands it to SetCurrent, which exits the
 * old state and enters the new one. Types known at compile time bring their own factory; those
 * known only as a type_index need a registered factory or an instance already cached. Dispose
 * empties the cache but keeps the objects alive until the manager itself is destroyed.
 */
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Lifecycle.h"
#include "core/State.h"
#include "core/TypeName.h"
#include "engine/log/Log.h"
#include "world/injection/Injector.h"

namespace Game {

// Keeps one instance per state class, re-injects it on every switch, and runs old Exit then new Entry.
template <class TState>
class StateManager : public Disposable, public Injection::Injectable {
    static_assert(std::is_base_of_v<Core::State, TState>);

  public:
    StateManager() { _statesMap.reserve(10); }
    ~StateManager() override = default;

    void InjectFields(Injection::Injector& injector) override {
        // The manager asks the injector for the Injector to use on its states; until this has run,
        // states are entered without injection.
        _injector = injector.Get<Injection::Injector>();
    }

    template <class S>
    void SwitchToState() {
        static_assert(std::is_base_of_v<TState, S>, "not a state of this machine");
        static_assert(std::is_default_constructible_v<S>, "a state needs a parameterless constructor");
        SwitchToState(std::type_index(typeid(S)), [] { return std::make_unique<S>(); });
    }

    // States known by class only at run time (scenes, tests) come through registered factories.
    template <class S>
    static void RegisterState() {
        Factories()[std::type_index(typeid(S))] = [] { return std::make_unique<S>(); };
    }
    void SwitchToState(std::type_index type) {
        auto it = Factories().find(type);
        // A state made earlier through the template overload is accepted without a registered
        // factory. The empty Factory passed on below is then never called, because the cache
        // lookup succeeds.
        if (it == Factories().end() && _statesMap.find(type) == _statesMap.end()) {
            engine::Log::Error("SwitchToState: " + TypeName(type) + " is not a state of this machine");
            return;
        }
        SwitchToState(type, it == Factories().end() ? Factory{} : it->second);
    }

    virtual TState* Current() const { return _state; }
    // Null is allowed and leaves the machine without a state. Passing the current state again runs
    // its Exit and then its Entry.
    virtual void SetCurrent(TState* state) {
        if (_state)
            _state->Exit();
        // Set before Entry, so a state that switches onward from its own Entry is the one that
        // gets Exit.
        _state = state;
        engine::Log::Info("ChangeModel state " + (state ? state->Name() : std::string("null")));
        if (_state)
            _state->Entry();
    }

    // The current state gets Dispose but no Exit.
    void Dispose() override {
        for (auto& [type, state] : _statesMap)
            state->Dispose();
        // A state may be the one disposing us from its own Entry: keep the objects until we go.
        for (auto& [type, state] : _statesMap)
            disposed_.push_back(std::move(state));
        _statesMap.clear();
        _state = nullptr;
        _injector = nullptr;
    }

    size_t CachedStateCount() const { return _statesMap.size(); }

  protected:
    using Factory = std::function<std::unique_ptr<TState>()>;

    void SwitchToState(std::type_index type, const Factory& make) {
        auto it = _statesMap.find(type);
        if (it == _statesMap.end()) {
            if (!make) {
                engine::Log::Error("SwitchToState: cannot create " + TypeName(type));
                return;
            }
            it = _statesMap.emplace(type, make()).first;
        }
        // The map owns the state through a unique_ptr, so this pointer stays valid when the map
        // grows.
        TState* state = it->second.get();
        // Injection comes before SetCurrent, so the new state has its fields before Entry, and
        // also before the old state's Exit runs.
        if (_injector)
            _injector->Inject(static_cast<Injection::Injectable*>(state));
        SetCurrent(state);
    }

    // One table per TState, shared by all machines of that type; registering a class again
    // replaces its factory. Being a function-local static, it exists by the time the first
    // registration needs it.
    static std::unordered_map<std::type_index, Factory>& Factories() {
        static std::unordered_map<std::type_index, Factory> factories;
        return factories;
    }

    Injection::Injector* _injector = nullptr;
    std::unordered_map<std::type_index, std::unique_ptr<TState>> _statesMap;
    TState* _state = nullptr;
    std::vector<std::unique_ptr<TState>> disposed_;
};

}  // namespace Game
