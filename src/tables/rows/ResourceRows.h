#pragma once

#include <string>

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

// Art and sound references.
namespace Game {

// The art of a thing; the row id is the id of what it shows.
struct ArtResourceTableTable : BaseTable {
    std::string Name;
    std::string IconId;      // sprite in the Icon atlas
    std::string ResourceId;  // template or sprite
    std::string AvatarId;    // portrait sprite
    int ResType = 0;
    std::string DisplayPriority;
    TABLE_ROW(ArtResourceTableTable, Name, IconId, ResourceId, AvatarId, ResType, DisplayPriority)
};
using ArtResourceTableTables = TableContainer<ArtResourceTableTable>;

// Kept loadable; sounds are played by id.
struct AudioTable : BaseTable {
    std::string Description;
    TABLE_ROW(AudioTable, Description)
};
using AudioTables = TableContainer<AudioTable>;

}  // namespace Game
