/*
 * Keeps the talents, their coin prices and the bonuses they give. The entries live in the profile,
 * while selectCount (the levels owned over all talents) and talentFactors are worked out from them
 * in Awake and must change along with every level. Because each price depends on selectCount, one
 * level-up reprices the whole list. Changes go out to the screens through Raise(), which sends the
 * full talent data.
 */
#include "progression/TalentMgr.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Tools.h"
#include "core/Tracking.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/ResourceRows.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {
namespace {

using TalentType = GlobalEnum::TalentType;

// Compares against the declared enum values instead of casting, so an id that is no TalentType is
// refused and never becomes a key in talentFactors.
bool AsTalentType(int id, TalentType& type) {
    for (const auto& e : EnumTable<TalentType>::entries)
        if (static_cast<int>(e.value) == id) {
            type = e.value;
            return true;
        }
    return false;
}

template <class T>
T At(const std::vector<T>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : T{};
}

// Talent data of a manager without a profile (tests, a broken context): nothing is kept.
Game::TalentData& Scratch() {
    // One static object for all managers without a profile, so it lasts until the program ends.
    static Game::TalentData data;
    return data;
}

}  // namespace

void TalentMgr::InjectFields(Injection::Injector& injector) {
    auto& ctx = injector.GetContext();
    tableMgr = ctx.TryGet<TableManager>();
    userModel = ctx.TryGet<UserModel>();
}

Game::TalentData& TalentMgr::TalentData() {
    return userModel ? userModel->TalentData() : Scratch();
}

const Game::TalentData& TalentMgr::TalentData() const {
    return userModel ? userModel->TalentData() : Scratch();
}

void TalentMgr::Awake() {
    if (!userModel)
        engine::Log::Error("TalentMgr: no profile; talents are neither shown nor kept");
    talentTables =
        tableMgr ? tableMgr->GetTables<TalentTableTable>() : std::vector<const TalentTableTable*>{};
    std::stable_sort(
        talentTables.begin(), talentTables.end(),
        [](const TalentTableTable* a, const TalentTableTable* b) { return a->Order < b->Order; });

    auto& infos = TalentData().TalentItemInfos;
    if (infos.empty()) {
        // The loop has rows only if tableMgr was there to supply them, which is why it is used
        // below without a test.
        for (const TalentTableTable* row : talentTables) {
            // Rows with Order 0 stay in talentTables but get no entry in the list.
            if (row->Order == 0)
                continue;
            TalentItemInfo info;
            info.TalentTable = *row;
            info.Id = row->Id;
            // Levels are indexes into the row's columns: -1 is not owned, 0 is the first level. A
            // row with five levels therefore has 4 as its top.
            info.MaxLevel = static_cast<int>(row->Level.size()) - 1;
            info.SetCurLevel(-1);
            info.IsLock = row->Lock;
            if (const auto* art = tableMgr->GetTableById<ArtResourceTableTable>(row->Id))
                info.Icon = art->IconId;
            infos.push_back(std::move(info));
        }
    }
    selectCount = 0;
    talentFactors.clear();
    for (TalentItemInfo& info : infos) {
        info.Selected = false;
        TalentType type{};
        if (AsTalentType(info.Id, type))
            talentFactors[type] =
                info.CurLevel() == -1 ? 0.f : At(info.TalentTable.GradeValuePercent, info.CurLevel());
        // Counts levels, not talents: entries at levels 2, 0 and -1 give 3 + 1 + 0 = 4.
        if (info.CurLevel() != -1)
            selectCount += info.CurLevel() + 1;
    }
    if (!infos.empty())
        infos.front().Selected = true;

    // Selecting the selected talent again works out prices and NoMoney for the new balance and
    // raises the event. With nothing selected, a coin change is ignored.
    coinChanged_ = EventManager::UserCoinChangedEvent.Subscribe([this](int) {
        for (const TalentItemInfo& info : TalentData().TalentItemInfos)
            if (info.Selected) {
                SelectInfo(info.Id);
                return;
            }
    });
    languageChanged_ = EventManager::LanguageChangeEvent.Subscribe([this] { UpdateDes(); });
    // Comes last because prices need the finished selectCount; it also sets NextLevel, which the
    // price lookup reads.
    UpdateDes();
}

void TalentMgr::Dispose() {
    // A second call returns at once.
    if (std::exchange(disposed_, true))
        return;
    coinChanged_.Release();
    languageChanged_.Release();
    talentTables.clear();
    talentFactors.clear();
    tableMgr = nullptr;
    userModel = nullptr;
}

// A talent without an entry gives 0, the same as one that is not owned.
float TalentMgr::GetTalentFactor(TalentType type) const {
    auto it = talentFactors.find(type);
    return it == talentFactors.end() ? 0.f : it->second;
}

TalentItemInfo* TalentMgr::GetTalentItemInfo(int id) {
    for (TalentItemInfo& info : TalentData().TalentItemInfos)
        if (info.Id == id)
            return &info;
    return nullptr;
}

