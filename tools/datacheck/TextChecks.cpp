// Text ids: every one names a row of LanguagesTable in its README range, and every row has all three
// languages.
#include "CheckSupport.h"
#include "Checks.h"
#include "Rules.h"

namespace datacheck {

namespace {

// Checks the text ids held by other tables, then the texts themselves, and adds what it finds to
// the Report. CheckTexts drives it: RequireText tests an id's range and its row,
// RequirePlaceholder then looks at the wording behind some of the same ids, and CheckLanguageLists
// covers two tables that hold no ids of this kind. A finding does not stop the later checks, so
// one row can be reported several times.
constexpr std::string_view kTexts = "LanguagesTable";

// One column of text ids and the range they must lie in. The kind only words the message. The
// views own nothing, so the strings behind them must outlive the entry.
struct TextColumn {
    std::string_view table;
    std::string_view column;
    rules::IdRange range;
    std::string_view kind;
    bool zeroAllowed;
};

void RequireText(const DataSet& data, Report& report, const Table& t, const Row& row, const TextColumn& c) {
    const int id = row.Int(c.column);
    // This comes before the range test, which would otherwise judge 0 like any other id.
    if (id == 0 && c.zeroAllowed) {
        return;
    }
    // The range is tested even for an id that has a row, so a hero pointing at a battle text is
    // caught. The return keeps it to one report per id.
    if (!c.range.Contains(id)) {
        report.Add(t, row, std::string(c.column),
                   "text " + std::to_string(id) + " is outside " + rules::RangeText(c.range) +
                       ", the texts of " + std::string(c.kind));
        return;
    }
    if (Lacks(data, kTexts, id)) {
        report.Add(t, row, std::string(c.column),
                   "text " + std::to_string(id) + " has no row in LanguagesTable.json");
    }
}

// A text that shows a value carries the place for it in every language.
void RequirePlaceholder(const DataSet& data, Report& report, const Table& t, const Row& row,
                        std::string_view column) {
    const Table* texts = data.Get(kTexts);
    const Row* text = texts ? texts->Find(row.Int(column)) : nullptr;
    // Silent here, because CheckTexts has already put the same column through RequireText.
    if (!text) {
        return;
    }
    for (std::string_view language : {"CN", "TC", "EN"}) {
        const std::string value = text->Text(language);
        // An empty text is skipped, since CheckTexts reports it as empty. Each language is tested
        // on its own, so one id can give three reports.
        if (!value.empty() && value.find("{0}") == std::string::npos) {
            report.Add(t, row, std::string(column),
                       "text " + std::to_string(text->Id()) + " in " + std::string(language) +
                           " has no {0} for the value it shows");
        }
    }
}

void CheckLanguageLists(const DataSet& data, Report& report) {
    // Entry i of the language list selects language i + 1: simplified, traditional, English.
    if (const Table* list = data.Get("LanguagesSelectTable")) {
        // Positions 0 to 2 select languages 1 to 3; a fourth entry would select a language 4 that
        // has no column.
        if (list->Rows().size() != 3) {
            report.AddTable(
                *list, "-",
                std::to_string(list->Rows().size()) + " entries; the list offers the three languages");
        }
        for (const Row& row : list->Rows()) {
            if (row.Text("Description").empty()) {
                report.Add(*list, row, "Description", "empty (what the language list shows)");
            }
        }
    }
    // Texts keyed by their Chinese form: a repeated key keeps its first row.
    ForRows(data, "MultiLanguageStrTable", [&](const Table& t, const Row& row) {
        const std::string key = row.Text("CN");
        // Leaving here keeps two empty keys from being reported as repeats of each other.
        if (key.empty()) {
            report.Add(t, row, "CN", "empty (the key the text is found by)");
            return;
        }
        for (const Row& other : t.Rows()) {
            // Only earlier rows are compared. The test is by address, so it needs ForRows to pass
            // the table's own row and not a copy. With one key on rows 4, 7 and 9, row 4 passes
            // and rows 7 and 9 both name row 4.
            if (&other == &row) {
                break;
            }
            if (other.Text("CN") == key) {
                report.Add(t, row, "CN",
                           "\"" + key + "\" again; lookups find row " + std::to_string(other.Id()));
                break;
            }
        }
    });
}

}  // namespace

void CheckTexts(const DataSet& data, Report& report) {
    using rules::kBattleTexts;
    using rules::kHomeTexts;
    using rules::kSkillTexts;
    // A new column of text ids is checked only once it is listed here or given its own pass below.
    static const TextColumn columns[] = {
        {"PropTableTable", "Name", kBattleTexts, "battle", false},
        {"PropTableTable", "Description", kBattleTexts, "battle", false},
        {"ActiveSkillTableTable", "Name", kSkillTexts, "skills", false},
        {"ActiveSkillTableTable", "Description", kSkillTexts, "skills", false},
        {"PassiveSkillTableTable", "Name", kSkillTexts, "skills", false},
        {"PassiveSkillTableTable", "Description", kSkillTexts, "skills", false},
        {"RoleTableTable", "Name", kHomeTexts, "heroes", false},
        {"RoleTableTable", "Description", kHomeTexts, "heroes", false},
        {"RoleTableTable", "PassiveDescription", kHomeTexts, "heroes", false},
        {"RewardItemTable", "Description", kHomeTexts, "rewards", false},
    };
    for (const TextColumn& c : columns) {
        ForRows(data, c.table, [&](const Table& t, const Row& row) { RequireText(data, report, t, row, c); });
    }
    // A level without its own text falls back to the skill's description.
    for (const rules::WeaponTable& w : rules::WeaponTables()) {
        // The lambda holds this entry by reference, so it must run before the loop moves on to the
        // next table.
        const TextColumn c{w.table, "Description", kSkillTexts, "skills", true};
        ForRows(data, w.table, [&](const Table& t, const Row& row) { RequireText(data, report, t, row, c); });
    }
    // Talents that are never listed show no text.
    ForRows(data, "TalentTableTable", [&](const Table& t, const Row& row) {
        if (row.Int("Order") == 0) {
            return;
        }
        for (std::string_view column : {"TalentName", "Description", "TypeInfo"}) {
            RequireText(data, report, t, row, {"TalentTableTable", column, kHomeTexts, "talents", false});
        }
    });
    // A step that only dims the screen has no bubble.
    ForRows(data, "GuideTable", [&](const Table& t, const Row& row) {
        // The entry is built for each row because the row decides whether 0 is allowed: with
        // DecoratorType 0 an id of 0 passes, with 1 it goes on to the range test.
        RequireText(data, report, t, row,
                    {"GuideTable", "Description", kHomeTexts, "the tutorial", row.Int("DecoratorType") == 0});
    });
    if (const Table* texts = data.Get(kTexts)) {
        for (const Row& row : texts->Rows()) {
            for (std::string_view language : {"CN", "TC", "EN"}) {
                if (row.Text(language).empty()) {
                    report.Add(*texts, row, std::string(language), "empty");
                }
            }
        }
        // These ids come from the rules and not from a table column, so the passes above do not
        // vouch for them. With no row to point at, the report takes the file and the id.
        for (int id : rules::ScreenTextIds()) {
            if (!texts->Has(id)) {
                report.Add(texts->File(), std::to_string(id), "-", "missing: a screen shows this text");
            }
        }
    }
    ForRows(data, "PassiveSkillTableTable",
            [&](const Table& t, const Row& row) { RequirePlaceholder(data, report, t, row, "Description"); });
    ForRows(data, "RoleTableTable", [&](const Table& t, const Row& row) {
        RequirePlaceholder(data, report, t, row, "PassiveDescription");
    });
    ForRows(data, "TalentTableTable", [&](const Table& t, const Row& row) {
        // The same test as in the talent pass above; the two must agree, or wording would be
        // judged for ids that were never checked.
        if (row.Int("Order") != 0) {
            RequirePlaceholder(data, report, t, row, "Description");
            RequirePlaceholder(data, report, t, row, "TypeInfo");
        }
    });
    CheckLanguageLists(data, report);
}

}  // namespace datacheck
