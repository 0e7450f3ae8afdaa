#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/templates/TemplateCache.h"
#include "engine/templates/TemplateContext.h"

namespace engine {

// Maps the "type" of a component in a scene or prefab document to a factory and a property reader.
// Owned by the engine: Engine::Get().Registry(). One registration line per class:
//
//     registry.Register<StartPanelBehaviour>("StartPanelBehaviour",
//         [](StartPanelBehaviour& c, const nlohmann::json& p, TemplateContext& ctx) {
//             c.m_StartBtn = ctx.FindComponent<UIButton>(p.value("startBtn", ""));
//             c.delay = p.value("delay", 0.5f);
//         });
//
// `props` is the component's whole JSON object (its "type" and "enabled" keys included).
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Reader = std::function<void(Component&, const nlohmann::json& props, TemplateContext&)>;
    struct Entry {
        std::string name;
        Factory factory;
        Reader reader;  // may be empty: the component has no properties
    };

    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Registering a name again replaces the earlier entry.
    void Register(std::string name, Factory factory, Reader reader = {});

    // T must be default-constructible; the created components get TypeName() == name.
    template <class T>
    void Register(std::string name,
                  std::function<void(T&, const nlohmann::json&, TemplateContext&)> reader = {}) {
        static_assert(std::is_base_of_v<Component, T>, "T must derive from engine::Component");
        static_assert(std::is_default_constructible_v<T>, "T needs a default constructor");
        Reader erased;
        if (reader)
            erased = [r = std::move(reader)](Component& c, const nlohmann::json& props,
                                             TemplateContext& ctx) { r(static_cast<T&>(c), props, ctx); };
        Register(
            std::move(name),
            [] {
                auto made = std::make_unique<T>();
                TellMadeAs(*made);
                return std::unique_ptr<Component>(std::move(made));
            },
            std::move(erased));
    }

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const Entry* Find(std::string_view name) const;
    // A new component of that type with its TypeName set; null if the name is unknown (not logged).
    std::unique_ptr<Component> Create(std::string_view name) const;
    // Registered names in registration order.
    std::vector<std::string> Names() const;

    // Parsed prefab documents, kept for the engine's life (Instantiate fills it).
    TemplateCache& Templates() { return templates_; }

  private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;
    TemplateCache templates_;
};

}  // namespace engine
