#pragma once

#include "core/events/IRelease.h"
#include "world/EntityBase.h"
#include "world/GameView.h"

namespace Game {

class GameModel;
struct GameActorParam;

// An entity with a GameModel: it follows its model's change, death and target events.
class GameEntity : public EntityBase {
  public:
    using EntityBase::EntityBase;

    void Init() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    void Dispose() override;

    virtual void OnTargetChangeEvent(Model* target);
    virtual void OnTargetDieEvent() {}
    virtual void OnModelDieEvent() {}
    virtual void OnModelChangeEvent() {}
    virtual void OnStartTouchView(ViewBase*) {}
    virtual void OnStartLeaveView(ViewBase*) {}
    virtual void ChangeModel(const GameActorParam*) {}
    virtual void Die();

    GameModel* GetGameModel() const { return model; }
    // Looked up by guid each time: a removed target yields none.
    GameModel* TargetModel() const;
    GameEntity* TargetEntity() const;
    GameView* GetGameView() const { return dynamic_cast<GameView*>(View()); }

    // Filled by the nearest-targets query.
    float distanceFromPlayer = 0.f;

  protected:
    GameModel* model = nullptr;

  private:
    int targetGuid_ = 0;
    EventHandle changeHandle_;
    EventHandle dieHandle_;
    EventHandle targetHandle_;
    EventHandle targetDieHandle_;
};

// An entity without a model (drops, numbers, particles): nothing to look up.
class NoModelEntity : public EntityBase {
  public:
    using EntityBase::EntityBase;
    void Init() override {}
};

}  // namespace Game
