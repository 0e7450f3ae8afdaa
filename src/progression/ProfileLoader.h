#pragma once

#include "progression/ProfileCodec.h"
#include "progression/UserInfo.h"

namespace Game {

class SaveMgr;
class TableManager;
struct GameInitTable;

// Brings the stored profile in at start: reads it (an unreadable text is logged and kept aside, then
// the backup is tried, then a fresh profile), repairs what cannot be right (logged), and fills a new
// profile from the start-up row. The game never refuses to start because of a save.
class ProfileLoader {
  public:
    static UserInfo Load(SaveMgr& saveMgr, const TableManager* tables, const GameInitTable* initRow);
    // The hero and talent ids of the tables, and the start-up row's recovery time and cap.
    static ProfileRules RulesFrom(const TableManager* tables, const GameInitTable* initRow);
    // First launch: the start-up row's values into a new profile.
    static void FillNewProfile(UserInfo& info, const GameInitTable& row);
    static bool IsNew(const UserInfo& info) { return info.LastLoginTime == "0/0/0"; }
};

}  // namespace Game
