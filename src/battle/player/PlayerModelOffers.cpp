// The hero's skill offers: the pools of what may be offered, the candidates of a level-up or a treasure
// box, their display records, the bags once nothing is left, the treasure box's size and the tutorial's
// full build. The roster itself (AddSkill and the lists) is PlayerModel.cpp.
#include <algorithm>
#include <array>
#include <exception>
#include <span>
#include <string>

#include "battle/player/PlayerModel.h"
#include "battle/player/SkillModelBase.h"
#include "core/GameConfig.h"
#include "core/Tools.h"
#include "engine/log/Log.h"
#include "progression/LanguageMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/DropRows.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/SkillRows.h"
#include "world/ModelMgr.h"

namespace Game {

namespace {

// Skills whose model class is not in the game yet would be granted as nothing: they are not offered.
template <class Row>
bool HasModelClass(const Row& row) {
    return ModelRegistry::Find(row.SkillName) != nullptr;
}

template <class Row>
bool InPool(const std::vector<const Row*>& pool, int id) {
    return std::any_of(pool.begin(), pool.end(), [id](const Row* r) { return r->Id == id; });
}

// Keeps the roster's order. An empty result means that nothing is held or that everything held is
// at its maximum; the callers treat both alike.
std::vector<int> UnfinishedIds(const std::vector<SkillModelBase*>& held) {
    std::vector<int> ids;
    for (const SkillModelBase* m : held)
        if (!m->IsMaxLv())
            ids.push_back(m->SkillId());
    return ids;
}

// The pool's ids without the skills held at their maximum, then the unfinished held skills that the
// pool lacks (a start skill or another role's weapon can still be raised).
template <class Row>
std::vector<int> OfferableIds(const std::vector<const Row*>& pool, const PlayerModel& hero,
                              const std::vector<SkillModelBase*>& held) {
    // With skills 1 and 2 in the pool, 2 held at its maximum and 3 held unfinished outside the
    // pool, the result is 1 and 3. The InPool test keeps an unfinished skill of the pool from
    // being listed twice, which would let one offer show it twice.
    std::vector<int> ids;
    for (const Row* row : pool) {
        const SkillModelBase* m = hero.GetSkillModel(row->Id);
        if (!m || !m->IsMaxLv())
            ids.push_back(row->Id);
    }
    for (const SkillModelBase* m : held)
        if (!m->IsMaxLv() && !InPool(pool, m->SkillId()))
            ids.push_back(m->SkillId());
    return ids;
}

void Append(std::vector<int>& to, const std::vector<int>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// ---- pools ----

void PlayerModel::PreparePools() {
    // Builds the weapon pool in steps: the shown weapons, minus every role's exclusive one, plus
    // those of the unlocked roles and of this hero. The removal has to come before the two adding
    // steps, or it would take their weapons out again. Without tables the pools stay empty.
    allActiveSkillTables.clear();
    allPassiveSkillTables.clear();
    luckSkills.clear();
    if (!tableMgr)
        return;
    for (const ActiveSkillTableTable* row : tableMgr->GetTables<ActiveSkillTableTable>())
        if (row->Show && HasModelClass(*row))
            allActiveSkillTables.push_back(row);
    // No role's own weapon is offered unless that role is the player's.
    for (const RoleTableTable* role : tableMgr->GetTables<RoleTableTable>()) {
        auto it =
            std::find_if(allActiveSkillTables.begin(), allActiveSkillTables.end(),
                         [&](const ActiveSkillTableTable* r) { return r->Id == role->ExclusiveSkillId; });
        if (it != allActiveSkillTables.end())
            allActiveSkillTables.erase(it);
    }
    OnUnLockRole();
    if (roleTable)
        AddSelfFreeOnceSkill(roleTable->ExclusiveSkillId);
    for (const PassiveSkillTableTable* row : tableMgr->GetTables<PassiveSkillTableTable>())
        if (HasModelClass(*row))
            allPassiveSkillTables.push_back(row);
}

// Adds without clearing, so it can be called again after the pools are built; weapons already in
// the pool are skipped. A role id without a row is passed over.
void PlayerModel::OnUnLockRole() {
    if (!tableMgr)
        return;
    for (int roleId : UnlockedRoles())
        if (const auto* role = tableMgr->GetTableById<RoleTableTable>(roleId))
            AddSelfFreeOnceSkill(role->ExclusiveSkillId);
}

void PlayerModel::AddSelfFreeOnceSkill(int skillId) {
    const auto* row = tableMgr ? tableMgr->GetTableById<ActiveSkillTableTable>(skillId) : nullptr;
    // Show is not tested here, so an exclusive weapon enters the pool even if its row keeps it out
    // of the general list.
    if (row && HasModelClass(*row) && !InPool(allActiveSkillTables, skillId))
        allActiveSkillTables.push_back(row);
}

// ---- candidates ----

std::vector<int> PlayerModel::RandomLuckSkills(LuckOpenFormType openFormType) {
    luckSkills.clear();
    // Worked out anew for every offer: an earlier box that found everything finished says nothing
    // about the skills gained since.
    hadSkillMaxLevel = false;
    // allSkillMaxLevel stays set until AddDefaultSkill, so once a full roster is finished no
    // further search is made. hadSkillMaxLevel is false on this path, which is why the caller
    // tests both flags.
    if (allSkillMaxLevel)
        return luckSkills;
    if (openFormType == LuckOpenFormType::TreasureBox) {
        luckSkills = UnfinishedIds(passiveSkills);
        Append(luckSkills, UnfinishedIds(activeSkills));
        hadSkillMaxLevel = luckSkills.empty();
        return luckSkills;
    }
    const std::vector<int> candidates = LevelUpCandidates();
    hadSkillMaxLevel = candidates.empty();
    // The draw gives positions in candidates, not skill ids, so each one is mapped back here.
    for (int index : Tools::GetRandomNoRepeatArray(0, static_cast<int>(candidates.size()), skillCount))
        luckSkills.push_back(candidates[static_cast<size_t>(index)]);
    return luckSkills;
}

// A full side offers only what it holds unfinished; an open side offers its whole pool.
std::vector<int> PlayerModel::LevelUpCandidates() {
    const bool weaponsFull = static_cast<int>(activeSkills.size()) >= GameConfig::PlayActiveSkillMax;
    const bool passivesFull = static_cast<int>(passiveSkills.size()) >= GameConfig::PlayPassiveSkillMax;
    std::vector<int> list;
    if (!weaponsFull && !passivesFull) {
        list = OfferableIds(allActiveSkillTables, *this, activeSkills);
        Append(list, OfferableIds(allPassiveSkillTables, *this, passiveSkills));
    } else if (!weaponsFull) {
        list = UnfinishedIds(passiveSkills);
        Append(list, OfferableIds(allActiveSkillTables, *this, activeSkills));
    } else if (passivesFull) {
        // Reached only when both sides are full, since the test before it has taken every case
        // with room for weapons. Only here is allSkillMaxLevel decided: with a free place on
        // either side a new skill might still be gained.
        list = UnfinishedIds(passiveSkills);
        Append(list, UnfinishedIds(activeSkills));
        allSkillMaxLevel = list.empty();
    } else {
        list = UnfinishedIds(activeSkills);
        Append(list, OfferableIds(allPassiveSkillTables, *this, passiveSkills));
    }
    return list;
}

// ---- offers ----

std::vector<SkillItemInfo> PlayerModel::RandomLuckSkillInfos(LuckOpenFormType openFormType) {
    if (!GuideFinished())
        return GuideSkillInfos();
    RandomLuckSkills(openFormType);
    if (allSkillMaxLevel || hadSkillMaxLevel)
        return RandomAllMaxLevelLuckSkillInfos(openFormType);
    skillInfos.clear();
    // luckSkills mixes weapons and passives, and each call keeps only its own kind. The offers
    // therefore come out with weapons first, whatever order the draw gave.
    luckActiveSkillTableTables = GetLuckActiveSkillTables(luckSkills);
    luckPassiveSkillTableTables = GetLuckPassiveSkillTables(luckSkills);
    for (const ActiveSkillTableTable* row : luckActiveSkillTableTables)
        skillInfos.push_back(WeaponInfo(*row));
    for (const PassiveSkillTableTable* row : luckPassiveSkillTableTables)
        skillInfos.push_back(PassiveInfo(*row));
    return skillInfos;
}

std::vector<SkillItemInfo> PlayerModel::GuideSkillInfos() {
    skillInfos.clear();
    if (!tableMgr)
        return skillInfos;
    for (size_t i = 0; i < GuideSkills.size(); ++i) {
        const bool last = i + 1 == GuideSkills.size();
        if (!last) {
            if (const auto* row = tableMgr->GetTableById<ActiveSkillTableTable>(GuideSkills[i]))
                skillInfos.push_back(WeaponInfo(*row));
        } else if (const auto* row = tableMgr->GetTableById<PassiveSkillTableTable>(GuideSkills[i])) {
            skillInfos.push_back(PassiveInfo(*row));
        }
    }
    return skillInfos;
}

std::vector<SkillItemInfo> PlayerModel::RandomAllMaxLevelLuckSkillInfos(LuckOpenFormType openFormType) {
    skillInfos.clear();
    if (!tableMgr)
        return skillInfos;
    // Coins are offered in every case, life only on a level-up, so a treasure box shows one bag at
    // most.
    std::vector<int> bags{MoneyBagId};
    if (openFormType == LuckOpenFormType::LevelUp)
        bags.push_back(HpBagId);
    for (int id : bags) {
        const auto* prop = tableMgr->GetTableById<PropTableTable>(id);
        const ArtResourceTableTable* art = GetLuckResTable(id);
        if (!prop || !art) {
            engine::Log::Warning("battle: bag " + std::to_string(id) +
                                 " has no prop or art row; not offered");
            continue;
        }
        // The prop's Value becomes the entry's Num, which PayBag later adds to the coins or the
        // life.
        skillInfos.emplace_back(id, art->IconId, LanguageMgr::GetLanguage(prop->Description),
                                LanguageMgr::GetLanguage(prop->Name), prop->Value);
    }
    return skillInfos;
}

std::vector<const ActiveSkillTableTable*> PlayerModel::GetLuckActiveSkillTables(
    const std::vector<int>& ids) const {
    // The pool is asked first; a held weapon outside it, such as a start skill, gets its row from
    // its own model. The id of a passive matches neither and drops out, which is how the mixed
    // list is split.
    std::vector<const ActiveSkillTableTable*> rows;
    for (int id : ids) {
        auto it = std::find_if(allActiveSkillTables.begin(), allActiveSkillTables.end(),
                               [id](const ActiveSkillTableTable* r) { return r->Id == id; });
        if (it != allActiveSkillTables.end())
            rows.push_back(*it);
        else if (const SkillModelBase* m = GetSkillModel(id); m && m->ActiveSkill())
            if (const auto* row = dynamic_cast<const ActiveSkillTableTable*>(m->Table()))
                rows.push_back(row);
    }
    return rows;
}

std::vector<const PassiveSkillTableTable*> PlayerModel::GetLuckPassiveSkillTables(
    const std::vector<int>& ids) const {
    // The counterpart for passives: an id that neither the pool nor a held passive knows is
    // dropped, so weapons fall out here.
    std::vector<const PassiveSkillTableTable*> rows;
    for (int id : ids) {
        auto it = std::find_if(allPassiveSkillTables.begin(), allPassiveSkillTables.end(),
                               [id](const PassiveSkillTableTable* r) { return r->Id == id; });
        if (it != allPassiveSkillTables.end())
            rows.push_back(*it);
        else if (const SkillModelBase* m = GetSkillModel(id); m && !m->ActiveSkill())
            if (const auto* row = dynamic_cast<const PassiveSkillTableTable*>(m->Table()))
                rows.push_back(row);
    }
    return rows;
}

const ArtResourceTableTable* PlayerModel::GetLuckResTable(int id) const {
    return tableMgr ? tableMgr->GetTableById<ArtResourceTableTable>(id) : nullptr;
}

SkillItemInfo PlayerModel::WeaponInfo(const ActiveSkillTableTable& row) const {
    const SkillModelBase* held = GetSkillModel(row.Id);
    std::string des;
    // A held weapon tells what its next level brings, when its level row says so.
    if (held)
        if (const int textId = held->LevelDescriptionId(held->LV() + 1))
            des = LanguageMgr::GetLanguage(textId);
    // Covers three cases: the weapon is new, its next level has no text id, or that text is empty.
    if (des.empty())
        des = LanguageMgr::GetLanguage(row.Description);
    const ArtResourceTableTable* art = GetLuckResTable(row.Id);
    if (!art)
        engine::Log::Warning("battle: no art row for skill " + std::to_string(row.Id));
    SkillItemInfo info(row.Id, art ? art->IconId : std::string{}, std::move(des),
                       LanguageMgr::GetLanguage(row.Name));
    // The level this pick leads to: 1 for a new weapon, 4 for one held at level 3.
    info.Lv = held ? held->LV() + 1 : 1;
    return info;
}

SkillItemInfo PlayerModel::PassiveInfo(const PassiveSkillTableTable& row) const {
    const SkillModelBase* held = GetSkillModel(row.Id);
    const int heldLv = held ? held->LV() : 0;
    // The value of the level it would reach: GradeValuePercent[held level].
    const auto& values = row.GradeValuePercent;
    // A passive held at level 2 reads index 2, the third entry, which is the value LevelUpOwned
    // adds through GradeValue for level 3. A new one reads index 0. Past the end of the column the
    // value shown is 0.
    const float value =
        static_cast<size_t>(heldLv) < values.size() ? values[static_cast<size_t>(heldLv)] : 0.f;
    const ArtResourceTableTable* art = GetLuckResTable(row.Id);
    if (!art)
        engine::Log::Warning("battle: no art row for skill " + std::to_string(row.Id));
    SkillItemInfo info(row.Id, art ? art->IconId : std::string{},
                       Tools::GetDescription(LanguageMgr::GetLanguage(row.Description), value, row.DataType),
                       LanguageMgr::GetLanguage(row.Name));
    info.Lv = heldLv + 1;
    return info;
}

// ---- treasure box ----

int PlayerModel::GetLuckCount() {
    if (!tableMgr)
        return 0;
    const TreasureChestTableTable* chest = nullptr;
    // luck has to equal a row's LuckyValue exactly; a value between two rows finds no chest and
    // gives 0. Of several equal rows the first one wins.
    for (const TreasureChestTableTable* row : tableMgr->GetTables<TreasureChestTableTable>())
        if (row->LuckyValue == luck) {
            chest = row;
            break;
        }
    if (!chest) {
        Tools::Log("没有找到此幸运值对应的表id，幸运值：" + std::to_string(luck),
                   GlobalEnum::DebugColor::Green);
        return 0;
    }
    // ProbabilityPercent and SkillNum are parallel columns: the index drawn from the first picks
    // the count in the second. The check below stops a negative index as well as a SkillNum column
    // that is too short.
    const int index = Tools::GetRandomIndex(std::span<const float>(chest->ProbabilityPercent));
    if (index < 0 || static_cast<size_t>(index) >= chest->SkillNum.size()) {
        engine::Log::Error("treasureTable :" + std::to_string(chest->Id) + " 表数组出错");
        return 0;
    }
    return chest->SkillNum[static_cast<size_t>(index)];
}

// ---- tutorial ----

void PlayerModel::TakeFullLevel() {
    static constexpr int kRounds = 5;
    static constexpr std::array<int, 3> kMore{30003, 30013, 30006};
    try {
        // Each round passes seven ids to AddSkill. A skill named once per round is gained in the
        // first and raised in the other four, so it goes from nothing to level 5 unless its
        // maximum is lower. New skills for a side that is already full are dropped.
        for (int round = 0; round < kRounds; ++round) {
            for (int id : GuideSkills)
                AddSkill(id);
            for (int id : kMore)
                AddSkill(id);
            if (roleTable)
                AddSkill(roleTable->ExclusiveSkillId);
        }
    } catch (const std::exception& e) {
        // An exception ends the remaining rounds, but the full life and the protection below are
        // still given.
        Tools::Log(std::string("超舞数据异常:") + e.what(), GlobalEnum::DebugColor::Green);
    }
    // Comes after the rounds, so a life limit raised on the way is filled too. A positive limit
    // also clears isDie, which brings a fallen hero back.
    SetHp(hpLimit);
    receiveHurt = false;
}

}  // namespace Game
