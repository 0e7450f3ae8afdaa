#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "battle/player/SkillItemInfo.h"
#include "core/GlobalEnum.h"
#include "core/Multicast.h"
#include "world/GameModel.h"

namespace Game {

struct RoleTableTable;
struct RoleLevelTableTable;
struct ActiveSkillTableTable;
struct PassiveSkillTableTable;
struct ArtResourceTableTable;
class SkillModelBase;
class TalentMgr;
class RoleChoicesMgr;

// The hero's numbers in one battle: life and its limit, speed, experience and level on the level table,
// kills, coins, luck and the attribute factors. `Change` is the one entry for battle changes.
//
// A factor is 1 + talent bonus + passive (and innate role) bonus + pre-battle bonus + hero-level bonus.
// Talents come from the home screen's talent manager, hero levels from its hero manager (the level of
// the hero this battle started with); in a world without them both read 0. The skill roster holds the weapons
// and passives the hero owns, by model; the models are made by name from their rows, so the roster knows them
// only as SkillModelBase.
class PlayerModel : public GameModel {
  public:
    using TalentType = GlobalEnum::TalentType;
    using FactorMap = std::map<TalentType, float>;

    static constexpr int MoneyBagId = 60006;
    static constexpr int HpBagId = 60008;
    // The tutorial's fixed offers: two weapons, then a passive.
    static constexpr std::array<int, 3> GuideSkills{30008, 30012, 40010};

    PlayerModel(int guid, const ModelInitPropBase* prop);
    PlayerModel(int guid, const BaseTable* table);

    void InjectFields(Injection::Injector& injector) override;

    // --- life ---
    int HpLimit() const { return hpLimit; }
    // 0 or below: the hero dies (GameOverEvent(false), once per death); above: capped at the limit.
    void SetHp(int value) override;
    float PickupRange();

    // --- rows ---
    const RoleTableTable* Table() const { return roleTable; }
    const RoleLevelTableTable* LevelTable() const { return levelTable; }
    const std::vector<const RoleLevelTableTable*>& LevelTables() const { return levelTables; }

    // --- experience and level ---
    void SetLv(int value) override;
    void SetTotalExp(int value) override;
    void SetCurLevelExp(int value) override;

    // --- battle counters ---
    int KillMonsterCount() const { return killMonsterCount; }
    // Kills by the weapon that dealt the last blow, by skill id.
    const std::map<int, int>& SkillKills() const { return skillKills; }
    void CountSkillKill(int skillId) { ++skillKills[skillId]; }
    // Life taken from monsters by each weapon, by skill id; overkill past a monster's life is not counted.
    const std::map<int, long long>& SkillDamage() const { return skillDamage; }
    // A node per weapon on its first hit only: later hits find theirs.
    void CountSkillDamage(int skillId, int lifeTaken) { skillDamage[skillId] += lifeTaken; }
    void SetKillMonsterCount(int value);
    int Coin() const { return coin; }
    void SetCoin(int value);
    int Luck() const { return luck; }
    void SetLuck(int value);
    int DropLuck() const { return dropLuck; }

    // Deltas; 0 leaves a value alone. Hits lose at least 1 life, scaled by ReleaseAtk; experience is
    // scaled by AddExp; `damage` is not applied.
    void Change(int hp, int luck = 0, float speed = 0.f, int damage = 0, int exp = 0, int lv = 0,
                int skillMonsterCount = 0, int coin = 0);
    // The base model's entry, routed through the hero's so that every hit is scaled the same way.
    void Change(int hp, float speed, int damage, int exp, int lv) override;
    // Absolute values (passive skills); 0 leaves a value alone.
    void Set(int luck, int hpLimit, float speed);
    using GameModel::Set;

    // --- factors ---
    float GetFactor(TalentType type, const Model* activeSkillModel = nullptr) override;
    float GetPassiveFactor(TalentType type) const;
    float GetPreFactor(TalentType type, const Model* activeSkillModel) const;
    float GetLevelUpFactor(TalentType type) const;
    float GetCalculateCoinFactor();
    // Replaces the pre-battle bonus of that kind and refreshes the hero.
    void AddPreSkillFactors(TalentType type, float fator);
    // Adds to a passive bonus (passive skills and the role's innate bonuses).
    void AddPassiveSkillFactor(TalentType type, float value);
    // Copies the bonuses of this hero's level on the home screen; none without the hero manager or a
    // fragment row.
    void AddPlayerLevelUpFactors();
    // One display line per bonus the hero has, "Attack +12%" style, in the display language.
    std::vector<std::string> GetAllFactor();
    const FactorMap& PassiveSkillFactors() const { return passiveSkillFactors; }
    const FactorMap& PreSkillFactors() const { return preSkillFactors; }
    const FactorMap& PlayerLevelUpFactors() const { return playerLevelUpFactors; }

    // The life recovery tick.
    void RecoverHp();
    // Leaving the battle: the base life goes to 0 and the die notification is raised.
    void ReallyDie();
    bool ReallyDied() const { return reallyDied_; }

    void Init() override;
    void Refresh() override;
    void Dispose() override;

