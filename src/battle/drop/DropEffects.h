#pragma once

#include <string>

#include "core/Lifecycle.h"

namespace Game {

namespace Core {
class Timer;
}
class EntityMgr;

// The effects of the drops that act on the whole field: collect-all, the freeze, the jet and kill-all.
// It keeps the running freeze and jet (one of each; a further pick-up extends it). The battle HUD owns
// one and hands it the drops it receives; sounds are the HUD's.
class DropEffects : public Disposable {
  public:
    DropEffects(EntityMgr& entities, Core::Timer& timer);
    ~DropEffects() override;
    void Dispose() override;

    void HandleDropCollect();
    void HandleDropFreeze(int seconds, const std::string& resId);
    void HandleDropJet(int seconds, const std::string& resId);
    void HandleDropKillAll(const std::string& resId);

    bool Freezed() const { return freezed; }
    bool Jeted() const { return jeted; }

  protected:
    EntityMgr* entities_;
    Core::Timer* timer_;
    bool freezed = false;
    bool jeted = false;
    std::string freezeResId;
};

}  // namespace Game
