/*
 * Turns the argument list into an Options value, or into one error message meant for the user.
 * ParseCommandLine walks the arguments once from left to right, pulls a flag's value through a
 * local helper and checks numbers with ParseNumber, which refuses partial matches. The walk ends
 * at the first error, and rules that tie two options together are checked after it, so flags may
 * come in either order. Options may be partly filled when an error is set, so callers look at the
 * error first.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <utility>
#include <vector>

namespace Game::App {
namespace {

// Succeeds only when the number uses up the whole text: "12" passes, while "12x", an empty string,
// a leading space or a value too large for T fail. With an unsigned T a minus sign fails too. A
// partial match such as "12x" still writes 12 to out, so out counts only after true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "30002:5,30005": ids with an optional level (1 to 99), at least one.
bool ParseSkills(const std::string& text, std::vector<std::pair<int, int>>& out) {
    constexpr int kMaxLevel = 99;
    // Pairs gather in a local list, so out stays untouched when a later item turns out to be bad.
    std::vector<std::pair<int, int>> list;
    size_t start = 0;
    // The <= matters: after a trailing comma start equals the size, and one more round sees an
    // empty item and refuses it. Empty text fails the same way. "30002:5,30005" gives (30002, 5)
    // and (30005, 1).
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t colon = item.find(':');
        int id = 0, level = 1;
        // Without a colon the position is npos, and substr then takes the whole item as the id.
        if (!ParseNumber(item.substr(0, colon), id) || id <= 0)
            return false;
        if (colon != std::string::npos &&
            (!ParseNumber(item.substr(colon + 1), level) || level < 1 || level > kMaxLevel))
            return false;
        list.emplace_back(id, level);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    out = std::move(list);
    return !out.empty();
}

}  // namespace

// Plain text that nothing ties to the parser below: an option added or changed there has to be
// changed here by hand as well.
std::string Usage() {
    return "usage: emberwake [options]\n"
           "  --headless            run without a window or audio device (virtual clock)\n"
           "  --frames N            stop after N logic frames (60 per second)\n"
           "  --seed S              fixed random seed\n"
           "  --data-dir DIR        where settings, saves and logs live\n"
           "  --content DIR         the game's data folder (default: next to the program)\n"
           "  --window WxH          windowed, at this size (default 1280x720)\n"
           "  --fullscreen          fullscreen on the desktop's resolution; with neither, the game\n"
           "                        starts as the settings last chose\n"
           "  --lang cn|tc|en       display language instead of the device's\n"
           "  --autoplay            a bot plays: presses start and walks through the game; in a battle\n"
           "                        it steers the hero away from the nearest monsters\n"
           "  --autoplay=fixed|random\n"
           "                        the same; at a level-up the bot takes upgrades first, then new\n"
           "                        weapons, then passives (fixed, the default), or any offer at random\n"
           "  --battle STAGE[:HERO] go straight into a battle of that stage (e.g. 101 or 101:2001)\n"
           "  --skills ID[:LV],...  in a --battle, start with exactly these skills (e.g. 30002:5,30005)\n"
           "  --screenshot FILE     save a PNG of the last frame when the run ends\n"
           "  --report FILE         with --autoplay and --battle: write what the battle came to as JSON\n"
           "                        (outcome, times, kills, level, coins, kills and damage by weapon)\n"
           "  --host-script FILE    advert outcomes, one a line: completed, skipped, no fill,\n"
           "                        not ready (and 'default: <outcome>'); the window then plays\n"
           "                        them too instead of showing its advert\n"
           "  --help                this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Steps i onto the value, so the loop's own increment moves on to the next flag. The value is
    // taken as it stands, even if it begins with dashes. Null means the flag was the last argument
    // and the error is already set.
    auto need = [&](size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            r.error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    // Stopping once an error is set keeps the first message from being overwritten by a later one.
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--autoplay" || a == "--autoplay=fixed") {
            o.autoplay = true;
            o.offerPolicy = OfferPolicy::Fixed;
        } else if (a == "--autoplay=random") {
            o.autoplay = true;
            o.offerPolicy = OfferPolicy::Random;
        } else if (a.starts_with("--autoplay=")) {
            // Reached only by values the exact matches above did not take, so this branch has to
            // stay after them.
            r.error = "--autoplay= is fixed or random, not '" + a.substr(a.find('=') + 1) + "'";
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option next to --help still ends as an error.
            o.help = true;
        } else if (a == "--frames") {
            // A negative number parses into the int and is refused by the range test. 0 is
            // accepted and means the same as leaving the flag out.
            if (auto* v = need(i, a); v && (!ParseNumber(*v, o.frames) || o.frames < 0))
                r.error = "--frames wants a whole number of frames, not '" + *v + "'";
        } else if (a == "--seed") {
            // The unsigned 32-bit type enforces the range by itself: -1 and 4294967296 both fail
            // to parse.
            uint32_t s = 0;
            if (auto* v = need(i, a)) {
                if (ParseNumber(*v, s))
                    o.seed = s;
                else
                    r.error = "--seed wants a number from 0 to 4294967295, not '" + *v + "'";
            }
        } else if (a == "--data-dir") {
            if (auto* v = need(i, a))
                o.dataDir = *v;
        } else if (a == "--content") {
            if (auto* v = need(i, a))
                o.contentDir = *v;
        } else if (a == "--battle") {
            if (auto* v = need(i, a)) {
                size_t colon = v->find(':');
                int stage = 0, hero = 0;
                // "101:2001" gives stage 101 and hero 2001, and "101" leaves hero at 0, the first
                // role. Writing "101:0" or "101:" is refused, so a hero that is named must have a
                // positive id.
                bool ok = ParseNumber(v->substr(0, colon), stage) && stage > 0;
                if (ok && colon != std::string::npos)
                    ok = ParseNumber(v->substr(colon + 1), hero) && hero > 0;
                if (ok) {
                    o.battleStage = stage;
                    o.battleHero = hero;
                } else {
                    r.error = "--battle wants STAGE or STAGE:HERO such as 101 or 101:2001, not '" + *v + "'";
                }
            }
        } else if (a == "--skills") {
            if (auto* v = need(i, a)) {
                if (!ParseSkills(*v, o.battleSkills))
                    r.error = "--skills wants ID[:LEVEL],... such as 30002:5,30005, not '" + *v + "'";
            }
        } else if (a == "--screenshot") {
            if (auto* v = need(i, a))
                o.screenshot = *v;
        } else if (a == "--report") {
            if (auto* v = need(i, a)) {
                if (v->empty())
                    r.error = "--report wants a file name";
                else
                    o.report = *v;
            }
        } else if (a == "--host-script") {
            if (auto* v = need(i, a))
                o.hostScript = *v;
        } else if (a == "--lang") {
            if (auto* v = need(i, a)) {
                if (*v == "cn" || *v == "tc" || *v == "en")
                    o.lang = *v;
                else
                    r.error = "--lang is one of cn, tc, en, not '" + *v + "'";
            }
        } else if (a == "--window") {
            if (auto* v = need(i, a)) {
                size_t x = v->find('x');
                int w = 0, h = 0;
                // The missing 'x' is tested first, because the two substr calls rely on its
                // position. "1280x720" splits at 4 into 1280 and 720. Sizes from 160x120 up to
                // 16384 each way pass.
                if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) ||
                    !ParseNumber(v->substr(x + 1), h) || w < 160 || h < 120 || w > 16384 || h > 16384)
                    r.error = "--window wants WIDTHxHEIGHT such as 1280x720, not '" + *v + "'";
                else {
                    o.width = w;
                    o.height = h;
                    // The optional tests true once it holds a value, whichever one, so this fills
                    // it only while unset. An earlier --fullscreen is kept, and a later one
                    // overwrites the false: both orders end in fullscreen.
                    if (!o.fullscreen)
                        o.fullscreen = false;  // a size asks for a window, unless --fullscreen said otherwise
                }
            }
        } else {
            r.error = "unknown option '" + a + "'";
        }
    }
    // Checked after the loop so that --skills may stand before --battle. Stage 0 can only mean
    // that no battle was asked for, since the parser refuses it as a value.
    if (r.error.empty() && !o.battleSkills.empty() && o.battleStage == 0)
        r.error = "--skills only applies to a --battle";
    if (r.error.empty() && !o.report.empty() && (o.battleStage == 0 || !o.autoplay))
        r.error = "--report only applies to an --autoplay --battle";
    return r;
}

}  // namespace Game::App
