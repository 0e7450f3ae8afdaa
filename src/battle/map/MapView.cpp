/*
 * Makes nine tiles act as an endless ground. A move event reaches UpdateMap, which shifts one row
 * or column past the opposite edge and then reorders the grid to match. The grid must mirror the
 * tiles' places on the field, since the next move picks its tiles by grid index. Init fills the
 * tile list, the grid and the renderer list that ExchangeBg paints.
 */
#include "battle/map/MapView.h"

#include <string>
#include <utility>

#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "world/SpriteTools.h"

namespace Game {

void MapView::Init() {
    ViewBase::Init();
    maps.clear();
    mapBgs.clear();
    engine::Transform& self = GetTransform();
    // Children past the ninth are not treated as tiles, so the check below only reports too few.
    for (int i = 0; i < self.ChildCount() && maps.size() < 9; ++i)
        if (engine::Transform* t = self.GetChild(i))
            maps.push_back(t);
    if (maps.size() != 9)
        engine::Log::Error("MapView " + GetObject().Name() + ": expected nine tiles, found " +
                           std::to_string(maps.size()));
    InitIdMaps();
    // Hidden until the battle shows it.
    SetScale({0.f, 0.f, 0.f});
    for (engine::Transform* t : maps)
        if (auto* r = t->GetObject().GetComponent<engine::SpriteRenderer>())
            mapBgs.push_back(r);
}

// Child order decides the cell, row by row: tile 5 goes to row 5 / 3 = 1, column 5 % 3 = 2. With
// fewer than nine tiles the remaining cells stay null, and Place skips those.
void MapView::InitIdMaps() {
    idMaps = {};
    for (size_t i = 0; i < maps.size() && i < 9; ++i)
        idMaps[i / 3][i % 3] = maps[i];
}

void MapView::RegisterEvents() {
    // The subscription captures this view, so Dispose releases the handle before the base is
    // disposed.
    moveHandle_ = EventManager::PlayerMoveDirectUpdateMapEvent.Subscribe(
        [this](GlobalEnum::PlayerMoveDirect d) { UpdateMap(d); });
}

void MapView::UnRegisterEvets() {
    moveHandle_.Release();
}

void MapView::Dispose() {
    UnRegisterEvets();
    ViewBase::Dispose();
}

void MapView::UpdateMap(GlobalEnum::PlayerMoveDirect direct) {
    switch (direct) {
        case GlobalEnum::PlayerMoveDirect::Down:
            MoveDown();
            break;
        case GlobalEnum::PlayerMoveDirect::Up:
            MoveUp();
            break;
        case GlobalEnum::PlayerMoveDirect::Left:
            MoveLeft();
            break;
        case GlobalEnum::PlayerMoveDirect::Right:
            MoveRight();
            break;
    }
}

namespace {

// Puts a tile at an offset from another one and keeps its own depth.
void Place(engine::Transform* tile, const engine::Transform* from, float dx, float dy) {
    if (!tile || !from)
        return;
    // Local: the grid may be scaled to nothing while hidden.
    const engine::Vec3 p = from->localPosition;
    tile->localPosition = {p.x + dx, p.y + dy, tile->localPosition.z};
}

}  // namespace

void MapView::MoveDown() {
    Tools::Log("MoveDown");
    // With rows at 10.8, 0 and -10.8, the top row lands at -10.8 - 10.8 = -21.6. Tiles are placed
    // before the swaps, because the indices still describe the old layout.
    for (int c = 0; c < 3; ++c)
        Place(idMaps[0][c], idMaps[2][c], 0.f, -StandardH);
    // Two neighbour swaps rotate the rows: A B C becomes B A C, then B C A, so the moved row is
    // now the bottom one and the others keep their order.
    Swap(idMaps, 0, 1, MapDirect::Raw);
    Swap(idMaps, 1, 2, MapDirect::Raw);
}

void MapView::MoveUp() {
    Tools::Log("MoveUp");
    for (int c = 0; c < 3; ++c)
        Place(idMaps[2][c], idMaps[0][c], 0.f, StandardH);
    // Rotates the other way: A B C becomes A C B, then C A B, with the moved row on top.
    Swap(idMaps, 2, 1, MapDirect::Raw);
    Swap(idMaps, 1, 0, MapDirect::Raw);
}

void MapView::MoveRight() {
    Tools::Log("MoveRight");
    for (int r = 0; r < 3; ++r)
        Place(idMaps[r][0], idMaps[r][2], StandardW, 0.f);
    // The same rotation on columns: the old left column ends up as column 2.
    Swap(idMaps, 0, 1, MapDirect::Clown);
    Swap(idMaps, 1, 2, MapDirect::Clown);
}

void MapView::MoveLeft() {
    Tools::Log("MoveLeft");
    for (int r = 0; r < 3; ++r)
        Place(idMaps[r][2], idMaps[r][0], -StandardW, 0.f);
    // The old right column ends up as column 0.
    Swap(idMaps, 1, 2, MapDirect::Clown);
    Swap(idMaps, 1, 0, MapDirect::Clown);
}

// Raw reads along a row and Clown down a column; an index outside 0 to 2 gives three nulls.
std::array<engine::Transform*, 3> MapView::GetMaps(MapDirect mapDirect, int index) const {
    std::array<engine::Transform*, 3> out{};
    if (index < 0 || index > 2)
        return out;
    for (int i = 0; i < 3; ++i)
        out[static_cast<size_t>(i)] = mapDirect == MapDirect::Raw
                                          ? idMaps[static_cast<size_t>(index)][static_cast<size_t>(i)]
                                          : idMaps[static_cast<size_t>(i)][static_cast<size_t>(index)];
    return out;
}

void MapView::Swap(Grid& targets, int a, int b, MapDirect mapDirect) {
    if (a < 0 || a > 2 || b < 0 || b > 2 || a == b)
        return;
    const auto ua = static_cast<size_t>(a);
    const auto ub = static_cast<size_t>(b);
    if (mapDirect == MapDirect::Raw) {
        std::swap(targets[ua], targets[ub]);
        return;
    }
    // A column is not stored as one piece, so its cells are exchanged row by row.
    for (auto& row : targets)
        std::swap(row[ua], row[ub]);
}

void MapView::ExchangeBg(int id) {
    // The callback may run after this view was disposed or spawned again. The serial taken now
    // tells the two lives apart, and a late or failed load leaves the tiles unchanged.
    const uint64_t serial = SpawnSerial();
    // Stage backgrounds live in the Map atlas under their number.
    SpriteTools::SetBgSprite("Map/" + std::to_string(id), [this, serial](AssetPtr<SpriteAsset> s) {
        if (!s || SpawnSerial() != serial || Disposed())
            return;
        for (engine::SpriteRenderer* r : mapBgs)
            r->SetSprite(s->Reference());
    });
}

}  // namespace Game
