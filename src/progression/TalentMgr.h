#pragma once

#include <map>
#include <vector>

#include "core/GlobalEnum.h"
#include "core/Lifecycle.h"
#include "core/events/FEvent.h"
#include "core/events/IRelease.h"
#include "progression/records/TalentRecords.h"
#include "world/injection/Injectable.h"
#include "world/injection/WorldFlags.h"

namespace Game {

class TableManager;
class UserModel;
struct TalentTableTable;

// The talents of the home screen: the profile's list of offered talents, their growing prices, buying
// and resetting levels, and the bonus each talent type gives the battle. The entries live in the
// profile and outlive the manager.
class TalentMgr : public Disposable, public IAwake, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags =
        Injection::WorldFlags::Single | Injection::WorldFlags::Awake;

    void InjectFields(Injection::Injector& injector) override;
    void Awake() override;
    void Dispose() override;

    Game::TalentData& TalentData();
    const Game::TalentData& TalentData() const;
    int SelectCount() const { return selectCount; }
    void SetSelectCount(int value) { selectCount = value; }

    // Bonus of that type owned now; 0 when no talent of the type was bought (or after a reset).
    float GetTalentFactor(GlobalEnum::TalentType type) const;
    TalentItemInfo* GetTalentItemInfo(int id);
    // base × (10 + owned levels) ÷ 10, in integers.
    int GetCurLevelCoins(const TalentItemInfo& info) const;
    // Price of the next level; 0 for an unknown id or a talent at its top level.
    int LevelUpInfoNeedCoins(int id) const;
    void SelectInfo(int id);
    // Buys the next level; false when unknown, at the top, locked, not asked to pay, or unaffordable.
    bool LevelUpInfo(int id, bool judgeCoins);
    void UnLockInfo(int id);
    // Every talent back to no level, every coin spent on talents refunded, every bonus cleared.
    void ResetTalent();
    void SaveTalent();
    void UpdateDes();

    // Raised after every change the talent page must show.
    FEvent<const Game::TalentData&> TalentDataChangeEvent;

  private:
    void RefreshEntry(TalentItemInfo& info);
    void RefreshPrices();
    void Raise();

    TableManager* tableMgr = nullptr;
    UserModel* userModel = nullptr;
    std::vector<const TalentTableTable*> talentTables;
    int selectCount = 0;
    std::map<GlobalEnum::TalentType, float> talentFactors;
    EventHandle coinChanged_;
    EventHandle languageChanged_;
    bool disposed_ = false;
};

}  // namespace Game
