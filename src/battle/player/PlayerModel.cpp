/*
 * Keeps the hero's state during a battle and announces changes through events. Battle changes run
 * through the eight-argument Change, which scales hits and experience, hands life, speed,
 * experience and level to GameModel and stores luck, kills and coins itself. GetFactor sums the
 * attribute bonuses, which passive skills feed as they are gained or raised. Refresh fills the
 * role and level rows that the other methods read, so it has to run before role-dependent values
 * mean anything. AddDefaultSkill builds the offer pools and then grants the first skills through
 * AddSkill.
 */
#include "battle/player/PlayerModel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "battle/player/SkillModelBase.h"
#include "core/GameConfig.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "progression/LanguageMgr.h"
#include "progression/RoleChoicesMgr.h"
#include "progression/TalentMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/SkillRows.h"
#include "tables/rows/StageRows.h"
#include "world/ModelMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

namespace {

// Reads with find, so a missing type gives 0 without creating an entry. LevelUpOwned depends on
// that: it raises a passive bonus only if its entry already exists.
float Lookup(const PlayerModel::FactorMap& map, GlobalEnum::TalentType type) {
    auto it = map.find(type);
    return it == map.end() ? 0.f : it->second;
}

// Table ids are plain ints and are cast to TalentType only after this check. A talent placed
// outside AddAtk..AddReLife would be rejected.
bool IsTalentType(int value) {
    return value >= static_cast<int>(GlobalEnum::TalentType::AddAtk) &&
           value <= static_cast<int>(GlobalEnum::TalentType::AddReLife);
}

}  // namespace

PlayerModel::PlayerModel(int guid, const ModelInitPropBase* prop) : GameModel(guid, prop) {
    luck = GameConfig::LuckBase;
}

PlayerModel::PlayerModel(int guid, const BaseTable* table) : GameModel(guid, table) {
    luck = GameConfig::LuckBase;
}

// ---- life ----

void PlayerModel::SetHp(int value) {
    if (value <= 0) {
        const bool wasAlive = !isDie;
        isDie = true;
        hp = 0;
        // Life and isDie are written first, so listeners of the change event already see a dead
        // hero with 0 life; the defeat is broadcast after them.
        SendModelChangeEvent();
        // One defeat per death: hits on a dead hero, or a second 0, end nothing more.
        if (wasAlive && !disposed)
            EventManager::GameOverEvent.BroadCastEvent(false);
        return;
    }
    // Life above the limit is cut: with a limit of 100, a value of 130 gives 100. A positive value
    // also clears isDie, so this is how a dead hero comes back.
    hp = std::min(value, hpLimit);
    isDie = false;
    SendModelChangeEvent();
}

float PlayerModel::PickupRange() {
    return roleTable ? roleTable->PickupRange * GetFactor(TalentType::AddPickUpRange, this) : 0.f;
}

void PlayerModel::ReallyDie() {
    if (disposed || reallyDied_)
        return;
    reallyDied_ = true;
    // The base setter raises the die notification only on a living model.
    isDie = false;
    // Names the base setter because the override above would broadcast GameOverEvent as well, and
    // leaving the battle is not announced as a defeat.
    GameModel::SetHp(0);
}

void PlayerModel::RecoverHp() {
    // A dead hero waits for the revive; the tick must not bring it back.
    if (disposed || isDie || !roleTable)
        return;
    // The recovery bonus applies to the role's base life, not to hpLimit: a factor of 1.25 on a
    // LifeValue of 100 heals 25. A result of 0 or less is ignored.
    const int add = Tools::TruncWhole((static_cast<double>(GetFactor(TalentType::RecoverLife)) - 1.0) *
                                      roleTable->LifeValue);
    if (add > 0)
        Change(add);
}

// ---- experience and level ----

void PlayerModel::SetLv(int value) {
    // Has to be stored before Refresh, which looks up the level row by it. Refresh also sets the
    // current level's experience to 0 before the level event goes out.
    lv = value;
    Refresh();
    EventManager::PlayerLvChangedEvent.BroadCastEvent(value);
}

void PlayerModel::SetTotalExp(int value) {
    totalExp = value;
    RefreshCurLevelExp();
}

