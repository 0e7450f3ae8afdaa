/*
 * Turns a weapon's level row and the talent factors into the attributes its view copies. Refresh
 * looks up the row for the current level, and the getters then compute from that row on each call,
 * so a changed factor shows at once while a changed level needs another Refresh. Each `requires`
 * check is settled at compile time: a row type without the column compiles to the fallback value.
 * Without a row the numeric getters give 0.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/Tools.h"
#include "skills/ActiveSkillModel.h"
#include "tables/TableManager.h"

namespace Game {

// How a weapon's cool-down relates to its duration.
enum class WeaponCd {
    Plain,         // no duration: the row's CD × factor, never below 0
    WithDuration,  // never shorter than the duration, so one volley ends before the next
    Unclamped,     // the row's CD × factor as it stands
};

// The attribute getters every weapon shares, written once over its level row type: a getter exists
// for each column the row has, computed as the formulas of the weapons say.
template <class Row, WeaponCd kCd>
class WeaponSkillModel : public ActiveSkillModel {
  public:
    using ActiveSkillModel::ActiveSkillModel;
    using TalentType = GlobalEnum::TalentType;

    // Null until Refresh has found a row for the level.
    const Row* RelationTable() const { return relationTable; }

    void Refresh() override {
        ActiveSkillModel::Refresh();
        relationTable = tableMgr ? tableMgr->GetTableById<Row>(lv) : nullptr;
        // One row stands for one level, so the row count serves as the top level. A maximum that
        // is already set is left alone.
        if (maxLv == 0 && tableMgr)
            maxLv = static_cast<int>(tableMgr->GetTables<Row>().size());
        // The value handed on here has the talent factor but not kSpeedScale, which Speed()
        // multiplies in.
        if constexpr (requires(const Row& r) { r.Speed; })
            if (relationTable)
                SetSpeed(relationTable->Speed * Factor(TalentType::AddBallisticsSpeed));
    }

    // The row's own amount without the talent bonus. An empty result means there is no column or
    // no row, which a plain 0 could not tell apart from a real zero.
    std::optional<int> RowAmount() const override {
        if constexpr (requires(const Row& r) { r.Amount; })
            return relationTable ? std::optional<int>(relationTable->Amount) : std::nullopt;
        return std::nullopt;
    }

    // GetDamage rolls the value, so two calls may differ. Call once per hit and keep the result if
    // it is needed twice.
    int Damage() override {
        if constexpr (requires(const Row& r) { r.Damage.size(); })
            return relationTable ? GetDamage(relationTable->Damage) : 0;
        return 0;
    }

    float Duration() override {
        if constexpr (requires(const Row& r) { r.Duration; })
            return relationTable ? relationTable->Duration * Factor(TalentType::AddDuration) : 0.f;
        return 0.f;
    }

    float CD() override {
        if (!relationTable)
            return 0.f;
        const float row = relationTable->CD;
        if constexpr (kCd == WeaponCd::Unclamped) {
            return row * Factor(TalentType::AddCD);
        } else if constexpr (kCd == WeaponCd::WithDuration) {
            const float duration = Duration();
            // A row below the duration returns before the factor is applied. Row 2, factor 2 and
            // duration 3 give 3, not 4.
            if (row < duration)
                return duration;
            // The factor may shorten the cool-down only down to the duration. Row 5, factor 0.5
            // and duration 3 give max(3, 2.5) = 3.
            return std::max(duration, row * Factor(TalentType::AddCD));
        } else {
            // Tested before multiplying, so a negative row cannot be turned positive by a negative
            // factor.
            if (row < 0.f)
                return 0.f;
            return std::max(0.f, row * Factor(TalentType::AddCD));
        }
    }

    // The talent adds to the amount and does not multiply it. Row 2 with factor 1 gives 2 + 1 - 1
    // = 2, and with factor 2 it gives 3, not 4. The sum is made in double before it is cut to an
    // int.
    int Amount() override {
        if constexpr (requires(const Row& r) { r.Amount; })
            return relationTable ? Tools::TruncWhole(relationTable->Amount +
                                                     static_cast<double>(Factor(TalentType::AddAmount)) - 1.0)
                                 : 0;
        return 0;
    }

    float Scope() override {
        if constexpr (requires(const Row& r) { r.Scope; })
            return relationTable ? relationTable->Scope * Factor(TalentType::AddAtkRange) : 0.f;
        return 0.f;
    }

    float Speed() override {
        if constexpr (requires(const Row& r) { r.Speed; })
            return relationTable ? relationTable->Speed * Factor(TalentType::AddBallisticsSpeed) * kSpeedScale
                                 : 0.f;
        // Without a Speed column the inherited stored speed is returned, not 0.
        return speed;
    }

    // From here down to BombDamage the getters return the row's value as it stands, with no talent
    // factor.
    int Penetrate() override {
        if constexpr (requires(const Row& r) { r.Penetrate; })
            return relationTable ? relationTable->Penetrate : 0;
        return 0;
    }
    float Frequency() override {
        if constexpr (requires(const Row& r) { r.Frequency; })
            return relationTable ? relationTable->Frequency : 0.f;
        return 0.f;
    }
    float Distance() override {
        if constexpr (requires(const Row& r) { r.Distance; })
            return relationTable ? relationTable->Distance : 0.f;
        return 0.f;
    }
    int Rebound() override {
        if constexpr (requires(const Row& r) { r.Rebound; })
            return relationTable ? relationTable->Rebound : 0;
        return 0;
    }
    float ExplosionChance() override {
        if constexpr (requires(const Row& r) { r.ExplosionChancePercent; })
            return relationTable ? relationTable->ExplosionChancePercent : 0.f;
        return 0.f;
    }
    int BombDamage() override {
        if constexpr (requires(const Row& r) { r.BombDamage; })
            return relationTable ? relationTable->BombDamage : 0;
        return 0;
    }
    int DescriptionId() const override { return relationTable ? relationTable->Description : 0; }
    // Read straight from the row: GetRelationInfo would roll a damage, and an offer must not draw.
    int LevelDescriptionId(int level) const override {
        const Row* row = tableMgr ? tableMgr->GetTableById<Row>(level) : nullptr;
        return row ? row->Description : 0;
    }

    // Describes any level, not just the current one, from the bare columns and without the talent
    // factors written in the getters above. The result lives in one member that the next
    // successful call overwrites, so copy what must outlast it. A level without a row gives null
    // and leaves the earlier result untouched.
    const RelationInfo* GetRelationInfo(int level) override {
        const Row* row = tableMgr ? tableMgr->GetTableById<Row>(level) : nullptr;
        if (!row)
            return nullptr;
        RelationInfo& r = relationInfo;
        // Fields whose column the row type lacks keep their defaults.
        r = RelationInfo{};
        r.Id = row->Id;
        r.SkillLevel = row->SkillLevel;
        r.CD = row->CD;
        r.DescriptionId = row->Description;
        if constexpr (requires { row->Damage.size(); })
            r.Damage = GetDamage(row->Damage);
        if constexpr (requires { row->Scope; })
            r.Scope = row->Scope;
        if constexpr (requires { row->Speed; })
            r.Speed = row->Speed;
        if constexpr (requires { row->Amount; })
            r.Amount = row->Amount;
        if constexpr (requires { row->Rebound; })
            r.Rebound = row->Rebound;
        if constexpr (requires { row->ExplosionChancePercent; })
            r.ExplosionChancePercent = row->ExplosionChancePercent;
        if constexpr (requires { row->BombDamage; })
            r.BombDamage = row->BombDamage;
        if constexpr (requires { row->Penetrate; })
            r.Penetrate = row->Penetrate;
        if constexpr (requires { row->Frequency; })
            r.Frequency = row->Frequency;
        if constexpr (requires { row->Duration; })
            r.Duration = row->Duration;
        if constexpr (requires { row->Distance; })
            r.Distance = row->Distance;
        if constexpr (requires { row->DropProbabilityPercent; })
            r.DropProbabilityPercent = row->DropProbabilityPercent;
        if constexpr (requires { row->RechargeNum; })
            r.RechargeNum = row->RechargeNum;
        return &r;
    }

  protected:
    const Row* relationTable = nullptr;
};

}  // namespace Game
