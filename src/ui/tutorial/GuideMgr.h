#pragma once

#include "core/Lifecycle.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Game {

namespace Core {
class Timer;
}
class TableManager;

// The tutorial's step keeper. Created with the world; its steps arrive with the tutorial itself.
class GuideMgr : public Disposable, public IAwake, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags =
        Injection::WorldFlags::Single | Injection::WorldFlags::Awake;

    void InjectFields(Injection::Injector& injector) override;
    void Awake() override {}
    void Dispose() override;

  private:
    Core::Timer* timer = nullptr;
    TableManager* tableMgr = nullptr;
};

}  // namespace Game
