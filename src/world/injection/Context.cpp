/*
 * Keeps installed objects by run-time class, with a separate list of first-install order that
 * ApplyInstall walks to inject them. Lookups that must succeed end in Fail, which logs and throws.
 */
#include "world/injection/Context.h"

#include <algorithm>

#include "core/TypeName.h"
#include "engine/log/Log.h"
#include "world/injection/Injector.h"

namespace Injection {

void Context::Fail(const std::string& message) {
    engine::Log::Error("injection: " + message);
    throw InjectionError(message);
}

void Context::Put(const Entry& e) {
    // Replacing an object of a known class keeps its first place in the order.
    if (map_.find(e.type) == map_.end())
        order_.push_back(e.type);
    map_[e.type] = e;
}

void* Context::GetRaw(std::type_index type) const {
    auto it = map_.find(type);
    if (it == map_.end())
        Fail("nothing installed for " + Game::TypeName(type));
    return it->second.object;
}

void Context::ApplyInstall() {
    auto* injector = TryGet<Injector>();
    if (!injector)
        Fail("ApplyInstall needs an installed Injector");
    // Injection may install more objects; walk a copy of the order.
    auto order = order_;
    for (auto& type : order) {
        // Uninstall erases only the map entry, so a listed class may have no object any more.
        auto it = map_.find(type);
        if (it != map_.end() && it->second.injectable)
            injector->Inject(it->second.injectable);
    }
}

void Context::Dispose() {
    map_.clear();
    order_.clear();
    declared_.clear();
}

}  // namespace Injection
