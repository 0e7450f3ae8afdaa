#pragma once

#include <optional>

#include "core/Lifecycle.h"
#include "progression/UserInfo.h"
#include "tables/rows/GameInitTable.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Game {

namespace Core {
class Timer;
}
class SaveMgr;

// The player's profile in play. This slice keeps the record it is given; currencies, power recovery
// and the daily reset come with the profile rules.
class UserModel : public Disposable, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;

    void InjectFields(Injection::Injector& injector) override;
    void Init(const UserInfo& userInfo, const GameInitTable* initTable);
    const UserInfo& Info() const { return userInfo_; }
    bool Initialised() const { return initialised_; }
    void Dispose() override;

  private:
    SaveMgr* saveMgr = nullptr;
    Core::Timer* timer = nullptr;
    UserInfo userInfo_;
    std::optional<GameInitTable> initTable_;
    bool initialised_ = false;
};

}  // namespace Game
