#pragma once

#include <array>
#include <vector>

#include "core/GlobalEnum.h"
#include "core/events/IRelease.h"
#include "world/ViewBase.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Game {

enum class MapDirect { Clown = 0, Raw = 1 };

// The ground: nine background tiles in a 3 x 3 grid. Whenever the hero crosses a tile edge the far row
// or column moves to the near side, so the hero always stands on the middle tile of an endless field.
class MapView : public ViewBase {
  public:
    static constexpr float StandardW = 19.199999f;
    static constexpr float StandardH = 10.8f;
    using Grid = std::array<std::array<engine::Transform*, 3>, 3>;

    void Init() override;
    void InitIdMaps();
    void RegisterEvents() override;
    void UnRegisterEvets() override;
    void Dispose() override;

    void UpdateMap(GlobalEnum::PlayerMoveDirect direct);
    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();
    // Row `index` (top first) or column `index` (left first) of the grid; none past the grid.
    std::array<engine::Transform*, 3> GetMaps(MapDirect mapDirect, int index) const;
    // Swaps two rows or two columns of the grid; indices outside it are ignored.
    static void Swap(Grid& targets, int a, int b, MapDirect mapDirect);
    // Puts the stage background (a sprite named by the number) on every tile.
    void ExchangeBg(int id);

    // Row 0 is the top row, column 0 the left column.
    const Grid& IdMaps() const { return idMaps; }
    const std::vector<engine::Transform*>& Maps() const { return maps; }
    const std::vector<engine::SpriteRenderer*>& MapBgs() const { return mapBgs; }

  private:
    std::vector<engine::Transform*> maps;
    Grid idMaps{};
    std::vector<engine::SpriteRenderer*> mapBgs;
    EventHandle moveHandle_;
};

}  // namespace Game
