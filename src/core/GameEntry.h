#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "engine/core/Math.h"

namespace Game {

class GameWorld;

// The persistent entry object: creates and owns the world and forwards the engine's frame, late and
// fixed ticks to it on every FrameCount-th call.
class GameEntry : public Singleton<GameEntry> {
  public:
    GameEntry();
    ~GameEntry() override;

    GameWorld* GetGameWorld() const { return m_GameWorld.get(); }
    // Starts the world in Awake; the application's starter adds the whole game's managers to it.
    // Without one the world has its own managers only.
    using WorldStarter = void (*)(GameWorld&);
    void SetWorldStarter(WorldStarter starter) { worldStarter_ = starter; }
    void Dispose();
    bool Disposed() const { return dispose; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    int FrameCount = 2;
    int UpdateFrameCount = 0;
    int LateUpdateFrameCount = 0;
    int FixedUpdateFrameCount = 0;
    // Prefab names of the on-screen and off-screen range markers the hero's view places.
    std::string OnScreenRangeTemplate;
    std::string OffScreenRangeTemplate;

    static inline engine::Vec2 CurScreenPixel{};
    static inline float ScreenRatio = 1.f;
    // A fixed seed (command line, tests) instead of the clock's.
    static inline std::optional<uint32_t> SeedOverride;

  private:
    bool Due(int& counter) const;

    std::unique_ptr<GameWorld> m_GameWorld;
    WorldStarter worldStarter_ = nullptr;
    bool dispose = false;
};

}  // namespace Game
