// Sounds: every id the game plays has a recipe that makes a clip.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "CheckSupport.h"
#include "Checks.h"
#include "DataSet.h"
#include "Report.h"
#include "Schema.h"
#include "core/GameConfig.h"
#include "engine/audio/AudioSynth.h"

namespace datacheck {

namespace {

namespace fs = std::filesystem;
using Game::GameConfig;

// The ids the code names; the tables name the rest.
constexpr int kCodeSounds[] = {
    GameConfig::PreBattleBGM,
    GameConfig::BattleBGM,
    GameConfig::SelectRoleSoundEffect,
    GameConfig::ButtonSoundEffect,
    GameConfig::TalentUpSoundEffect,
    GameConfig::TalentUpFailSoundEffect,
    GameConfig::ButtonCloseOrBackSoundEffect,
    GameConfig::ResetTalentSoundEffect,
    GameConfig::SkillSoundEffect,
    GameConfig::MonsterDieSoundEffect,
    GameConfig::PickExpSoundEffect,
    GameConfig::PickCoinSoundEffect,
    GameConfig::PickHpSoundEffect,
    GameConfig::PickDropSoundEffect,
    GameConfig::GameOverSoundEffect,
    GameConfig::FreezeSoundEffect,
    GameConfig::PlayerLevelUpSoundEffect,
    GameConfig::FireSoundEffect,
    GameConfig::FireBombSoundEffect,
};

struct Use {
    std::string file, id, column;
};

// Why the recipe of `id` makes no clip; empty when it does.
std::string RecipeProblem(const fs::path& audio, int id) {
    const fs::path file = audio / (std::to_string(id) + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return "sound " + std::to_string(id) + " has no recipe audio/" + std::to_string(id) + ".json";
    std::ifstream in(file, std::ios::binary);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded())
        return "sound recipe audio/" + std::to_string(id) + ".json is not valid JSON";
    std::string error;
    if (!engine::SynthesizeClip(doc, std::to_string(id), error))
        return "sound recipe audio/" + std::to_string(id) + ".json: " + error;
    return {};
}

}  // namespace

void CheckSounds(const DataSet& data, const fs::path& dataDir, const Options& options, Report& report) {
    const fs::path audio = dataDir / "audio";
    std::error_code ec;
    // Fixtures that hold only a few tables have no sounds to check.
    if (!options.requireEveryTable && !fs::is_directory(audio, ec))
        return;
    std::map<int, Use> uses;  // first use of each id, for the report
    if (options.requireEveryTable)
        for (int id : kCodeSounds)
            uses.emplace(id, Use{"GameConfig", "-", std::to_string(id)});
    ForRows(data, "AudioTable", [&](const Table& t, const Row& row) {
        uses.emplace(row.Id(), Use{t.File(), std::to_string(row.Id()), "Id"});
    });
    for (const RowClass& rc : RowClasses()) {
        ForRows(data, rc.name, [&](const Table& t, const Row& row) {
            if (row.Has("AudioId") && row.Int("AudioId") > 0)
                uses.emplace(row.Int("AudioId"), Use{t.File(), std::to_string(row.Id()), "AudioId"});
        });
    }
    for (const auto& [id, use] : uses) {
        std::string problem = RecipeProblem(audio, id);
        if (!problem.empty())
            report.Add(use.file, use.id, use.column, problem);
    }
}

}  // namespace datacheck
