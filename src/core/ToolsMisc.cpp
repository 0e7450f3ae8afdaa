/*
 * Converts paths between absolute and root-relative form by plain text work, without touching the
 * disk, and forwards trace lines and single callbacks to the engine log and the guarded invoker.
 * Both path conversions first bring path and root to forward slashes and cut the root's trailing
 * slashes, so either spelling of a root matches.
 */
#include <string>

#include "core/Notify.h"
#include "core/Tools.h"
#include "engine/log/Log.h"

namespace Game {

std::string Tools::FormatPath(std::string_view path) {
    std::string result(path);
    for (char& c : result) {
        if (c == '\\') {
            c = '/';
        }
    }
    return result;
}

namespace {
std::string WithoutTrailingSlash(std::string path) {
    // The size check keeps the root "/" from shrinking to an empty text.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}
}  // namespace

std::string Tools::AbsoluteToRelativePath(std::string_view absolutePath, std::string_view root) {
    const std::string path = FormatPath(absolutePath);
    const std::string base = WithoutTrailingSlash(FormatPath(root));
    if (base.empty() || path.compare(0, base.size(), base) != 0) {
        return path;
    }
    if (path.size() == base.size()) {
        return "";
    }
    // "/data/x" is not under "/data/xy".
    if (path[base.size()] != '/' && base.back() != '/') {
        return path;
    }
    // Also skips the separator, unless the base is "/" and already contains it: "/data/x/a.txt"
    // under "/data/x" gives "a.txt".
    return path.substr(base.back() == '/' ? base.size() : base.size() + 1);
}

std::string Tools::RelativeToAbsolutePath(std::string_view relativePath, std::string_view root) {
    std::string rel = FormatPath(relativePath);
    // Leading slashes go first so that the join below puts exactly one between root and path.
    while (!rel.empty() && rel.front() == '/') {
        rel.erase(0, 1);
    }
    std::string base = WithoutTrailingSlash(FormatPath(root));
    if (base.empty()) {
        return rel;
    }
    if (rel.empty()) {
        return base;
    }
    return base.back() == '/' ? base + rel : base + "/" + rel;
}

void Tools::Log(std::string_view text, GlobalEnum::DebugColor /*color*/) {
    engine::Log::Trace(text);
}

void Tools::Notify(const Core::Delegate& action) {
    if (action) {
        Core::InvokeGuarded(action);
    }
}

}  // namespace Game
