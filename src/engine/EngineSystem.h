#pragma once

namespace engine {

// A subsystem that joins the engine frame at fixed points: physics after the components' FixedUpdate,
// tweens, animation and particles after the routines. Modules add theirs on first use with
// Engine::GetOrAddSystem<T>(); systems run in the order they were added.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Once per fixed step (dt = 0.02 s scaled), after every component's FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // Once per logic frame, after Update and the routines, before LateUpdate.
    virtual void FrameUpdate(float /*dt*/, float /*unscaledDt*/) {}
    // At the end of the frame, after destroys and scene loads.
    virtual void EndOfFrame() {}
};

}  // namespace engine
