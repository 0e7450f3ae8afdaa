#pragma once

#include "core/Lifecycle.h"
#include "ui/framework/UIMgrView.h"
#include "world/Mediator.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Injection {
class Context;
}

namespace Game {

namespace Core {
class Timer;
}

// Opens and closes panels over its view. This slice takes the view; the panel stack builds on it.
class UIManager : public Mediator<UIMgrView>, public Disposable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags =
        Injection::WorldFlags::Single | Injection::WorldFlags::DontDestroyOnLoadScene;

    void InjectFields(Injection::Injector& injector) override;
    void Dispose() override;

  private:
    Injection::Context* m_Context = nullptr;
    Core::Timer* timer = nullptr;
};

}  // namespace Game
