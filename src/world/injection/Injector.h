#pragma once

#include <type_traits>

#include "world/injection/Context.h"
#include "world/injection/Injectable.h"

namespace Injection {

// Fills the marked fields of an object from one context.
class Injector : public Injectable {
  public:
    explicit Injector(Context& context) : context_(&context) {}

    // Nothing for no object; throws InjectionError (logged) when a field's class is not installed.
    void Inject(Injectable* object);
    template <class T>
    void Inject(T* object) {
        if constexpr (std::is_base_of_v<Injectable, T>)
            Inject(static_cast<Injectable*>(object));
    }

    template <class T>
    T* Get() const {
        return context_->Get<T>();
    }
    Context& GetContext() const { return *context_; }
    void Dispose() {}

  private:
    Context* context_;
};

}  // namespace Injection
