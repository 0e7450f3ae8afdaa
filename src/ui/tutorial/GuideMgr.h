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

    // Adverts are waived while the tutorial runs: unfinished, with the player on its map.
    bool CanSkipAd() const;
    // The tutorial's steps are not built yet, so no profile is inside it (a new one starts unfinished on
    // its map): until they are, nothing is waived. Tests of the waiver switch it on.
    void SetTutorialRuns(bool runs) { tutorialRuns_ = runs; }
    // The row of the current step, or none.
    const GuideTable* CurGuideTable() const;
    // Raised when a new step becomes current; panels with anchors listen.
    FEvent<const GuideTable*> OnNextGuideChangedEvent;

  private:
    Core::Timer* timer = nullptr;
    TableManager* tableMgr = nullptr;
    // The profile comes after the guide, so it is looked up when asked.
    Injection::Context* context_ = nullptr;
    bool tutorialRuns_ = false;
};

}  // namespace Game
