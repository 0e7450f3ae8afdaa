#pragma once

#include "core/Lifecycle.h"
#include "world/IEntity.h"
#include "world/Mediator.h"
#include "world/ViewBase.h"
#include "world/ViewRef.h"
#include "world/injection/WorldFlags.h"

namespace engine {
class Transform;
}

namespace Game {

namespace Core {
class Timer;
}
class Model;
class ModelMgr;
class EntityMgr;
class TableManager;
struct GuideTable;

// Joins a pooled view to its model under one guid. The entity lives in EntityMgr from the arrival of
// its view to RemoveEntity; a delayed view then waits on screen until DelaiedDispose.
class EntityBase : public Mediator<ViewBase>, public IEntity, public Disposable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Entity;

    explicit EntityBase(int guid) : guid_(guid) {}
    ~EntityBase() override = default;
    EntityBase(const EntityBase&) = delete;
    EntityBase& operator=(const EntityBase&) = delete;

    void InjectFields(Injection::Injector& injector) override;

    int Guid() const override { return guid_; }
    bool Disposed() const override { return disposed_; }
    virtual void InitGuide() {}
    virtual void OnNextGuideChanged(const GuideTable*) {}
    virtual Model* GetModel() const { return _model; }
    virtual void SetModel(Model* m) { _model = m; }

    // The current spawn of the view; none once it is disposed or reused.
    ViewBase* View() const override { return view_.Get(); }
    // Stores the view, starts it, then the entity, then its events.
    void Mediate(ViewBase* view) override;
    void Show() override { RegisterEvent(); }
    void Hide() override { UnRegisterEvent(); }

    virtual void Init();
    virtual void RegisterEvent() {}
    virtual void UnRegisterEvent() {}
    virtual void SetParent(engine::Transform* parent);
    virtual void SetParent(EntityBase* parent);
    void Pause(bool pause) override;
    virtual void Freeze(bool freeze);
    void AttachToEntity(IEntity*) override {}
    void Dispose() override;

    // Whether the view lies inside what the main camera shows; false with no hero.
    bool InScreen() const;
    // The manager that injected this entity, if any.
    const EntityMgr* Manager() const { return entityMgr; }
    void SetDelayDisPose(bool delay) { delayDisposeView = delay; }
    bool DelayDispose() const { return delayDisposeView; }
    // Returns the waiting view to its pool.
    void DelaiedDispose();
    // The hero's entity, looked up now (it may have been removed).
    EntityBase* PlayerEntity() const;

    float delayDisposeViewTime = 0.1f;

  protected:
    // Entities whose views outlive scene changes destroy them instead of pooling them.
    virtual bool DestroysViewOnDispose() const { return false; }

  protected:
    PoolMgr* poolMgr = nullptr;
    ModelMgr* modelMgr = nullptr;
    EntityMgr* entityMgr = nullptr;
    Core::Timer* timer = nullptr;
    TableManager* tableMgr = nullptr;

    bool delayDisposeView = false;
    Model* _model = nullptr;

  private:
    ViewRef<ViewBase> view_;
    int guid_;
    bool disposed_ = false;
    bool viewReturned_ = false;
};

}  // namespace Game
