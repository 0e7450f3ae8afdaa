/*
 * Turns a monster's table row into its live speed, life, damage, mass and drop. The constructor
 * copies the spawn record, and its special flag then picks the path in Refresh: formation members
 * take the row's figures and drop lists as they are, while other monsters are scaled and take
 * their refresh group's drop. SetHp leaves the death itself to the base class and adds the
 * battle's end for a boss.
 */
#include "battle/monster/MonsterModel.h"

#include <algorithm>
#include <cmath>

#include "battle/monster/MonsterModelInitProp.h"
#include "battle/stage/SceneMapMgr.h"
#include "battle/stage/StageTypes.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "tables/AllTables.h"
#include "tables/TableManager.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

MonsterModel::MonsterModel(int guid, const ModelInitPropBase* prop) : GameModel(guid, prop) {
    // The record is the caller's: keep what it says.
    if (auto* p = dynamic_cast<const MonsterModelInitProp*>(prop)) {
        spawnDir = p->spawnDir;
        monsterRefreshId = p->MonsterRefreshId;
        special = p->Special;
        specialGroupId = p->SpecialGroupId;
        specialGroupIndex = p->SpecialGroupIndex;
        lifeTime = p->LiveTime;
    }
}

MonsterModel::MonsterModel(int guid, const BaseTable* table) : GameModel(guid, table) {}

void MonsterModel::InjectFields(Injection::Injector& injector) {
    GameModel::InjectFields(injector);
    mapMgr = injector.GetContext().TryGet<SceneMapMgr>();
}

void MonsterModel::Init() {
    GameModel::Init();
    // Only formation members have a shape to look up. If the row is missing, the shape stays at
    // its default, Heart.
    if (!special || !tableMgr)
        return;
    if (const auto* row = tableMgr->GetTableById<SpecialMonsterTable>(specialGroupId))
        specialGroupType = static_cast<GlobalEnum::SpecialGroupType>(row->ShapeType);
}

// Without a row the answer is Normal, so a boss stops answering Boss once Dispose has cleared the
// row.
GlobalEnum::MonsterType MonsterModel::Type() const {
    return monsterTable ? static_cast<GlobalEnum::MonsterType>(monsterTable->Type)
                        : GlobalEnum::MonsterType::Normal;
}

void MonsterModel::Refresh() {
    // The cast gives null for a row of another kind; Refresh then stops and leaves the earlier
    // numbers as they were.
    monsterTable = dynamic_cast<const MonsterTableTable*>(table);
    if (!monsterTable)
        return;
    const MonsterTableTable& row = *monsterTable;
    Mass = row.Mass;
    // A group held back by a freeze comes later: its own row's factors count, not the current group's.
    const MonsterRefreshTable* group =
        (!special && tableMgr) ? tableMgr->GetTableById<MonsterRefreshTable>(monsterRefreshId) : nullptr;
    MapGroupFactor factor;
    if (group)
        factor = MapGroupFactor{group->HPPercent, group->DamagePercent, group->SpeedPercent};
    else if (mapMgr)
        factor = mapMgr->GetMapGroupFactor();
    const float talent = special ? 1.f : GameModel::GetFactor(GlobalEnum::TalentType::AddMonsterPropertices);

    speed = row.Speed;
    // The draw is read as whole percents on top of the row's speed, so monsters of one row do not
    // all move alike. With a row speed of 2, a draw of 3, talent 1 and a group factor of 0.2, the
    // result is 2 * 1.03 * 1.2 = 2.472.
    if (!special)
        speed *= (1.f + static_cast<float>(Tools::RandomInt(0, speedOffset)) * 0.01f) *
                 (talent + factor.SpeedFator);
    // Talent and group factor are added, not multiplied, and the result is rounded up: a row life
    // of 15 with talent 1 and factor 0.25 gives 18.75, stored as 19.
    hp = special ? row.LifeValue
                 : static_cast<int>(std::ceil((talent + factor.HpFator) * static_cast<float>(row.LifeValue)));
    damage =
        special ? row.Damage
                : static_cast<int>(std::ceil((talent + factor.DamageFator) * static_cast<float>(row.Damage)));

    // Cleared before the roll, so a second Refresh keeps no earlier drop and an ordinary monster
    // without a group row ends with none.
    dropId = -1;
    isDrop = false;
    if (special) {
        ChangeDrop(row.DropId, row.DropProbabilityPercent);
    } else if (group) {
        ChangeDrop(group->DropId, group->DropProbabilityPercent);
    }
    if (!ArtResTable && tableMgr) {
        ArtResTable = tableMgr->GetTableById<ArtResourceTableTable>(row.Id);
        if (!ArtResTable)
            engine::Log::Error("monster " + std::to_string(row.Id) + " has no art row");
    }
}

void MonsterModel::ChangeDrop(std::span<const int> dropIds, std::span<const float> dropProbabilityPercent) {
    const size_t n = std::min(dropIds.size(), dropProbabilityPercent.size());
    // With no pair to offer, the draw is not looked at, so 0 is passed and no random number is
    // taken.
    if (n == 0)
        return ChangeDrop(dropIds, dropProbabilityPercent, 0);
    ChangeDrop(dropIds, dropProbabilityPercent, n == 1 ? Tools::RandomInt(0, 101) : Tools::RandomInt(1, 101));
}

void MonsterModel::ChangeDrop(std::span<const int> dropIds, std::span<const float> dropProbabilityPercent,
                              int draw) {
    dropId = -1;
    // A row whose lists differ in length only offers the pairs it has.
    const size_t n = std::min(dropIds.size(), dropProbabilityPercent.size());
    if (dropIds.size() != dropProbabilityPercent.size())
        engine::Log::Warning("monster drop lists differ in length: " + std::to_string(dropIds.size()) +
                             " ids, " + std::to_string(dropProbabilityPercent.size()) + " weights");
    if (n == 1) {
        // A single weight is a plain chance given as a fraction: with 0.3, a draw of 25 leaves the
        // drop and a draw of 31 does not.
        if (static_cast<float>(draw) / 100.f <= dropProbabilityPercent[0])
            dropId = dropIds[0];
    } else if (n > 1) {
        const int index = Tools::GetRandomIndex(dropProbabilityPercent.first(n), draw);
        // An index outside the pairs leaves dropId at -1, which means no drop.
        if (index >= 0 && static_cast<size_t>(index) < n)
            dropId = dropIds[static_cast<size_t>(index)];
    }
    // The ids 0, -1 and -2 stand for no drop, so a list may carry one as a weighted blank; dropId
    // still keeps the value that was rolled.
    isDrop = dropId != 0 && dropId != -1 && dropId != -2;
}

void MonsterModel::SetHp(int value) {
    const bool wasDead = isDie;
    // Read before the death: its listeners remove the model, and its row with it, before SetHp returns.
    const bool boss = Type() == GlobalEnum::MonsterType::Boss;
    GameModel::SetHp(value);
    // Only the death itself wins: a dead boss set to 0 again raises nothing.
    if (!wasDead && isDie && boss)
        EventManager::GameOverEvent.BroadCastEvent(true);
}

void MonsterModel::Dispose() {
    GameModel::Dispose();
    monsterTable = nullptr;
    mapMgr = nullptr;
}

}  // namespace Game
