#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/map/DecorationMapHelp.h"
#include "core/events/IRelease.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}
namespace Injection {
class Injector;
}

namespace Game {

class DecorationEntity;
class EntityMgr;
class Model;
class ModelMgr;
struct MapRefreshTable;

// The decoration blocks of a battle, keyed "x,y": the nine around the hero are shown, a block that
// comes near for the first time gets a random block type. A block that leaves the hero's neighbourhood
// gives its view back to the pool and keeps its place and type; when it comes near again it asks for
// a view of that type anew (broken items start whole again). A block whose view never arrived (none
// came, or it came after the block had left) was never seen: its key is drawn again like an empty one.
//
// The stage binds it to its managers and forwards the hero's block changes to UpdateDecoration.
// Once bound it follows the model-created event itself; GenerateDecoration may be called again for
// the same model, a model is generated once.
class DecorationBlocks {
  public:
    static constexpr float kBlockW = 19.2f;
    static constexpr float kBlockH = 10.8f;
    // Gives an index into the weights, or -1 for no type.
    using Draw = std::function<int(const std::vector<float>& weights)>;

    struct Pending {
        std::string key;
        const MapRefreshTable* row = nullptr;
        int mapIndex = 0;
    };

    DecorationBlocks() = default;
    ~DecorationBlocks() { Clear(); }
    DecorationBlocks(const DecorationBlocks&) = delete;
    DecorationBlocks& operator=(const DecorationBlocks&) = delete;

    // The managers that make the models and entities; `parent` holds the block views.
    void Bind(ModelMgr* modelMgr, EntityMgr* entityMgr, Injection::Injector* injector,
              std::function<engine::Transform*()> parent = {});
    void SetRefreshMaps(std::vector<const MapRefreshTable*> rows);
    // The random draw of block types (default: Tools::GetRandomIndex).
    void SetDraw(Draw draw) { draw_ = std::move(draw); }

    // Hides the shown blocks, gives back the views of those that left, and shows the nine around
    // (x, y), creating the models of the blocks that need a view.
    void UpdateDecoration(int x, int y);
    // The bookkeeping of UpdateDecoration without creating anything: the blocks that need a view
    // (new ones and ones coming back), keyed. Each is marked waiting at once, so a key is never drawn
    // or asked for twice while its entity is on its way.
    std::vector<Pending> RefreshBlocks(int x, int y);
    // For decoration models only: initialise it and ask the pool for its block view.
    void GenerateDecoration(Model* model);
    // An entity for the key has arrived. False when the key's entry is not waiting for it (it has a
    // view already, or left before this one came): it is not attached, and GenerateDecoration gives
    // it back.
    bool Attach(const std::string& key, int mapIndex, DecorationEntity* entity);

    // The nine keys around (x, y): (x, y), (x, y-1), (x, y+1), then the same for x-1 and x+1.
    static std::vector<std::string> RefreshDecorationKeys(int x, int y);
    // The block's centre, (x * 19.2, y * 10.8) on every screen; a malformed key gives the origin.
    static engine::Vec3 GetMapKeyPos(const std::string& key);

    const std::vector<std::string>& DecorationKeys() const { return decorationKeys; }
    const std::map<std::string, std::vector<DecorationMapHelp>>& DecorationDics() const {
        return decorationDics;
    }
    DecorationMapHelp* Find(const std::string& key, int mapIndex = 0);
    const std::vector<float>& RefreshMapPercents() const { return refreshMapPercents; }
    // Forgets every block and the bindings (the battle is over).
    void Clear();

  private:
    // The block left the neighbourhood: its view goes back, or the one on its way is not waited for.
    void Release(DecorationMapHelp& help);
    void GiveBack(DecorationEntity* entity);

    std::map<std::string, std::vector<DecorationMapHelp>> decorationDics;
    std::vector<std::string> decorationKeys;
    std::vector<const MapRefreshTable*> refreshMaps;
    std::vector<float> refreshMapPercents;
    std::set<int> generated_;
    Draw draw_;

    ModelMgr* modelMgr = nullptr;
    EntityMgr* entityMgr = nullptr;
    Injection::Injector* injector = nullptr;
    std::function<engine::Transform*()> parent_;
    EventHandle createHandle_;
    // Views still loading find the books gone once this expires.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Game
