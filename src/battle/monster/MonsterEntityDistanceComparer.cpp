/*
 * Three-way ordering on the distance each monster already stores, so nothing is measured here; the
 * entity overload settles nulls first and hands two real monsters to the monster overload.
 */
#include "battle/monster/MonsterEntityDistanceComparer.h"

#include "battle/monster/MonsterEntity.h"

namespace Game {

int MonsterEntityDistanceComparer::Compare(const MonsterEntity* x, const MonsterEntity* y) {
    if (!x)
        return y ? -1 : 0;
    if (!y)
        return 1;
    if (x->distanceFromPlayer < y->distanceFromPlayer)
        return -1;
    return x->distanceFromPlayer > y->distanceFromPlayer ? 1 : 0;
}

int MonsterEntityDistanceComparer::Compare(const EntityBase* x, const EntityBase* y) {
    if (!x || !y)
        return !x ? (y ? -1 : 0) : 1;
    // Nulls are settled above, so a failed cast here means another kind of entity.
    auto* mx = dynamic_cast<const MonsterEntity*>(x);
    auto* my = dynamic_cast<const MonsterEntity*>(y);
    if (!mx || !my)
        return 0;
    return Compare(mx, my);
}

}  // namespace Game
