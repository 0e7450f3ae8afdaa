#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "world/injection/Injectable.h"

namespace Injection {

namespace Detail {
// One object per class, complete or only declared: its address is a key that needs no typeid. Never
// written; not const, so that no linker folds two of them into one.
template <class T>
inline char classKey = 0;
}  // namespace Detail

// A field named a class the context does not hold. It aborts the operation that injected.
class InjectionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Objects by their exact run-time class; the context does not own them.
class Context : public Injectable {
  public:
    template <class T>
    void Install(T* object) {
        if (!object) {
            Fail("an empty object cannot be installed");
            return;
        }
        Entry e;
        if constexpr (std::is_polymorphic_v<T>) {
            e.type = std::type_index(typeid(*object));
            e.object = dynamic_cast<void*>(object);
        } else {
            e.type = std::type_index(typeid(T));
            e.object = object;
        }
        if constexpr (std::is_base_of_v<Injectable, T>)
            e.injectable = object;
        Put(e);
        // Installed as its exact class: TryGetDeclared can find it by that class's key.
        if (e.type == std::type_index(typeid(T)))
            declared_.insert_or_assign(&Detail::classKey<T>, e.type);
    }
    template <class... T>
    void InstallAll(T*... objects) {
        (Install(objects), ...);
    }

    // Injects every installed object with the installed Injector.
    void ApplyInstall();

    // The object stored under exactly T; a missing class is logged and throws InjectionError.
    template <class T>
    T* Get() const {
        return static_cast<T*>(GetRaw(std::type_index(typeid(T))));
    }
    template <class T>
    T* TryGet() const {
        auto it = map_.find(std::type_index(typeid(T)));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second.object);
    }
    // As TryGet, for a class the caller only declares (a lower layer holding an upper one's manager).
    // It finds objects that were installed through a pointer to their exact class, as the world's are.
    template <class T>
    T* TryGetDeclared() const {
        auto key = declared_.find(&Detail::classKey<T>);
        if (key == declared_.end())
            return nullptr;
        auto it = map_.find(key->second);
        return it == map_.end() ? nullptr : static_cast<T*>(it->second.object);
    }
    template <class T>
    bool Has() const {
        return map_.count(std::type_index(typeid(T))) > 0;
    }
    // Forgets an object if it is the one stored under its class.
    template <class T>
    void Uninstall(T* object) {
        auto it = map_.find(std::type_index(typeid(*object)));
        if (it != map_.end() && it->second.object == dynamic_cast<void*>(object))
            map_.erase(it);
    }

    void Dispose();
    size_t Count() const { return map_.size(); }

  private:
    struct Entry {
        std::type_index type = typeid(void);
        void* object = nullptr;
        Injectable* injectable = nullptr;
    };
    void Put(const Entry& e);
    void* GetRaw(std::type_index type) const;
    [[noreturn]] static void Fail(const std::string& message);

    std::unordered_map<std::type_index, Entry> map_;
    std::vector<std::type_index> order_;  // install order, for ApplyInstall
    std::unordered_map<const void*, std::type_index> declared_;
};

}  // namespace Injection
