#pragma once

#include "world/Model.h"

namespace Game {

// A model that only knows whether it is alive; atlas users hold one to tell a stale callback apart.
class AtlasModel : public Model {
  public:
    using Model::Model;
    bool Disposed() const override { return disposed; }
    void SetDisposed(bool d) override { disposed = d; }
    void Init() override { disposed = false; }
    void Dispose() override { disposed = true; }

  private:
    bool disposed = false;
};

}  // namespace Game