void PlayerModel::RefreshCurLevelExp() {
    if (lv <= 1) {
        SetCurLevelExp(totalExp);
        return;
    }
    // Level 1 sits at index 0, so lv - 2 is the row of the level before: index 1 at level 3. With
    // a total of 250 and a SumLevelExperience of 200 there, the progress is 50, capped at what the
    // current level needs.
    const size_t prev = static_cast<size_t>(lv - 2);
    if (!levelTable || prev >= levelTables.size() || !levelTables[prev]) {
        engine::Log::Error("PlayerModel: no level row for level " + std::to_string(lv));
        return;
    }
    SetCurLevelExp(std::min(totalExp - levelTables[prev]->SumLevelExperience, levelTable->LevelExperience));
}

void PlayerModel::SetCurLevelExp(int value) {
    const int old = curLevelExp;
    // Stored before the broadcast, whose last value is the level's requirement. Without a level
    // row that is 0, so listeners must not divide by it unchecked.
    curLevelExp = value;
    EventManager::PlayerExpChangedEvent.BroadCastEvent(old, value,
                                                       levelTable ? levelTable->LevelExperience : 0);
}

// ---- counters ----

void PlayerModel::SetKillMonsterCount(int value) {
    killMonsterCount = value;
    EventManager::PlayerKillMonsterCountChangedEvent.BroadCastEvent(value);
}

void PlayerModel::SetCoin(int value) {
    coin = value;
    EventManager::PlayerCoinChangedEvent.BroadCastEvent(value);
}

void PlayerModel::SetLuck(int value) {
    luck = value;
    EventManager::PlayerLuckChangedEvent.BroadCastEvent(value);
}

// ---- changes ----

void PlayerModel::Change(int dHp, int dLuck, float dSpeed, int, int exp, int dLv, int skillMonsterCount,
                         int dCoin) {
    if (disposed)
        return;
    if (dLuck != 0) {
        dropLuck += dLuck;
        SetLuck(luck + dropLuck);
    }
    // ReleaseAtk scales the loss. A hit of -10 at factor 1.5 gets an extra -5 and costs 15; at 0.5
    // the extra is +5 and it costs 5. At factor 0 both cancel out, and the min with -1 still takes
    // one life.
    if (dHp < 0) {
        const int extra =
            Tools::CeilWhole((static_cast<double>(GetFactor(TalentType::ReleaseAtk)) - 1.0) * dHp);
        dHp = std::min(dHp + extra, -1);
    }
    if (exp != 0)
        exp = Tools::CeilWhole(static_cast<double>(exp) * GetFactor(TalentType::AddExp));
    // The class name is needed: an unqualified call with these five arguments would pick the
    // override below, which calls back into this method without end.
    GameModel::Change(dHp, dSpeed, 0, exp, dLv);
    if (skillMonsterCount != 0)
        SetKillMonsterCount(killMonsterCount + skillMonsterCount);
    if (dCoin != 0)
        SetCoin(coin + dCoin);
}

void PlayerModel::Change(int dHp, float dSpeed, int dDamage, int exp, int dLv) {
    Change(dHp, 0, dSpeed, dDamage, exp, dLv, 0, 0);
}

// The factors are asked for without an active model, so pre-battle bonuses stay out here, unlike
// in Refresh. A newHpLimit of 90 at factor 1.25 is 112.5 and becomes 113; the current life is not
// touched.
void PlayerModel::Set(int newLuck, int newHpLimit, float newSpeed) {
    if (newLuck != 0)
        SetLuck(Tools::CeilWhole(static_cast<double>(GetFactor(TalentType::AddLuck)) * newLuck));
    if (newHpLimit != 0) {
        hpLimit = Tools::CeilWhole(static_cast<double>(GetFactor(TalentType::AddHpLimit)) * newHpLimit);
        SendModelChangeEvent();
    }
    if (std::fabs(newSpeed) > 0.001f)
        SetSpeed(GetFactor(TalentType::AddPlayerSpeed) * newSpeed);
}

// ---- factors ----

void PlayerModel::InjectFields(Injection::Injector& injector) {
    GameModel::InjectFields(injector);
    talentMgr = injector.GetContext().TryGet<TalentMgr>();
    roleMgr = injector.GetContext().TryGet<RoleChoicesMgr>();
}

float PlayerModel::GetTalentFactor(TalentType type) const {
    return talentMgr ? talentMgr->GetTalentFactor(type) : 0.f;
}

float PlayerModel::GetFactor(TalentType type, const Model* activeSkillModel) {
    // The sources add up instead of multiplying: 0.25 from talents, 0.5 from passives and 0.25
    // from the hero level give a factor of 2.
    return (GetTalentFactor(type) + 1.f) + GetPassiveFactor(type) + GetPreFactor(type, activeSkillModel) +
           GetLevelUpFactor(type);
}

