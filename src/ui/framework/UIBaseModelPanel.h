#pragma once

#include "ui/framework/CenterScaleOpenPanel.h"

namespace Game {

class EntityMgr;
class PlayerModel;
class PlayStage;
class UserModel;

// A scaling panel that reads the profile and the battle's objects.
class UIBaseModelPanel : public CenterScaleOpenPanel {
  public:
    void InjectFields(Injection::Injector& injector) override;

  protected:
    PlayerModel* playerModel = nullptr;
    EntityMgr* entityMgr = nullptr;
    PlayStage* playStage = nullptr;
    UserModel* userModel = nullptr;
};

}  // namespace Game
