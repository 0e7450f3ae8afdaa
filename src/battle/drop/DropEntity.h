#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Multicast.h"
#include "core/events/IRelease.h"
#include "engine/core/Math.h"
#include "world/GameEntity.h"

namespace Game {

class DropView;
class EntityMgr;
class TriggerView;
struct ArtResourceTableTable;
struct PropTableTable;

// A drop on the field, from a killed monster or a broken decoration. It lies still until the hero
// comes within pick-up range (checked every third frame), then flies to the hero, faster every frame,
// and is consumed on arrival: one MonsterDropEvent, and the entity goes at once. A treasure box does
// not fly; it is consumed when the hero walks over it. Collect-all sends every experience gem flying.
class DropEntity : public NoModelEntity {
  public:
    static constexpr int kUpdateInternalFrame = 3;
    static constexpr float kAcceleration = 0.1f;

    using NoModelEntity::NoModelEntity;

    // A drop of that prop row at `pos`, from the pool; `dropFromView` and `viewItemName` name its
    // source (a decoration's item) and come back in OnDropEntityTakeUpEvent. `arrived` sees it started.
    static void Create(EntityMgr& entities, int dropId, engine::Vec3 pos, ViewBase* dropFromView = nullptr,
                       const std::string& viewItemName = {}, std::function<void(DropEntity*)> arrived = {});

    void Init() override;
    void Dispose() override;

    void StartDrop(int dropId, engine::Vec3 pos, ViewBase* dropFromView, const std::string& viewItemName);
    void CheckDropViewAttach();
    void Move();
    void CollectMove();
    void OnDropViewTrigger(TriggerView* triggerView, ViewBase* otherView);

    DropView* GetDropView() const;
    const PropTableTable* DropTable() const { return dropTable; }
    const ArtResourceTableTable* ResTable() const { return resTable; }
    bool WillDispose() const { return willDispose; }
    bool Moved() const { return moved; }
    bool Consumed() const { return consumed_; }

    // Raised once when the drop leaves the field, taken or not: (drop, source view, item name).
    Core::BasicMulticast<EntityBase*, ViewBase*, const std::string&> OnDropEntityTakeUpEvent;

  private:
    // The drop's one effect: the event, then the entity goes at once. Later calls do nothing.
    void Consume();
    void Unsubscribe();

    const PropTableTable* dropTable = nullptr;
    const ArtResourceTableTable* resTable = nullptr;
    bool willDispose = false;
    bool moved = false;
    bool consumed_ = false;
    int updateInternalFrame = kUpdateInternalFrame;
    int curFrame = 0;
    ViewBase* dropFromView = nullptr;
    std::string viewItemName;
    EventHandle attachHandle_;
    EventHandle triggerHandle_;
    EventHandle collectHandle_;
};

}  // namespace Game