std::vector<std::string> PlayerModel::GetAllFactor() {
    std::vector<std::string> lines;
    if (!tableMgr)
        return lines;
    // Every shown talent until the hero's own talent data exists, in the table's order.
    for (const TalentTableTable* row : tableMgr->GetTables<TalentTableTable>()) {
        if (!row || row->Order == 0)
            continue;
        if (!IsTalentType(row->Id)) {
            engine::Log::Warning("battle: talent row " + std::to_string(row->Id) + " names no hero factor");
            continue;
        }
        // The factor is a float sum of table values; trimmed to six decimals so that a half stays a half
        // when the percentage is rounded.
        const float bonus = static_cast<float>(
            Tools::RoundToEven(static_cast<double>(GetFactor(static_cast<TalentType>(row->Id))) - 1.0, 6));
        lines.push_back(Tools::GetDescription(LanguageMgr::GetLanguage(row->TypeInfo), bonus, row->DataType));
    }
    return lines;
}

float PlayerModel::GetPassiveFactor(TalentType type) const {
    return Lookup(passiveSkillFactors, type);
}

// Pre-battle bonuses count for two askers only: the default weapon, and the hero itself for the
// four types listed below. For other skills, or with no asker, the result is 0.
float PlayerModel::GetPreFactor(TalentType type, const Model* activeSkillModel) const {
    if (!activeSkillModel)
        return 0.f;
    if (activeSkillModel == defaultSkillModel) {
        // The row's own count: the computed one asks for this factor again.
        const std::optional<int> amount = defaultSkillModel->RowAmount();
        return amount && *amount == 0 ? 0.f : Lookup(preSkillFactors, type);
    }
    if (activeSkillModel == this) {
        switch (type) {
            case TalentType::AddHpLimit:
            case TalentType::AddAmount:
            case TalentType::AddPlayerSpeed:
            case TalentType::AddPickUpRange:
                return Lookup(preSkillFactors, type);
            default:
                return 0.f;
        }
    }
    return 0.f;
}

float PlayerModel::GetLevelUpFactor(TalentType type) const {
    return Lookup(playerLevelUpFactors, type);
}

float PlayerModel::GetCalculateCoinFactor() {
    return GetFactor(TalentType::AddResultCoins);
}

void PlayerModel::AddPreSkillFactors(TalentType type, float fator) {
    // Besides updating the life limit and speed, the refresh sets the current level's experience
    // to 0 and, at level 1, fills the life.
    preSkillFactors[type] = fator;
    Refresh();
}

void PlayerModel::AddPassiveSkillFactor(TalentType type, float value) {
    passiveSkillFactors[type] += value;
}

void PlayerModel::AddPlayerLevelUpFactors() {
    playerLevelUpFactors.clear();
    if (!roleMgr || !roleTable)
        return;
    // This battle's own hero at its own level: a tried hero is not the fighting one.
    const RoleInfo* role = roleMgr->GetRoleInfo(roleTable->Id);
    if (!role)
        return;
    if (auto info = roleMgr->GetRoleLevelFragmentInfo(role->RoleId, role->CurLevel()))
        playerLevelUpFactors = std::move(info->Factors);
}

std::vector<int> PlayerModel::UnlockedRoles() const {
    std::vector<int> ids;
    if (roleMgr)
        for (const RoleInfo* role : roleMgr->GetUnlockRoles())
            ids.push_back(role->RoleId);
    return ids;
}

// ---- life cycle ----

void PlayerModel::Init() {
    reallyDied_ = false;
    GameModel::Init();
    if (timer)
        timer->RemoveTask(Core::Delegate::From<&PlayerModel::RecoverTask>(this));  // one tick per hero
    if (timer && GetFactor(TalentType::RecoverLife) > 0.f)
        timer->AddTask(GameConfig::PlayerRecoverLifeTime, true,
                       Core::Delegate::From<&PlayerModel::RecoverTask>(this));
}

