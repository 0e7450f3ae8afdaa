#pragma once

namespace Game {

// What other code may do with any entity, whatever joins it to its view.
class IEntity {
  public:
    virtual ~IEntity() = default;
    virtual int Guid() const = 0;
    virtual void Pause(bool pause) = 0;
    virtual bool Disposed() const = 0;
    virtual void AttachToEntity(IEntity* other) = 0;
    virtual void Dispose() = 0;
};

// The battle stage as the entity registry sees it: whether it still runs and who the hero is.
class IBattleStage {
  public:
    virtual ~IBattleStage() = default;
    virtual bool StageDisposed() const = 0;
    virtual bool StagePaused() const = 0;
    // The hero model's guid; 0 while there is no hero.
    virtual int PlayerGuid() const = 0;
};

}  // namespace Game
