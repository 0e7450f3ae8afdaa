#include "app/GameServices.h"

#include "progression/LanguageMgr.h"
#include "tables/TableManager.h"
#include "ui/framework/UIManager.h"
#include "ui/tutorial/GuideMgr.h"
#include "world/GameWorld.h"
#include "world/WorldServices.h"

namespace Game::App {
namespace {

// The states and panels find these by injection, so they join the world before anything asks.
class GameServices : public WorldServices {
  public:
    void AfterPool(GameWorld& world) override { world.CreateService<UIManager>(); }
    void AfterAssetLoader(GameWorld& world) override { world.CreateService<TableManager>(); }
    // Both read the tables, so they come once the first group is injected.
    void AfterSave(GameWorld& world) override {
        world.CreateInjected<LanguageMgr>();
        world.CreateInjected<GuideMgr>();
    }
};

}  // namespace

void StartGameWorld(GameWorld& world) {
    GameServices services;
    world.StartWorld(&services);
}

}  // namespace Game::App
