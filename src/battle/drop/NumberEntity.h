#pragma once

#include <functional>

#include "battle/drop/NumberView.h"
#include "world/GameEntity.h"

namespace Game {

// A damage number on the field: shown once, then it leaves the registry and its view goes home.
class NumberEntity : public NoModelEntity {
  public:
    using NoModelEntity::NoModelEntity;
    using NoModelEntity::Show;

    void Show(int num, NumType numType, engine::Vec3 pos, std::function<void()> finish = {});
    NumberView* GetNumberView() const { return dynamic_cast<NumberView*>(View()); }
};

// Big hits are red.
constexpr int kRedNumberFrom = 100;

}  // namespace Game
