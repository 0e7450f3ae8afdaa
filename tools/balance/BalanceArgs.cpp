/*
 * Turns the command line into a ParseResult that holds options or one error text. ParseArgs walks
 * the arguments from left to right, hands the values to small checkers that accept a text as a
 * whole or not at all, and stops at the first error. Options read before that error are already
 * set, so a caller has to look at error first. Nothing is printed here; even the help text is
 * returned as a string.
 */
#include "balance/BalanceArgs.h"

#include <algorithm>
#include <charconv>
#include <thread>

namespace balance {
namespace {

// More runs than this at once is a typing mistake, not a machine.
constexpr int kMaxJobs = 256;
// Far more than the longest stage: 15 minutes of battle and the bot's pauses.
constexpr int kMaxFrames = 60 * 60 * 60;
// A list that expands past this is a mistyped range.
constexpr size_t kMaxListLength = 10000;

// The number must fill the whole text: "12x", " 12" and "+12" fail, as does a value too large for
// long long. A minus sign is accepted, so callers check the range. out may have changed even when
// the result is false.
bool ParseWhole(std::string_view text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// The game's own form: ID[:LEVEL],... with positive ids and levels 1 to 99.
bool ValidSkills(const std::string& text) {
    std::vector<long long> parts;
    size_t start = 0;
    // Each pass checks one item. In "30002:5,30005" the second has no colon and keeps level 1. An
    // empty text or a trailing comma leaves an empty item, which is rejected.
    while (true) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t colon = item.find(':');
        long long id = 0, level = 1;
        if (!ParseWhole(item.substr(0, colon), id) || id <= 0)
            return false;
        if (colon != std::string::npos &&
            (!ParseWhole(item.substr(colon + 1), level) || level < 1 || level > 99))
            return false;
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

}  // namespace

// "3,7-9" becomes 3, 7, 8, 9, with order and repeats kept, and out changes only on success. A dash
// separates the ends of a range, so "-5" has an empty lower end and fails.
bool ParseIntList(const std::string& text, long long min, long long max, std::vector<long long>& out) {
    std::vector<long long> list;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string_view item(text.data() + start,
                              (comma == std::string::npos ? text.size() : comma) - start);
        size_t dash = item.find('-');
        long long lo = 0, hi = 0;
        if (dash == std::string_view::npos) {
            if (!ParseWhole(item, lo))
                return false;
            hi = lo;
        } else if (!ParseWhole(item.substr(0, dash), lo) || !ParseWhole(item.substr(dash + 1), hi) ||
                   hi < lo) {
            return false;
        }
        // A range holds hi - lo + 1 values, hence >=: in an empty list 1-10000 gives 9999 and
        // passes, while 1-10001 gives 10000 and fails. Testing before the loop keeps a huge range
        // from filling memory first.
        if (lo < min || hi > max || static_cast<size_t>(hi - lo) >= kMaxListLength - list.size())
            return false;
        for (long long v = lo; v <= hi; ++v)
            list.push_back(v);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    out = std::move(list);
    return true;
}

// The limits and defaults in this text are typed by hand, so a change to one in the code has to be
// repeated here.
std::string Usage() {
    return "usage: balance --stages LIST [options]\n"
           "  runs the game headless with its autoplay bot for every stage x hero x seed and prints a\n"
           "  table per stage and hero; LIST is numbers and ranges such as 101,102 or 1-10\n"
           "  --stages LIST     the stages to play (required)\n"
           "  --heroes LIST     hero role ids (default: the game's first role)\n"
           "  --seeds LIST      random seeds, one run each (default 1)\n"
           "  --jobs N          runs at once (default: the machine's cores, at most 4)\n"
           "  --frames N        logic frames per run, 60 a second (default 30000)\n"
           "  --game PATH       the emberwake binary (default: the one built next to this tool)\n"
           "  --skills ID[:LV],...  start every hero with exactly these skills\n"
           "  --policy fixed|random  how the bot picks level-up offers (default fixed)\n"
           "  --csv             one CSV line per run instead of the table\n"
           "  --keep            keep every run's folder (failed runs' folders are always kept)\n"
           "  --help            this text\n";
}

ParseResult ParseArgs(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // hardware_concurrency may return 0 when the number is unknown, which becomes 1 here; 16 cores
    // give 4.
    o.jobs = std::max(1, std::min(4, static_cast<int>(std::thread::hardware_concurrency())));
    bool haveStages = false;
    // Moves i on to the value, so that the loop's own step then goes past it. The next argument is
    // taken whatever it looks like: in "--stages --csv" the text "--csv" becomes the list and is
    // refused as one.
    auto need = [&](size_t& i) -> const std::string* {
        if (i + 1 >= args.size()) {
            r.error = args[i] + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    // The target is generic because the lists may have different element types. Values are
    // converted in assign, so min and max must fit the element type. A repeated flag replaces its
    // earlier list.
    auto list = [&](const std::string& flag, const std::string& text, long long min, long long max,
                    auto& out) {
        std::vector<long long> values;
        if (!ParseIntList(text, min, max, values)) {
            r.error = flag + " wants numbers or ranges such as 101,102 or 1-10, not '" + text + "'";
            return false;
        }
        out.assign(values.begin(), values.end());
        return true;
    };
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--csv") {
            o.csv = true;
        } else if (a == "--keep") {
            o.keep = true;
        } else if (a == "--stages") {
            // Only a list that parsed counts as given, because haveStages takes the result of
            // list.
            if ((v = need(i)))
                haveStages = list(a, *v, 1, 1'000'000'000, o.stages);
        } else if (a == "--heroes") {
            if ((v = need(i)))
                list(a, *v, 1, 1'000'000'000, o.heroes);
        } else if (a == "--seeds") {
            // Unlike the ids, a seed may be 0, and the upper limit is the largest unsigned 32-bit
            // number.
            if ((v = need(i)))
                list(a, *v, 0, 4'294'967'295LL, o.seeds);
        } else if (a == "--jobs" || a == "--frames") {
            // Both flags share this path and differ only in limit and target. The limits, 256 and
            // 216000, fit an int, so the cast below loses nothing.
            if ((v = need(i))) {
                long long n = 0;
                const long long max = a == "--jobs" ? kMaxJobs : kMaxFrames;
                if (!ParseWhole(*v, n) || n < 1 || n > max)
                    r.error =
                        a + " wants a whole number from 1 to " + std::to_string(max) + ", not '" + *v + "'";
                else
                    (a == "--jobs" ? o.jobs : o.frames) = static_cast<int>(n);
            }
        } else if (a == "--game") {
            if ((v = need(i)))
                o.game = *v;
        } else if (a == "--skills") {
            if ((v = need(i))) {
                if (ValidSkills(*v))
                    o.skills = *v;
                else
                    r.error = "--skills wants ID[:LEVEL],... such as 30002:5,30005, not '" + *v + "'";
            }
        } else if (a == "--policy") {
            if ((v = need(i))) {
                if (*v == "fixed" || *v == "random")
                    o.policy = *v;
                else
                    r.error = "--policy is fixed or random, not '" + *v + "'";
            }
        } else {
            // Plain words end up here too, since every argument has to be a flag or the value of
            // one.
            r.error = "unknown option '" + a + "'";
        }
    }
    // An earlier error is kept, and --help works without --stages. Parsing goes on after --help,
    // so a bad option behind it is still reported.
    if (r.error.empty() && !o.help && !haveStages)
        r.error = "--stages is required";
    return r;
}

}  // namespace balance
