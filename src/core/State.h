#pragma once

#include <string>

#include "core/Lifecycle.h"
#include "world/injection/Injectable.h"

namespace Game::Core {

// A state of a state machine; the machine creates it once and injects it on every switch.
class State : public Disposable, public Injection::Injectable {
  public:
    virtual void Entry() = 0;
    virtual void Exit() = 0;
    void Dispose() override {}
    // The class name, for logs.
    virtual std::string Name() const;
};

}  // namespace Game::Core
