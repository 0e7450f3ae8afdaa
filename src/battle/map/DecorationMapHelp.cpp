/*
 * Keeps the shown or hidden state of a block apart from the entity that displays it. Show and Hide
 * record the state even with no entity, and ChangeEntity applies it on arrival.
 */
#include "battle/map/DecorationMapHelp.h"

#include "battle/map/DecorationEntity.h"
#include "world/ViewBase.h"

namespace Game {

void DecorationMapHelp::ChangeEntity(DecorationEntity* entity) {
    decorationEntity = entity;
    // Passing null only detaches: the seen and waiting marks and the last position stay as they
    // were.
    if (!entity)
        return;
    Seen = true;
    Waiting = false;
    WaitingGuid = 0;
    if (ViewBase* v = entity->View())
        Position = v->Position();
    if (Disposed)
        entity->Hide();
    else
        entity->Show();
}

DecorationEntity* DecorationMapHelp::TakeEntity() {
    DecorationEntity* entity = decorationEntity;
    decorationEntity = nullptr;
    return entity;
}

void DecorationMapHelp::Show() {
    Disposed = false;
    if (decorationEntity)
        decorationEntity->Show();
}

void DecorationMapHelp::Hide() {
    Disposed = true;
    if (decorationEntity)
        decorationEntity->Hide();
}

}  // namespace Game
