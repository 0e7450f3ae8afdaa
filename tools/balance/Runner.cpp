/*
 * Plans the runs, finds the game program and plays each planned run as a child process, several at
 * once from a single thread. RunAll starts children up to the job limit, then blocks until one
 * ends; its pid leads through `running` to the run's index, and Finish reads the report in that
 * run's folder. The index ties plan, folder and result together, so the order in which games end
 * does not matter. A run that cannot start or leaves no usable report gets its reason in
 * RunResult::error, and the others go on.
 */
#include "balance/Runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

extern char** environ;

namespace balance {
namespace fs = std::filesystem;
namespace {

// The exit code has a meaning only after WIFEXITED and the signal number only after WIFSIGNALED,
// hence the tests first.
std::string StatusText(int status) {
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// The error_code overload makes a missing path plain false instead of an exception. The file test
// is needed because folders can pass X_OK too.
bool IsProgram(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0;
}

// mkdtemp creates the folder and writes its real name over the X's in `tmpl`. Stage 3, hero 0,
// seed 1 gives "balance-3-0-1-" and six characters, so repeats of the same run never share a
// folder.
fs::path MakeRunFolder(const PlannedRun& planned, std::string& error) {
    std::string tmpl = (fs::temp_directory_path() /
                        ("balance-" + std::to_string(planned.stage) + "-" + std::to_string(planned.hero) +
                         "-" + std::to_string(planned.seed) + "-XXXXXX"))
                           .string();
    if (!mkdtemp(tmpl.data())) {
        error = std::string("cannot make a run folder: ") + std::strerror(errno);
        return {};
    }
    return tmpl;
}

// Starts the game with its output going to a file in its folder; the pid, or -1 with `error` set.
pid_t Spawn(const fs::path& game, const std::vector<std::string>& args, const fs::path& output,
            std::string& error) {
    std::vector<std::string> argvText{game.string()};
    argvText.insert(argvText.end(), args.begin(), args.end());
    // These pointers lead into argvText's strings, so that vector must be complete before the loop
    // and stay alive until posix_spawn returns. The null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : argvText)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added: stdout has to be the file before stderr is
    // made a copy of it, or stderr would follow the tool's own stdout.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number, so the text comes from `rc` and not from errno.
    if (rc != 0) {
        error = std::string("cannot start the game: ") + std::strerror(rc);
        return -1;
    }
    return pid;
}

void Finish(RunResult& r, int status, const fs::path& folder, bool keep) {
    r.exitStatus = StatusText(status);
    std::ifstream in(folder / "report.json");
    if (!in) {
        r.error = "no report";
    } else {
        std::stringstream text;
        text << in.rdbuf();
        ReadReport(text.str(), r);
    }
    // A reason found while reading the report is kept as the more exact one. A readable report
    // followed by "exit 1" or a signal still counts as a failed run.
    if (r.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        r.error = "the game failed after writing its report";
    // A failed run keeps its folder, with the game's output in it. For a removed one `r.folder`
    // stays empty, which tells the table there is nothing to point at.
    if (r.Failed() || keep) {
        r.folder = folder.string();
    } else {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
}

}  // namespace

// Two stages, one hero and three seeds make six runs; an empty list makes none, and RunAll then
// returns at once.
std::vector<PlannedRun> Matrix(const Options& o) {
    std::vector<PlannedRun> runs;
    for (int stage : o.stages)
        for (int hero : o.heroes)
            for (unsigned seed : o.seeds)
                runs.push_back({stage, hero, seed});
    return runs;
}

std::vector<std::string> GameArgs(const Options& o, const PlannedRun& run, const fs::path& dataDir,
                                  const fs::path& report) {
    // Hero 0 is left out of the battle: stage 3 gives "3", with hero 5 "3:5". No shell reads
    // these, so paths with spaces need no quoting.
    std::vector<std::string> args{
        "--headless", "--autoplay=" + o.policy,
        "--battle",   std::to_string(run.stage) + (run.hero ? ":" + std::to_string(run.hero) : ""),
        "--seed",     std::to_string(run.seed),
        "--frames",   std::to_string(o.frames),
        "--data-dir", dataDir.string(),
        "--report",   report.string()};
    if (!o.skills.empty()) {
        args.push_back("--skills");
        args.push_back(o.skills);
    }
    return args;
}

fs::path FindGame(const fs::path& requested, std::string& error) {
    // A requested path that fails is an error; the search below never stands in for it.
    if (!requested.empty()) {
        if (IsProgram(requested))
            return requested;
        error = "--game " + requested.string() + " is not a program";
        return {};
    }
    std::error_code ec;
    // On Linux this link names the running binary, so the search does not depend on the current
    // folder.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (const fs::path& dir : {self.parent_path(), self.parent_path().parent_path()})
            if (IsProgram(dir / "emberwake"))
                return dir / "emberwake";
    error = "no emberwake program next to this tool; pass --game PATH";
    return {};
}

std::vector<RunResult> RunAll(const Options& o, const std::vector<PlannedRun>& runs, const fs::path& game,
                              const std::function<void(const RunResult&, size_t)>& done) {
    std::vector<RunResult> results(runs.size());
    std::map<pid_t, size_t> running;
    std::vector<fs::path> folders(runs.size());
    // `next` is the first run not yet started and `finished` counts those reported. Each run must
    // be reported exactly once, or the outer loop would end too early or never.
    size_t next = 0, finished = 0;
    auto report = [&](size_t i) {
        ++finished;
        if (done)
            done(results[i], finished);
    };
    while (finished < runs.size()) {
        // Fills the free slots; `jobs` must be at least 1 for anything to start. A run that fails
        // to start takes no slot, and the loop moves on to the next.
        while (next < runs.size() && static_cast<int>(running.size()) < o.jobs) {
            const size_t i = next++;
            RunResult& r = results[i];
            r.stage = runs[i].stage;
            r.hero = runs[i].hero;
            r.seed = runs[i].seed;
            folders[i] = MakeRunFolder(runs[i], r.error);
            const pid_t pid =
                r.error.empty()
                    ? Spawn(game, GameArgs(o, runs[i], folders[i] / "data", folders[i] / "report.json"),
                            folders[i] / "output.txt", r.error)
                    : -1;
            if (pid < 0) {
                if (!folders[i].empty())
                    r.folder = folders[i].string();
                report(i);
                continue;
            }
            running[pid] = i;
        }
        // Every start so far has failed or ended, so there is no child to wait for.
        if (running.empty())
            continue;
        int status = 0;
        // Waiting for any child frees a slot as soon as the quickest game ends.
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            // A signal broke off the wait and no game has ended, so wait again.
            if (errno == EINTR)
                continue;
            // No child left to wait for: whatever still counts as running is lost.
            for (auto [lost, i] : running) {
                results[i].error = "lost track of the game process";
                report(i);
            }
            running.clear();
            continue;
        }
        auto it = running.find(pid);
        if (it == running.end())
            continue;
        const size_t i = it->second;
        // The pid is free for the system to reuse once waited for, so its entry must go before
        // another game starts.
        running.erase(it);
        Finish(results[i], status, folders[i], o.keep);
        report(i);
    }
    return results;
}

}  // namespace balance
