#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/TypeName.h"
#include "ui/framework/UIBasePanel.h"

namespace Game {

// Panel classes by name: the stack holds names and the manager maps them back to classes. One
// registration line per class.
class PanelRegistry {
  public:
    using Factory = std::function<std::unique_ptr<UIBasePanel>()>;
    struct Entry {
        std::string name;
        std::type_index type;
        Factory factory;
        bool keepsAcrossScenes = false;
    };

    static PanelRegistry& Instance();

    template <class T>
    void Register() {
        Add(
            TypeName<T>(), std::type_index(typeid(T)),
            []() -> std::unique_ptr<UIBasePanel> { return std::make_unique<T>(); },
            PanelKeepsAcrossScenes<T>());
    }
    // Registering a name again replaces the earlier entry.
    void Add(std::string name, std::type_index type, Factory factory, bool keepsAcrossScenes = false);
    const Entry* FindByName(const std::string& name) const;
    const Entry* FindByType(std::type_index type) const;

  private:
    std::vector<Entry> entries_;
};

}  // namespace Game
