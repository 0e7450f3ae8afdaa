/*
 * Keeps component types in a vector in registration order, with a map from name to vector position
 * beside it. Entries are replaced in place and not removed, so a stored position stays valid.
 */
#include "engine/templates/ComponentRegistry.h"

#include "engine/log/Log.h"

namespace engine {

void ComponentRegistry::Register(std::string name, Factory factory, Reader reader) {
    if (name.empty() || !factory) {
        Log::Error("ComponentRegistry: a component type needs a name and a factory ('" + name + "')");
        return;
    }
    if (auto it = index_.find(name); it != index_.end()) {
        Entry& e = entries_[it->second];
        e.factory = std::move(factory);
        e.reader = std::move(reader);
        return;
    }
    // The index entry goes in first: it needs the name before the move and the size before the
    // push.
    index_.emplace(name, entries_.size());
    entries_.push_back({std::move(name), std::move(factory), std::move(reader)});
}

// The pointer holds until a Register adds an entry, which can move the vector's storage.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const Entry* e = Find(name);
    if (!e)
        return nullptr;
    std::unique_ptr<Component> c = e->factory();
    if (c)
        c->SetTypeName(e->name);
    return c;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (auto& e : entries_)
        out.push_back(e.name);
    return out;
}

}  // namespace engine
