/*
 * Hands a number to the view and removes the entity once the view reports the rise finished.
 */
#include "battle/drop/NumberEntity.h"

#include "world/EntityMgr.h"

namespace Game {

void NumberEntity::Show(int num, NumType numType, engine::Vec3 pos, std::function<void()> finish) {
    NumberView* v = GetNumberView();
    if (!v)
        return;
    v->Show(num, numType, pos, [this, finish = std::move(finish)] {
        // The caller's callback runs while the entity is still registered; it may dispose of the
        // entity, hence the check after it.
        if (finish)
            finish();
        if (!Disposed() && entityMgr)
            entityMgr->RemoveEntity(Guid(), true);
    });
}

}  // namespace Game
