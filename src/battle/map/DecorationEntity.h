#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/FEvent.h"
#include "core/events/IRelease.h"
#include "engine/core/Math.h"
#include "world/GameEntity.h"

namespace Game {

class DecorationView;
class EntityBase;
class PlayerModel;
struct MapItemTable;

// A decoration block on the field: shows and hides with its neighbourhood, and turns a broken drop item
// into a drop rolled on the hero's luck.
class DecorationEntity : public GameEntity {
  public:
    using GameEntity::GameEntity;

    void Init() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    void Dispose() override;

    void Show() override;
    void Hide() override;
    bool Shown() const;

    // A weapon broke the item of that name: it flashes and vanishes, once.
    void ItemDrop(const std::string& itemName);
    void ExcuteLuck(DecorationView* view, const std::string& itemName);
    void OnDropEntityTakeUp(EntityBase* drop, DecorationView* fromView, const std::string& itemName);

    // A broken item's drop (prop id, where, the block view, the item), raised beside the drop itself;
    // the drop reports its pick-up back through OnDropEntityTakeUp.
    static inline constinit FEvent<int, engine::Vec3, DecorationView*, const std::string&> DropEvent;

    DecorationView* GetDecorationView() const;
    // The ids (as text) of the items that can be broken for a drop.
    const std::vector<std::string>& DropItemNames() const { return dropItemNames; }
    // The prop id the last broken item rolled; -1 when it rolled nothing.
    int LastDropPropId() const { return lastDropPropId; }

  private:
    PlayerModel* HeroModel() const;

    std::vector<const MapItemTable*> mapItems;
    std::vector<std::string> dropItemNames;
    int lastDropPropId = -1;
    EventHandle luckHandle_;
    // Expires with the entity: a drop taken later finds no block to tell.
    std::shared_ptr<bool> life_;
};

}  // namespace Game