    // --- skill roster ---
    // A skill to start with and the level to take it to.
    struct StartSkill {
        int id = 0;
        int level = 1;
    };
    // Prepares the pools of skills that may be offered, then gives the hero its exclusive weapon (the role
    // row's ExclusiveSkillId), or the start skills if any were set.
    void AddDefaultSkill();
    // Puts the exclusive weapons of the unlocked roles back into the pool.
    void OnUnLockRole();
    // The pool gains this weapon if it lacks it: a hero can be offered its own weapon.
    void AddSelfFreeOnceSkill(int skillId);
    // Play-testing: these skills instead of the exclusive weapon.
    void SetStartSkills(std::vector<StartSkill> list) { startSkills_ = std::move(list); }
    // Grants a new skill, raises an owned one by one level, or pays a bag (60006 coins, 60008 life).
    void AddSkill(int skillId);
    // The owned weapon with that id, else the owned passive, else none.
    SkillModelBase* GetSkillModel(int skillId) const;
    bool ContainSkill(int skillId) const { return GetSkillModel(skillId) != nullptr; }
    void RemoveSkill(int skillId);
    void RemoveAllSkill();
    // The tutorial's full build, on a revive: five rounds of the tutorial's and a few more skills, then
    // full life and no more damage for the rest of the battle.
    void TakeFullLevel();
    const std::vector<SkillModelBase*>& Skills() const { return skills; }
    const std::vector<SkillModelBase*>& ActiveSkills() const { return activeSkills; }
    const std::vector<SkillModelBase*>& PassiveSkills() const { return passiveSkills; }
    int SkillCount() const { return skillCount; }
    bool AllSkillMaxLevel() const { return allSkillMaxLevel; }
    SkillModelBase* DefaultSkillModel() const { return defaultSkillModel; }
    // The current offers; a bag pays the Num of its entry here.
    std::vector<SkillItemInfo>& SkillInfos() { return skillInfos; }

    // --- offers ---
    using LuckOpenFormType = GlobalEnum::LuckOpenFormType;
    // The offers of a level-up (up to SkillCount distinct skills) or of a treasure box (every unfinished
    // skill held), or the bags when nothing is left to offer; they become SkillInfos().
    std::vector<SkillItemInfo> RandomLuckSkillInfos(LuckOpenFormType openFormType);
    std::vector<int> RandomLuckSkills(LuckOpenFormType openFormType);
    std::vector<SkillItemInfo> RandomAllMaxLevelLuckSkillInfos(LuckOpenFormType openFormType);
    // How many upgrades a treasure box grants at the hero's luck; 0 without a chest row.
    int GetLuckCount();
    // The rows that may still be offered as new skills (held ones are raised whatever their pool).
    const std::vector<const ActiveSkillTableTable*>& ActiveSkillPool() const { return allActiveSkillTables; }
    const std::vector<const PassiveSkillTableTable*>& PassiveSkillPool() const {
        return allPassiveSkillTables;
    }
    // Whether the last offer found nothing left to raise or gain, so it offered the bags.
    bool HadSkillMaxLevel() const { return hadSkillMaxLevel; }

    Core::BasicMulticast<Model*> OnAddSkillEvent;
    Core::BasicMulticast<Model*> OnRemoveSkillEvent;
    Core::BasicMulticast<Model*> OnSkillLevelUpEvent;

  protected:
    // Talent bonus bought on the home screen; 0 in a world without the talent manager.
    virtual float GetTalentFactor(TalentType type) const;
    // Role ids the player owns; none in a world without the hero manager.
    virtual std::vector<int> UnlockedRoles() const;

    TalentMgr* talentMgr = nullptr;
    RoleChoicesMgr* roleMgr = nullptr;
    int hpLimit = 0;
    int killMonsterCount = 0;
    std::map<int, int> skillKills;
    std::map<int, long long> skillDamage;
    int coin = 0;
    int luck = 0;
    int dropLuck = 0;
    FactorMap passiveSkillFactors;
    FactorMap preSkillFactors;
    FactorMap playerLevelUpFactors;

    std::vector<SkillModelBase*> skills;
    std::vector<SkillModelBase*> activeSkills;
    std::vector<SkillModelBase*> passiveSkills;
    SkillModelBase* defaultSkillModel = nullptr;
    std::vector<SkillItemInfo> skillInfos;
    int skillCount = 3;
    bool allSkillMaxLevel = false;
    bool hadSkillMaxLevel = false;
    std::vector<const ActiveSkillTableTable*> allActiveSkillTables;
    std::vector<const PassiveSkillTableTable*> allPassiveSkillTables;
    std::vector<int> luckSkills;
    std::vector<const ActiveSkillTableTable*> luckActiveSkillTableTables;
    std::vector<const PassiveSkillTableTable*> luckPassiveSkillTableTables;

  private:
    void RecoverTask() { RecoverHp(); }
    bool PayBag(int skillId);
    void LevelUpOwned(SkillModelBase& model);
    void AddNewActive(const ActiveSkillTableTable& row);
    void AddNewPassive(const PassiveSkillTableTable& row);
    void RefreshCurLevelExp();
    // --- offers (PlayerModelOffers.cpp) ---
    void PreparePools();
    // The profile keeps no tutorial flag yet: the tutorial counts as finished.
    bool GuideFinished() const { return true; }
    std::vector<SkillItemInfo> GuideSkillInfos();
    std::vector<int> LevelUpCandidates();
    std::vector<const ActiveSkillTableTable*> GetLuckActiveSkillTables(const std::vector<int>& ids) const;
    std::vector<const PassiveSkillTableTable*> GetLuckPassiveSkillTables(const std::vector<int>& ids) const;
    const ArtResourceTableTable* GetLuckResTable(int id) const;
    SkillItemInfo WeaponInfo(const ActiveSkillTableTable& row) const;
    SkillItemInfo PassiveInfo(const PassiveSkillTableTable& row) const;

    const RoleTableTable* roleTable = nullptr;
    const RoleLevelTableTable* levelTable = nullptr;
    std::vector<const RoleLevelTableTable*> levelTables;
    std::vector<StartSkill> startSkills_;
    bool reallyDied_ = false;
    bool innateAdded_ = false;
};

}  // namespace Game
