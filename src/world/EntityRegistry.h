#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Game {

class EntityBase;

// Entity classes the data names (a skill's entity is its skill name + "Entity"), by name.
class EntityRegistry {
  public:
    using Factory = std::function<std::shared_ptr<EntityBase>(int guid)>;
    template <class T>
    static void Register(const std::string& name) {
        Factories()[name] = [](int guid) { return std::make_shared<T>(guid); };
    }
    // A new entity of the class registered under `name`, or none.
    static std::shared_ptr<EntityBase> Create(const std::string& name, int guid);
    static bool Has(const std::string& name) { return Factories().count(name) > 0; }

  private:
    static std::map<std::string, Factory>& Factories();
};

}  // namespace Game
