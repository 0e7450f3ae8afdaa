#pragma once

#include <memory>
#include <string>

#include "core/Lifecycle.h"
#include "core/events/IRelease.h"

namespace Game {

namespace Core {
class Timer;
}
class EntityBase;
class EntityMgr;

// The effects of the drops that act on the whole field: collect-all, the freeze, the jet and kill-all.
// It keeps the running freeze and jet (one of each; a further pick-up extends it). The battle HUD owns
// one and hands it the drops it receives; sounds are the HUD's. Dispose it before the entity manager
// and the timer it was given.
class DropEffects : public Disposable {
  public:
    static constexpr float kFreezeFadeTime = 0.5f;

    DropEffects(EntityMgr& entities, Core::Timer& timer);
    ~DropEffects() override;
    void Dispose() override;

    void HandleDropCollect();
    void HandleDropFreeze(int seconds, const std::string& resId);
    void HandleDropJet(int seconds, const std::string& resId);
    void HandleDropKillAll(const std::string& resId);

    bool Freezed() const { return freezed; }
    bool Jeted() const { return jeted; }
    // The effects on the field now; null while none is there (or while it still loads).
    EntityBase* FreezeEntity() const;
    EntityBase* JetEntity() const;

  private:
    EntityMgr* entities_;
    Core::Timer* timer_;
    bool freezed = false;
    bool jeted = false;
    std::string freezeResId;

    void EndFreezed();
    void DeleteJet();
    void UpdateJet(float angle);
    void OnFreezeArrived(EntityBase* effect);
    void OnJetArrived(EntityBase* effect);
    EntityBase* HeroEntity() const;

    // Guids rather than pointers: an effect removed by the battle's end is simply not found.
    int freezeGuid_ = 0;
    int jetGuid_ = 0;
    // An effect asked for and not yet arrived: a second pick-up meanwhile must not make another.
    bool freezeLoading_ = false;
    bool jetLoading_ = false;
    // Seconds of jet picked up while its effect was loading.
    int jetSeconds_ = 0;
    EventHandle angleHandle_;
    // Expires on Dispose: effects and fades that arrive later clean up after themselves.
    std::shared_ptr<bool> life_;
};

}  // namespace Game
