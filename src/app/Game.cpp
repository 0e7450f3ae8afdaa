/*
 * Runs the program from command line to exit code. Run parses the arguments, fills the engine's
 * configuration and hands RunApp two callbacks: one creates the optional bot and battle launcher
 * and calls Boot, the other drives them on frames. When RunApp returns, the same two objects are
 * asked how the run went, and their answers can turn a successful code into a failure.
 */
#include "app/Game.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <system_error>

#include "app/AppBattle.h"
#include "app/Autoplay.h"
#include "app/BattleReport.h"
#include "app/CommandLine.h"
#include "app/GameComponents.h"
#include "core/GameEntry.h"
#include "core/PlayOptions.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/app/EngineComponents.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Settings.h"
#include "engine/templates/ComponentRegistry.h"
#include "progression/LanguageMgr.h"
#include "services/AdMgr.h"

namespace Game::App {
namespace {

// At 60 logic frames per second this is one minute of game time.
constexpr int kDefaultHeadlessFrames = 3600;

// Reads the link Linux keeps to the running executable. On failure the path is empty, and the
// caller's "data" is then looked up relative to the working directory.
std::filesystem::path ProgramDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

// A requested folder is returned without a check, so a wrong one shows up only when Boot loads the
// scene list. The folder beside the program counts only if it contains "scenes"; otherwise the
// path fixed at build time is used.
std::filesystem::path FindContentDir(const std::filesystem::path& requested) {
    std::error_code ec;
    if (!requested.empty())
        return requested;
    if (auto next = ProgramDir() / "data"; std::filesystem::exists(next / "scenes", ec))
        return next;
    return EMBERWAKE_SOURCE_CONTENT_DIR;
}

bool Boot(engine::Engine& engine) {
    engine::RegisterEngineComponents(engine.Registry());
    RegisterGameComponents(engine.Registry());
    if (!engine.Scenes().LoadBuildList(engine.Config().contentDir)) {
        engine::Log::Error("no scene list in " + engine.Config().contentDir.string() + "; nothing to run");
        return false;
    }
    PlayOptions(&engine.GetSettings()).RepairStored();
    engine.Scenes().LoadScene(0);
    AdMgr::Instance();  // adverts and tracking, for the whole run
    return true;
}

// Returns 2 for a command line that was not understood and 0 after --help. Otherwise RunApp's code
// stands, except that a 0 becomes 1 when the battle never started, the bot fell short or the
// report could not be written.
int Run(const std::vector<std::string>& args) {
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "emberwake: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }

    engine::AppConfig config;
    config.headless = o.headless;
    config.width = o.width;
    config.height = o.height;
    config.fullscreen = o.fullscreen;
    // --frames 600 gives 600 in either mode. Without it a headless run gets 3600, as nobody is
    // there to quit it, and a windowed one gets 0, which means no limit.
    config.frames = o.frames > 0 ? o.frames : (o.headless ? kDefaultHeadlessFrames : 0);
    config.screenshot = o.screenshot;
    config.hostScript = o.hostScript;
    // The bot cannot press the simulator's buttons: its adverts play as in a headless run.
    config.scriptedAdverts = o.autoplay;
    config.contentDir = FindContentDir(o.contentDir);
    config.dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : o.dataDir;
    if (o.seed)
        config.seed = *o.seed;

    engine::Log::SetFile(config.dataDir / "logs" / "emberwake.log");
    engine::Log::Info("emberwake starting: content " + config.contentDir.string() + ", data " +
                      config.dataDir.string());

    GameEntry::SeedOverride = o.seed;
    LanguageMgr::ForceLanguage(LanguageMgr::ParseLanguage(o.lang));

    // Declared outside the callbacks, which capture them by reference, because both are read after
    // RunApp has returned. They stay null when their option is absent.
    std::unique_ptr<Autoplay> bot;
    std::unique_ptr<BattleLauncher> battle;
    int code = engine::RunApp(
        config,
        [&](engine::Engine& engine) {
            if (o.autoplay)
                bot = std::make_unique<Autoplay>(
                    o.battleStage > 0,
                    OfferChooser(o.offerPolicy,
                                 o.seed ? static_cast<std::uint32_t>(*o.seed) : std::random_device{}()));
            if (o.battleStage > 0)
                battle = std::make_unique<BattleLauncher>(o.battleStage, o.battleHero, o.battleSkills);
            return Boot(engine);
        },
        [&](engine::Engine& engine) {
            // The launcher takes its turn before the bot in each call.
            if (battle)
                battle->OnFrame(engine);
            if (bot)
                bot->OnFrame(engine);
        });
    if (battle && !battle->Started()) {
        std::printf("battle: failed: %s\n",
                    battle->Error().empty() ? "the play state was not reached" : battle->Error().c_str());
        if (code == 0)
            code = 1;
    }
    if (bot) {
        std::string summary = bot->Summary(config.frames);
        std::printf("%s\n", summary.c_str());
        // A non-zero code from earlier is kept, so the first failure decides what the caller sees.
        if (code == 0 && (!bot->ReachedPlay() || (o.battleStage > 0 && bot->BattleFrames() == 0)))
            code = 1;
        // A run without a battle writes no report: a missing file is how a caller tells it failed.
        if (!o.report.empty() && bot->BattleFrames() > 0) {
            // The bot does not know the run's settings, so they are filled in here. Without --seed
            // the seed stays empty and is written as null, even though the chooser drew one.
            BattleReport report = bot->Report();
            report.stage = o.battleStage;
            report.seed = o.seed;
            report.policy = o.offerPolicy == OfferPolicy::Random ? "random" : "fixed";
            // WriteReport stands first in the condition so that the file is written even when the
            // code already tells of a failure.
            if (!WriteReport(report, o.report) && code == 0)
                code = 1;
        }
    }
    return code;
}

}  // namespace Game::App
