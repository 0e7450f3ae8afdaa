#pragma once

#include "core/Lifecycle.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Game {

class LoaderAssetMgr;

// The configuration tables. This first slice loads none: every lookup finds no row, so callers take
// their documented no-row paths until the table loader lands.
class TableManager : public Disposable, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;

    void InjectFields(Injection::Injector& injector) override;
    void Init() { initialised_ = true; }
    bool Initialised() const { return initialised_; }

    template <class T>
    const T* GetTableById(int /*id*/) const {
        return nullptr;
    }
    void Dispose() override { initialised_ = false; }

  private:
    LoaderAssetMgr* m_LoaderAssetMgr = nullptr;
    bool initialised_ = false;
};

}  // namespace Game
