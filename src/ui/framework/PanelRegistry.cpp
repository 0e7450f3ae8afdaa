/*
 * Keeps one list of panel classes, filled by Add and searched from front to back by name or by
 * type. Names are unique in it; types need not be, and FindByType returns the first match.
 */
#include "ui/framework/PanelRegistry.h"

#include "ui/framework/UIBasePanel.h"

namespace Game {

PanelRegistry& PanelRegistry::Instance() {
    static PanelRegistry registry;
    return registry;
}

void PanelRegistry::Add(std::string name, std::type_index type, Factory factory, bool keepsAcrossScenes) {
    for (Entry& e : entries_)
        if (e.name == name) {
            e.type = type;
            e.factory = std::move(factory);
            e.keepsAcrossScenes = keepsAcrossScenes;
            return;
        }
    entries_.push_back(Entry{std::move(name), type, std::move(factory), keepsAcrossScenes});
}

// The result points into entries_, so do not keep it across a later Add, which may move the
// entries. It is null for an unknown name.
const PanelRegistry::Entry* PanelRegistry::FindByName(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.name == name)
            return &e;
    return nullptr;
}

const PanelRegistry::Entry* PanelRegistry::FindByType(std::type_index type) const {
    for (const Entry& e : entries_)
        if (e.type == type)
            return &e;
    return nullptr;
}

}  // namespace Game
