#pragma once

#include "engine/core/Math.h"

namespace Game {

class DecorationEntity;

// One decoration block placed at a key. It can be shown or hidden before its entity arrives: the
// entity takes the state it finds.
class DecorationMapHelp {
  public:
    DecorationMapHelp() = default;
    explicit DecorationMapHelp(engine::Vec3 position) : Position(position) {}

    // Attaches the entity, captures its position and applies the shown or hidden state.
    void ChangeEntity(DecorationEntity* entity);
    void Show();
    void Hide();

    DecorationEntity* Entity() const { return decorationEntity; }
    bool HasEntity() const { return decorationEntity != nullptr; }

    engine::Vec3 Position{};
    // Hidden.
    bool Disposed = false;

  private:
    DecorationEntity* decorationEntity = nullptr;
};

}  // namespace Game