void PlayerModel::Refresh() {
    // Asks the base for the row, because this class's own Table() returns roleTable, which is only
    // being set here.
    if (auto* role = dynamic_cast<const RoleTableTable*>(GameModel::Table())) {
        roleTable = role;
        // The role's innate bonuses go in first, so that the hero starts with the life and speed its
        // role promises rather than getting them at the first level-up.
        if (!innateAdded_) {
            // Refresh runs again on each level change, and this flag keeps the += below from
            // adding the innate bonuses twice. Dispose clears it together with the factors.
            innateAdded_ = true;
            ArtResTable = tableMgr ? tableMgr->GetTableById<ArtResourceTableTable>(role->Id) : nullptr;
            if (!ArtResTable)
                engine::Log::Error("PlayerModel: no art row for role " + std::to_string(role->Id));
            // Parallel columns: only the pairs both hold count.
            const size_t n = std::min(role->TalentId.size(), role->PassiveEffectPercent.size());
            for (size_t i = 0; i < n; ++i)
                if (IsTalentType(role->TalentId[i]))
                    passiveSkillFactors[static_cast<TalentType>(role->TalentId[i])] +=
                        role->PassiveEffectPercent[i];
        }
        hpLimit =
            Tools::CeilWhole(static_cast<double>(GetFactor(TalentType::AddHpLimit, this)) * role->LifeValue);
        SetSpeed(role->Speed * GetFactor(TalentType::AddPlayerSpeed, this));
        Mass = 1.f;
        // Only a refresh at level 1 fills the life; later level-ups move the limit and leave the
        // life alone.
        if (lv <= 1)
            SetHp(hpLimit);
    } else {
        roleTable = nullptr;
    }
    if (tableMgr) {
        levelTable = tableMgr->GetTableById<RoleLevelTableTable>(lv);
        if (levelTables.empty())
            levelTables = tableMgr->GetTables<RoleLevelTableTable>();
    }
    if (!levelTable)
        engine::Log::Error("PlayerModel: no level row for level " + std::to_string(lv));
    SetCurLevelExp(0);
}

void PlayerModel::Dispose() {
    if (timer)
        timer->RemoveTask(Core::Delegate::From<&PlayerModel::RecoverTask>(this));
    roleTable = nullptr;
    levelTable = nullptr;
    levelTables.clear();
    passiveSkillFactors.clear();
    preSkillFactors.clear();
    playerLevelUpFactors.clear();
    innateAdded_ = false;
    RemoveAllSkill();
    defaultSkillModel = nullptr;
    allActiveSkillTables.clear();
    allPassiveSkillTables.clear();
    luckSkills.clear();
    luckActiveSkillTableTables.clear();
    luckPassiveSkillTableTables.clear();
    skillInfos.clear();
    OnAddSkillEvent.Clear();
    OnRemoveSkillEvent.Clear();
    OnSkillLevelUpEvent.Clear();
    GameModel::Dispose();
}

// ---- skill roster ----

namespace {

constexpr int kPassiveIdOffset = 20000;

// A passive's skill id is its talent's value plus 20000, so 40010 stands for 20010. With nullopt
// the callers add no bonus for the skill.
std::optional<GlobalEnum::TalentType> PassiveTalent(const SkillModelBase& m) {
    const int t = m.SkillId() - kPassiveIdOffset;
    if (!IsTalentType(t))
        return std::nullopt;
    return static_cast<GlobalEnum::TalentType>(t);
}

float GradeValue(const SkillModelBase& m, int level) {
    const auto* row = dynamic_cast<const PassiveSkillTableTable*>(m.Table());
    if (!row || level < 1 || static_cast<size_t>(level) > row->GradeValuePercent.size())
        return 0.f;
    return row->GradeValuePercent[static_cast<size_t>(level - 1)];
}

}  // namespace

void PlayerModel::AddDefaultSkill() {
    AddPlayerLevelUpFactors();
    allSkillMaxLevel = false;
    hadSkillMaxLevel = false;
    PreparePools();
    if (startSkills_.empty()) {
        if (roleTable)
            AddSkill(roleTable->ExclusiveSkillId);
        return;
    }
    // AddSkill grants on the first call and raises on later ones, so level 3 means three calls. A
    // level of 0 or less still grants the skill.
    for (const StartSkill& s : startSkills_)
        for (int i = 0; i < std::max(s.level, 1); ++i)
            AddSkill(s.id);
}

// Returns whether the id is a bag, not whether anything was paid. A bag missing from the current
// offers pays nothing and still returns true, so AddSkill does not look for it in the skill
// tables.
bool PlayerModel::PayBag(int skillId) {
    if (skillId != HpBagId && skillId != MoneyBagId)
        return false;
    auto it = std::find_if(skillInfos.begin(), skillInfos.end(),
                           [&](const SkillItemInfo& i) { return i.Id == skillId; });
    if (it == skillInfos.end())
        return true;
    if (skillId == HpBagId)
        Change(it->Num);
    else
        Change(0, 0, 0.f, 0, 0, 0, 0, it->Num);
    return true;
}

