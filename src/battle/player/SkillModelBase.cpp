/*
 * Keeps a skill's level and tells listeners about changes, with Refresh, supplied by the subclass,
 * run before the event so that they read updated values.
 */
#include "battle/player/SkillModelBase.h"

#include "battle/player/PlayerModel.h"
#include "tables/TableManager.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

SkillModelBase::SkillModelBase(int guid, const BaseTable* table) : Model(guid), table(table) {}

void SkillModelBase::InjectFields(Injection::Injector& injector) {
    Model::InjectFields(injector);
    Injection::Context& ctx = injector.GetContext();
    tableMgr = ctx.TryGet<TableManager>();
    playerModel = ctx.TryGet<PlayerModel>();
}

void SkillModelBase::Init() {
    disposed = false;
    Refresh();
}

// Refreshes without raising the event; UpdateModel announces separately.
void SkillModelBase::SetLV(int value) {
    lv = value;
    Refresh();
}

// At lv 1, ChangeModel(2) gives lv 3 with one Refresh and one event. The ceiling is not checked
// here.
void SkillModelBase::ChangeModel(int addLv) {
    if (addLv != 0) {
        lv += addLv;
        Refresh();
    }
    OnSkillModelChangeEvent.Invoke();
}

void SkillModelBase::UpdateModel() {
    OnSkillModelChangeEvent.Invoke();
}

void SkillModelBase::Dispose() {
    disposed = true;
    table = nullptr;
    OnSkillModelChangeEvent.Clear();
    tableMgr = nullptr;
    playerModel = nullptr;
}

}  // namespace Game
