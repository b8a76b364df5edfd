// Lets a module of the simulation keep its state in its own file and still start every match clean, which network
// play depends on. Declare the guard beside the state, at namespace scope:
//
//     PairCache cache;
//     const MatchStateGuard cacheGuard{cache, ClearedAt::MatchReset};
#pragma once

// A state cleared at a match reset is cleared at engine start too. Either happens before any module is called.
enum class ClearedAt { EngineStart, MatchReset };

class MatchStateGuard {
public:
    template <typename State>
    explicit MatchStateGuard(State& state, ClearedAt when = ClearedAt::EngineStart)
        : state_(&state), clear_([](void* held) { *static_cast<State*>(held) = {}; }), when_(when), next_(first_) {
        first_ = this;
    }
    MatchStateGuard(const MatchStateGuard&) = delete;
    MatchStateGuard& operator=(const MatchStateGuard&) = delete;

    static void clearAll(ClearedAt occasion) {
        for (const MatchStateGuard* guard = first_; guard != nullptr; guard = guard->next_) {
            if (occasion == ClearedAt::EngineStart || guard->when_ == occasion) guard->clear_(guard->state_);
        }
    }

private:
    static constinit inline const MatchStateGuard* first_ = nullptr;

    void* state_;
    void (*clear_)(void*);
    ClearedAt when_;
    const MatchStateGuard* next_;
};
