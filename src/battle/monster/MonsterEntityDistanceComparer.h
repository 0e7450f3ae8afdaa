#pragma once

namespace Game {

class EntityBase;
class MonsterEntity;

// Nearest to the hero first; a missing monster sorts before any other.
struct MonsterEntityDistanceComparer {
    // <0, 0 or >0 like a three-way compare.
    static int Compare(const MonsterEntity* x, const MonsterEntity* y);
    // Entities that are not monsters compare as equal.
    static int Compare(const EntityBase* x, const EntityBase* y);
    bool operator()(const MonsterEntity* x, const MonsterEntity* y) const { return Compare(x, y) < 0; }
};

}  // namespace Game
