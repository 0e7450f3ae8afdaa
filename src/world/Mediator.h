#pragma once

#include "engine/core/Object.h"
#include "world/injection/Injectable.h"

namespace Game {

class PoolMgr;

// C++ cannot give a class and a class template one name: the untyped base is MediatorBase.
class MediatorBase : public Injection::Injectable {
  public:
    ~MediatorBase() override = default;
    virtual void Unmediate() {}
};

// Pairs a logic object with its scene view. The view belongs to its scene; the handle notices when it
// is gone.
template <class TView>
class Mediator : public MediatorBase {
  public:
    void Unmediate() override { Hide(); }
    virtual TView* View() const { return m_View.Get(); }
    virtual void Mediate(TView* view) {
        m_View = view;
        if (TView* v = m_View.Get())
            v->Init();
    }
    virtual void Show() {}
    virtual void Hide() {}

  protected:
    engine::Ref<TView> m_View;
    PoolMgr* m_PoolMgr = nullptr;
};

}  // namespace Game
