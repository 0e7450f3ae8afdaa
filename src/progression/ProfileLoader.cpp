/*
 * Loads the player's record and settles it before the game uses it. The saved text is parsed
 * against rules drawn from the tables; if it cannot be read, it is put aside and the backups are
 * tried in turn. A record that still counts as new is then filled from the start-up row when there
 * is one. The tutorial step comes last, because it may raise the stage that filling has just set.
 */
#include "progression/ProfileLoader.h"

#include <algorithm>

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

// Either pointer may be null. Missing tables leave the id sets empty, which skips the unknown-id
// checks, and a missing row leaves both numbers at 0, so Repair falls back to its default recovery
// time and replaces no limit.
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
    std::string text = saveMgr.LoadText(name);
    // A value that is not a text at all is as unreadable as a broken one.
    bool notText = false;
    // An empty text can mean that nothing is saved or that the value has another form; a raw text
    // that is not empty tells the second case apart.
    if (text.empty()) {
        text = saveMgr.LoadRawText(name);
        notText = !text.empty();
    }
    if (!text.empty()) {
        // A default ProfileParse is not readable, so a value that is no text takes the same path
        // to the backups as a broken one.
        ProfileParse parse = notText ? ProfileParse{} : ProfileCodec::Parse(text, rules);
        if (notText)
            parse.error = "stored as JSON, not as a text";
        if (!parse.readable) {
            // Read before keeping the text aside: that write turns the store's previous file over.
            const std::vector<std::string> backups = saveMgr.LoadBackupTexts(name);
            const std::string aside = saveMgr.KeepAside(name, text);
            engine::Log::Error("profile: " + key + " cannot be read (" + parse.error + "); kept aside as " +
                               aside + ", loading its backup");
            // The first readable backup wins, in the order LoadBackupTexts gives them. It replaces
            // parse, so the repairs logged below are the backup's own.
            for (const std::string& backup : backups) {
                parse = ProfileCodec::Parse(backup, rules);
                if (parse.readable)
                    break;
            }
            if (!parse.readable)
                engine::Log::Error("profile: no readable backup of " + key + "; starting a new profile");
        }
        // With no readable backup either, info stays a default record and goes on to the test for
        // a new profile.
        if (parse.readable) {
            LogRepairs(parse, key);
            info = std::move(parse.info);
        }
    }
    // Decided on the record and not on whether a text was found, so a saved profile that still
    // counts as new is filled too. Without a row it keeps the defaults of UserInfo.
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
    // There is no tutorial to play yet, so a profile never stays in it: it starts on the first stage past
    // the tutorial's, with its language kept.
    if (!info.FinishGuide) {
        info.FinishGuide = true;
        // max only raises: a stage already past GuideFinishMapId is kept. FinishGuide is set along
        // with it, so a profile saved afterwards skips this step on its next load.
        info.MapId = std::max(info.MapId, GameConfig::GuideFinishMapId);
    }
    return info;
}

// Overwrites just the members named here, so others, such as the language, keep their value. The
// row's numbers go in as they are, since Repair works on parsed texts.
void ProfileLoader::FillNewProfile(UserInfo& info, const GameInitTable& row) {
    info.SignIndex = 1;
    info.ReleaseCoin = row.Gold;
    info.TodayAdCount = row.AdsNum;
    info.Ad2Coins = row.AdsRewardCoin;
    info.AdCoinLimitTimes = row.AdsCoinLimitTimes;
    // No calendar day reads 0/0/0, so neither this nor the login time below names a real date.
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
