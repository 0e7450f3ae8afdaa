#pragma once

namespace Injection {
class Context;
}

namespace Game {

// The arguments of one opening. The manager stamps its injection context in when the caller did not.
class PanelParamBase {
  public:
    virtual ~PanelParamBase() = default;

    Injection::Context* Context() const { return m_Context; }
    void SetContext(Injection::Context* context) { m_Context = context; }

  private:
    Injection::Context* m_Context = nullptr;
};

}  // namespace Game
