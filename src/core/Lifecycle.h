#pragma once

// Per-frame callbacks the world dispatches to its managers, and the disposal base they share.
namespace Game {

struct IAwake {
    virtual ~IAwake() = default;
    virtual void Awake() = 0;
};

struct IStart {
    virtual ~IStart() = default;
    virtual void Start() = 0;
};

struct IUpdate {
    virtual ~IUpdate() = default;
    virtual void Update() = 0;
};

struct ILateUpdate {
    virtual ~ILateUpdate() = default;
    virtual void LateUpdate() = 0;
};

struct IFixedUpdate {
    virtual ~IFixedUpdate() = default;
    virtual void FixedUpdate() = 0;
};

class Disposable {
  public:
    virtual ~Disposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Game
