#pragma once

namespace Game {

class GameWorld;

// The managers that the layers above the world add to it (interface, tables, languages, tutorial).
// StartWorld calls each hook at its place among the world's own managers, so the creation order, the
// reverse disposal order and the context's install order stay one sequence whoever adds what.
class WorldServices {
  public:
    virtual ~WorldServices() = default;
    // After the pool manager. Made with GameWorld::CreateService: installed with the first managers.
    virtual void AfterPool(GameWorld& world) = 0;
    // After the asset loader, the same way.
    virtual void AfterAssetLoader(GameWorld& world) = 0;
    // After the save manager. Made with GameWorld::CreateInjected: installed and injected one by one.
    virtual void AfterSave(GameWorld& world) = 0;
};

}  // namespace Game