// The base price is the one at NextLevel, so RefreshEntry must have run since the last level
// change.
int TalentMgr::GetCurLevelCoins(const TalentItemInfo& info) const {
    // In integers: 1 + 0.1 × n is inexact in floats, and 90 at three owned would cost 116.
    const std::int64_t base = At(info.TalentTable.LevelConsumeGold, info.NextLevel);
    // Each owned level adds a tenth of the base, and the division drops the fraction: 55 with
    // three owned is 55 × 13 / 10 = 71. The 64-bit product is clamped to the range of int
    // afterwards.
    const std::int64_t price = base * (10 + std::max(selectCount, 0)) / 10;
    return static_cast<int>(std::clamp<std::int64_t>(price, 0, std::numeric_limits<int>::max()));
}

int TalentMgr::LevelUpInfoNeedCoins(int id) const {
    // At the top the price is 0, although the entry's own Coins still holds the price of its last
    // level.
    for (const TalentItemInfo& info : TalentData().TalentItemInfos)
        if (info.Id == id)
            return info.IsMaxLevel() ? 0 : GetCurLevelCoins(info);
    return 0;
}

// Brings everything shown for one talent up to date. NextLevel comes first, because the
// description and the price both read it; at the top it stays at MaxLevel.
void TalentMgr::RefreshEntry(TalentItemInfo& info) {
    info.NextLevel = std::min(info.CurLevel() + 1, info.MaxLevel);
    const TalentTableTable& row = info.TalentTable;
    info.Name = LanguageMgr::GetLanguage(row.TalentName);
    info.Des = Tools::GetDescription(LanguageMgr::GetLanguage(row.Description),
                                     At(row.GradeValuePercent, info.NextLevel), row.DataType);
    info.Coins = GetCurLevelCoins(info);
    info.NoMoney = (userModel ? userModel->ReleaseCoin() : 0) < info.Coins;
}

// Narrower than RefreshEntry: it redoes only what depends on selectCount and the balance, and
// leaves names and texts alone.
void TalentMgr::RefreshPrices() {
    for (TalentItemInfo& info : TalentData().TalentItemInfos) {
        info.Coins = GetCurLevelCoins(info);
        info.NoMoney = (userModel ? userModel->ReleaseCoin() : 0) < info.Coins;
    }
}

void TalentMgr::Raise() {
    TalentDataChangeEvent.BroadCastEvent(TalentData());
}

void TalentMgr::SelectInfo(int id) {
    // An unknown id keeps the current selection and raises nothing.
    if (!GetTalentItemInfo(id))
        return;
    for (TalentItemInfo& info : TalentData().TalentItemInfos)
        info.Selected = info.Id == id;
    RefreshPrices();
    Raise();
}

bool TalentMgr::LevelUpInfo(int id, bool judgeCoins) {
    TalentItemInfo* info = GetTalentItemInfo(id);
    if (!info || info->IsMaxLevel() || info->IsLock)
        return false;
    const int price = GetCurLevelCoins(*info);
    if (!judgeCoins || !userModel)
        return false;
    {
        UserModel::SaveBatch batch(*userModel);
        // The price is paid before the level changes, so a refused payment leaves the talent as it
        // was.
        if (price > 0 && !userModel->ChangeCoin(-price, true))
            return false;
        info->SetCurLevel(info->CurLevel() + 1);
        // Raised before the refresh calls, so that they already use the new count. RefreshEntry
        // handles the levelled talent, RefreshPrices the effect on all the others.
        ++selectCount;
        ++TalentData().ClickCount;
        RefreshEntry(*info);
        RefreshPrices();
        TalentType type{};
        if (AsTalentType(info->Id, type))
            talentFactors[type] = At(info->TalentTable.GradeValuePercent, info->CurLevel());
        Raise();
        userModel->Save();
    }
    Tracking::Send("up_talent", "天赋升级 id:" + std::to_string(id));
    return true;
}

void TalentMgr::UnLockInfo(int id) {
    TalentItemInfo* info = GetTalentItemInfo(id);
    if (!info)
        return;
    // Only lifts the lock; the level stays as it is, and LevelUpInfo then accepts the talent.
    info->IsLock = false;
    Raise();
    if (userModel)
        userModel->Save();
}

void TalentMgr::ResetTalent() {
    for (TalentItemInfo& info : TalentData().TalentItemInfos) {
        info.SetCurLevel(-1);
        RefreshEntry(info);
    }
    selectCount = 0;
    // The bonuses go with the levels: a reset hero must not fight with the talents it gave back.
    for (auto& [type, value] : talentFactors)
        value = 0.f;
    if (userModel) {
        UserModel::SaveBatch batch(*userModel);
        userModel->ResetCoin();
        // The entries refreshed in the loop above were priced with the old selectCount and
        // balance, so prices are worked out again once both have changed.
        RefreshPrices();
        // Kept at once: the player paid an advert for this.
        userModel->Save();
    }
    Raise();
}

void TalentMgr::SaveTalent() {
    if (userModel)
        userModel->ChangeTalentInfo(TalentData());
}

// Names and descriptions are stored as finished text, so a language change has to rebuild every
// entry.
void TalentMgr::UpdateDes() {
    for (TalentItemInfo& info : TalentData().TalentItemInfos)
        RefreshEntry(info);
    Raise();
}

}  // namespace Game
