// Art rows: every thing that is drawn has its row, with the sprite names its screens read.
#include <initializer_list>

#include "CheckSupport.h"
#include "Checks.h"
#include "Rules.h"

namespace datacheck {

namespace {

constexpr std::string_view kArt = "ArtResourceTableTable";

// Reports from the referring row when the art row is missing, and from the art row when one of the
// named fields is empty.
void RequireArt(const DataSet& data, Report& report, const Table& from, const Row& row,
                const std::string& column, int id, std::initializer_list<std::string_view> fields,
                std::string_view use) {
    // Without the art table there is nothing to look in, and each referring row would only repeat
    // the same complaint.
    const Table* art = data.Get(kArt);
    if (!art) {
        return;
    }
    const Row* artRow = art->Find(id);
    if (!artRow) {
        report.Add(from, row, column,
                   std::to_string(id) + " has no art row in " + std::string(kArt) + ".json");
        return;
    }
    // An empty list asks only that the art row exists. A field holding "0" is not empty and
    // passes.
    for (std::string_view field : fields) {
        if (artRow->Text(field).empty()) {
            report.Add(*art, *artRow, std::string(field), "empty, but " + std::string(use) + " needs it");
        }
    }
}

// For tables whose rows share their id with their art row, so the row's own Id is what gets looked
// up.
void OwnArt(const DataSet& data, Report& report, std::string_view table,
            std::initializer_list<std::string_view> fields, std::string_view use) {
    ForRows(data, table, [&](const Table& t, const Row& row) {
        RequireArt(data, report, t, row, "Id", row.Id(), fields, use);
    });
}

}  // namespace

// Art is reached in three ways here: by a row's own id, by a column that names another id, and by
// ids fixed in the rules. The last kind needs lookups of its own, since walking a table never
// shows that a row is absent.
void CheckArt(const DataSet& data, Report& report) {
    OwnArt(data, report, "RoleTableTable", {"IconId", "ResourceId", "AvatarId"}, "a hero");
    OwnArt(data, report, "MonsterTableTable", {"ResourceId"}, "a monster's view");
    OwnArt(data, report, "PropTableTable", {"ResourceId"}, "a drop's sprite (\"0\" for none)");
    OwnArt(data, report, "ActiveSkillTableTable", {"IconId"}, "a skill icon");
    OwnArt(data, report, "PassiveSkillTableTable", {"IconId"}, "a skill icon");
    OwnArt(data, report, "RewardItemTable", {"IconId"}, "a reward icon");
    // No field is asked for, so the text for its use is never printed and can be empty.
    OwnArt(data, report, "MapItemTable", {}, "");
    OwnArt(data, report, "MapRefreshTable", {"ResourceId"}, "a decoration block's template");
    ForRows(data, "TalentTableTable", [&](const Table& t, const Row& row) {
        // Talents whose Order is 0 are passed over, so they may lack an art row.
        if (row.Int("Order") != 0) {
            RequireArt(data, report, t, row, "Id", row.Id(), {"IconId"}, "a talent icon");
        }
    });
    ForRows(data, "MapTable", [&](const Table& t, const Row& row) {
        // A stage points at two art rows: ResId must lead to one with an icon, while MapResId only
        // needs its row to exist.
        RequireArt(data, report, t, row, "ResId", row.Int("ResId"), {"IconId"}, "a stage icon");
        RequireArt(data, report, t, row, "MapResId", row.Int("MapResId"), {}, "");
    });
    for (const char* shop : {"GoldShopTable", "DiamondShopTable"}) {
        ForRows(data, shop, [&](const Table& t, const Row& row) {
            RequireArt(data, report, t, row, "ShopId", row.Int("ShopId"), {"IconId"}, "a shop icon");
        });
    }
    // Weapons with a class also need the view template their entity is made from.
    for (const rules::WeaponTable& w : rules::WeaponTables()) {
        // The Has test guards the dereferenced Find below, and a weapon id without a skill row is
        // passed over. The icon is already asked for above with the other active skills, so only
        // ResourceId is added.
        if (const Table* skills = data.Get("ActiveSkillTableTable"); skills && skills->Has(w.skillId)) {
            RequireArt(data, report, *skills, *skills->Find(w.skillId), "Id", w.skillId, {"ResourceId"},
                       "a weapon's view");
        }
    }
    if (const Table* props = data.Get("PropTableTable")) {
        for (int bag : {rules::kMoneyBagId, rules::kHpBagId}) {
            // The pass over all props asks for ResourceId only; these two need an icon as well.
            if (const Row* row = props->Find(bag)) {
                RequireArt(data, report, *props, *row, "Id", bag, {"IconId"}, "a bag offer's icon");
            } else {
                // There is no row to report from, so the file and the id are given as text, with
                // "-" in place of a column.
                report.Add(props->File(), std::to_string(bag), "-",
                           "missing: level-ups offer this bag once every skill is at its maximum");
            }
        }
    }
    // No table row is at hand that refers to these icons, and RequireArt needs one to report from,
    // so the lookup and both messages are written out here.
    if (const Table* art = data.Get(kArt)) {
        for (int icon : {rules::kDiamondIconId, rules::kCoinIconId}) {
            const Row* row = art->Find(icon);
            if (!row) {
                report.Add(art->File(), std::to_string(icon), "-", "missing: the gift page shows this icon");
            } else if (row->Text("IconId").empty()) {
                report.Add(*art, *row, "IconId", "empty, but the gift page shows this icon");
            }
        }
    }
}

}  // namespace datacheck
