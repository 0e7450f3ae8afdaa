#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Tween;

// Runs every tween once per logic frame, after the routines. Each tween follows unscaled time unless
// it asked for scaled time, so a battle paused by time scale 0 still has moving menus.
//
// Killing is safe from anywhere, callbacks included: a killed tween is only marked (handles stop
// finding it at once) and freed at the end of the frame. Tweens made during the frame's pass first
// move in the next frame.
class TweenSystem : public EngineSystem {
  public:
    TweenSystem() = default;
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The running engine's system, or null when there is no engine or no tween was ever made.
    static TweenSystem* Current();
    // The running engine's system, added on first use; null (logged) without an engine.
    static TweenSystem* Acquire();

    void FrameUpdate(float dt, float unscaledDt) override;
    void EndOfFrame() override;

    // Takes a new tween into the frame; the handle finds it until it is killed.
    Tween Add(std::unique_ptr<TweenCore> core);
    // A live tween (top level or inside a sequence) by id.
    TweenCore* Find(uint64_t id) const;
    // Takes a top-level tween that has not started out of the frame (a sequence adopts it).
    std::unique_ptr<TweenCore> Detach(uint64_t id);
    // Marks a tween and everything inside it dead; OnKill of the tween itself when `fireOnKill`.
    void Kill(TweenCore& core, bool fireOnKill);

    // Top-level tweens whose target is `key`; with `complete` they jump to their end first. Returns
    // how many were killed.
    int KillTweens(const void* key, bool complete = false);
    void KillAll(bool complete = false);
    // Top-level tweens still alive.
    int ActiveCount() const;

  private:
    void Forget(TweenCore& core);
    void Compact();

    std::vector<std::unique_ptr<TweenCore>> active_;
    std::unordered_map<uint64_t, TweenCore*> byId_;
    bool updating_ = false;
};

}  // namespace engine