void PlayerModel::AddSkill(int skillId) {
    if (disposed || PayBag(skillId))
        return;
    // Owned skills are handled before the limits are tested, so they can be raised even when the
    // roster is full.
    if (SkillModelBase* owned = GetSkillModel(skillId)) {
        LevelUpOwned(*owned);
        return;
    }
    if (!tableMgr) {
        engine::Log::Error("PlayerModel: no tables to grant skill " + std::to_string(skillId));
        return;
    }
    if (const auto* active = tableMgr->GetTableById<ActiveSkillTableTable>(skillId)) {
        AddNewActive(*active);
        return;
    }
    if (const auto* passive = tableMgr->GetTableById<PassiveSkillTableTable>(skillId)) {
        AddNewPassive(*passive);
        return;
    }
    engine::Log::Error("技能表找不到此技能id：" + std::to_string(skillId));
}

void PlayerModel::LevelUpOwned(SkillModelBase& model) {
    if (model.LV() >= model.MaxLv()) {
        engine::Log::Info("技能:" + std::to_string(model.Guid()) + "达到最大等级" +
                          std::to_string(model.MaxLv()) + "级!");
        return;
    }
    // The level goes up first, so GradeValue below reads the new level's entry. Grades add up:
    // with entries 0.25 and 0.5, level 1 gives 0.25 and level 2 brings the total to 0.75.
    model.ChangeModel(1);
    if (!model.ActiveSkill())
        if (auto talent = PassiveTalent(model); talent && passiveSkillFactors.count(*talent)) {
            passiveSkillFactors[*talent] += GradeValue(model, model.LV());
            model.Excute();
        }
    OnSkillLevelUpEvent.Invoke(&model);
}

void PlayerModel::AddNewActive(const ActiveSkillTableTable& row) {
    if (static_cast<int>(activeSkills.size()) >= GameConfig::PlayActiveSkillMax || !modelMgr)
        return;
    auto* model = modelMgr->CreateModel<SkillModelBase>(row.SkillName, &row);
    if (!model)
        return;
    // Set before Init, so factors asked for during Init already treat this weapon as the default
    // one.
    if (roleTable && roleTable->ExclusiveSkillId == row.Id)
        defaultSkillModel = model;
    activeSkills.push_back(model);
    skills.push_back(model);
    if (context)
        Injection::Injector(*context).Inject(model);
    model->Init();
    OnAddSkillEvent.Invoke(model);
}

void PlayerModel::AddNewPassive(const PassiveSkillTableTable& row) {
    if (static_cast<int>(passiveSkills.size()) >= GameConfig::PlayPassiveSkillMax || !modelMgr)
        return;
    auto* model = modelMgr->CreateModel<SkillModelBase>(row.SkillName, &row);
    if (!model)
        return;
    passiveSkills.push_back(model);
    skills.push_back(model);
    if (context)
        Injection::Injector(*context).Inject(model);
    model->Init();
    // The bonus goes in before the event and Excute, so both already see the raised factor.
    if (auto talent = PassiveTalent(*model))
        passiveSkillFactors[*talent] += GradeValue(*model, 1);
    OnAddSkillEvent.Invoke(model);
    model->Excute();
}

SkillModelBase* PlayerModel::GetSkillModel(int skillId) const {
    for (SkillModelBase* m : activeSkills)
        if (m->SkillId() == skillId)
            return m;
    for (SkillModelBase* m : passiveSkills)
        if (m->SkillId() == skillId)
            return m;
    return nullptr;
}

void PlayerModel::RemoveSkill(int skillId) {
    SkillModelBase* m = GetSkillModel(skillId);
    if (!m)
        return;
    // The lists and the default pointer let go of the model before the event, so listeners no
    // longer find it in the roster.
    std::erase(activeSkills, m);
    std::erase(passiveSkills, m);
    std::erase(skills, m);
    if (defaultSkillModel == m)
        defaultSkillModel = nullptr;
    OnRemoveSkillEvent.Invoke(m);
}

// Empties the lists without raising OnRemoveSkillEvent and without destroying the models, so
// listeners that mirror the roster are not told.
void PlayerModel::RemoveAllSkill() {
    skills.clear();
    activeSkills.clear();
    passiveSkills.clear();
    defaultSkillModel = nullptr;
}

}  // namespace Game
