#pragma once

#include "core/Lifecycle.h"
#include "core/events/FEvent.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Game {

namespace Core {
class Timer;
}
class TableManager;
class UserModel;
struct GuideTable;

// The tutorial's step keeper. Created with the world; its steps arrive with the tutorial itself.
class GuideMgr : public Disposable, public IAwake, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags =
        Injection::WorldFlags::Single | Injection::WorldFlags::Awake;

    void InjectFields(Injection::Injector& injector) override;
    void Awake() override {}
    void Dispose() override;

    // Adverts are waived while the tutorial is unfinished and the player is on its map.
    bool CanSkipAd() const;
    // The row of the current step, or none.
    const GuideTable* CurGuideTable() const;
    // Raised when a new step becomes current; panels with anchors listen.
    FEvent<const GuideTable*> OnNextGuideChangedEvent;

  private:
    Core::Timer* timer = nullptr;
    TableManager* tableMgr = nullptr;
    // The profile comes after the guide, so it is looked up when asked.
    Injection::Context* context_ = nullptr;
};

}  // namespace Game
