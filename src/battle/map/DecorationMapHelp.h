#pragma once

#include "engine/core/Math.h"

namespace Game {

class DecorationEntity;
struct MapRefreshTable;

// One decoration block placed at a key: its place, its block type, and the entity showing it while the
// block is near the hero. It can be shown or hidden before its entity arrives: the entity takes the
// state it finds.
class DecorationMapHelp {
  public:
    DecorationMapHelp() = default;
    explicit DecorationMapHelp(engine::Vec3 position, const MapRefreshTable* row = nullptr)
        : Position(position), Row(row) {}

    // Attaches the entity, captures its position and applies the shown or hidden state. The block has
    // been seen from now on.
    void ChangeEntity(DecorationEntity* entity);
    // Lets go of the entity (its view goes back to the pool); the block keeps its place and type.
    DecorationEntity* TakeEntity();
    void Show();
    void Hide();

    DecorationEntity* Entity() const { return decorationEntity; }
    bool HasEntity() const { return decorationEntity != nullptr; }

    engine::Vec3 Position{};
    // Hidden.
    bool Disposed = false;
    // The block type, drawn once; a block that was seen comes back as the same type.
    const MapRefreshTable* Row = nullptr;
    // A view of the block arrived once.
    bool Seen = false;
    // A view is on its way, asked for by the model with this guid (0 until that model is made).
    bool Waiting = false;
    int WaitingGuid = 0;

  private:
    DecorationEntity* decorationEntity = nullptr;
};

}  // namespace Game
