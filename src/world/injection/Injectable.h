#pragma once

namespace Injection {

class Injector;

// A class with injected fields overrides InjectFields: it calls its base's first, then assigns each field
// with `injector.Get<T>()` by the field's exact type.
class Injectable {
  public:
    virtual ~Injectable() = default;
    virtual void InjectFields(Injector& /*injector*/) {}
};

}  // namespace Injection
