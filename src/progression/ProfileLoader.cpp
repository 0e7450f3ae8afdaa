#include "progression/ProfileLoader.h"

#include <string>

#include "core/GameConfig.h"
#include "engine/log/Log.h"
#include "tables/TableManager.h"
#include "tables/rows/GameInitTable.h"
#include "tables/rows/HeroRows.h"
#include "world/SaveMgr.h"

namespace Game {
namespace {

void LogRepairs(const ProfileParse& parse, const std::string& key) {
    for (const std::string& note : parse.repairs)
        engine::Log::Warning("profile: " + key + " repaired on load: " + note);
}

}  // namespace

ProfileRules ProfileLoader::RulesFrom(const TableManager* tables, const GameInitTable* initRow) {
    ProfileRules rules;
    if (tables) {
        for (const RoleTableTable* row : tables->GetTables<RoleTableTable>())
            rules.roleIds.insert(row->Id);
        for (const TalentTableTable* row : tables->GetTables<TalentTableTable>())
            rules.talentIds.insert(row->Id);
    }
    if (initRow) {
        rules.powerRecovery = initRow->PhysicalRecovery;
        rules.powerLimit = initRow->MaxBodyStrength;
    }
    return rules;
}

UserInfo ProfileLoader::Load(SaveMgr& saveMgr, const TableManager* tables, const GameInitTable* initRow) {
    const std::string name(GameConfig::UserInfo);
    const std::string key = SaveMgr::KeyOf(name);
    const ProfileRules rules = RulesFrom(tables, initRow);

    UserInfo info;
    const std::string text = saveMgr.LoadText(name);
    if (!text.empty()) {
        ProfileParse parse = ProfileCodec::Parse(text, rules);
        if (!parse.readable) {
            const std::string aside = saveMgr.KeepAside(name, text);
            engine::Log::Error("profile: " + key + " cannot be read (" + parse.error + "); kept aside as " +
                               aside + ", loading its backup");
            const std::string backup = saveMgr.LoadBackupText(name);
            parse = backup.empty() ? ProfileParse{} : ProfileCodec::Parse(backup, rules);
            if (!parse.readable)
                engine::Log::Error("profile: no readable backup of " + key + "; starting a new profile");
        }
        if (parse.readable) {
            LogRepairs(parse, key);
            info = std::move(parse.info);
        }
    }
    if (IsNew(info)) {
        if (initRow)
            FillNewProfile(info, *initRow);
        engine::Log::Info(std::string("profile: new") + (initRow ? ", filled from the start-up row" : ""));
    } else {
        engine::Log::Info("profile: loaded, stage " + std::to_string(info.MapId) + " reached, " +
                          std::to_string(info.ReleaseCoin) + " coins, power " + std::to_string(info.Power) +
                          "/" + std::to_string(info.PowerLimit) + ", " + std::to_string(info.KillMonster) +
                          " monsters killed");
    }
    return info;
}

void ProfileLoader::FillNewProfile(UserInfo& info, const GameInitTable& row) {
    info.SignIndex = 1;
    info.ReleaseCoin = row.Gold;
    info.TodayAdCount = row.AdsNum;
    info.Ad2Coins = row.AdsRewardCoin;
    info.AdCoinLimitTimes = row.AdsCoinLimitTimes;
    info.LastSignTime = "0/0/0";
    info.LastLoginTime = "0/0/0";
    info.MapId = row.MapStartId;
    info.PowerLimit = row.MaxBodyStrength;
    info.Power = row.InitialBodyStrength;
    info.PowerRecovery = row.PhysicalRecovery;
    info.Fragment = row.InitialFragment;
    info.Ad2Powers = row.AdsRewardBodyStrength;
    info.AdPowerLimitTimes = row.AdsBodyStrengthLimitTimes;
    info.AdTicket = row.InitialAdticket;
    info.DiamondAdTicketCost = row.DiamondAdticketCost;
    info.DiamondAdTicketReward = row.DiamondAdticketReward;
    info.DiamondPowerCost = row.DiamondBodyStrengthCost;
    info.DiamondPowerReward = row.DiamondBodyStrengthReward;
}

}  // namespace Game
