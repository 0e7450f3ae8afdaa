#pragma once

#include <string>
#include <vector>

#include "core/GlobalEnum.h"
#include "core/Multicast.h"
#include "core/events/FEvent.h"
#include "engine/core/Math.h"

namespace Game::Core {
class State;
}

namespace Game {

class UIBasePanel;
class DecorationView;
class GuideData;
class Model;

// The game's events. They live for the whole process and outlive every world, so whoever subscribes
// keeps the handle and releases it (or lets it go out of scope) when it is disposed.
class EventManager {
  public:
    static inline constinit FEvent<const std::vector<int>&> AddRewardHeroEvent;  // hero ids
    static inline constinit FEvent<int> KillMonsterEvent;
    static inline constinit FEvent<> GlobalInitFinish;
    // Called directly by whoever shows a tip; the tip panel helper adds itself and removes itself.
    static inline constinit Core::BasicMulticast<const std::string&> TipEvent;
    static inline constinit FEvent<> GameExitEvent;
    static inline constinit FEvent<> GameResumeEvent;
    static inline constinit FEvent<bool, bool> GameIgnoreAllEvent;            // ignore, wait
    static inline constinit FEvent<UIBasePanel*, bool> PanelWillChangeEvent;  // panel, opening
    static inline constinit FEvent<UIBasePanel*, bool> PanelChangedEvent;     // panel, opened
    static inline constinit FEvent<int, int> SceneLoadingEvent;               // scene index, percentage
    // Opens a panel by its class name, for code below the screens (the stage opens the battle HUD).
    static inline constinit FEvent<const std::string&> OpenPanelEvent;
    static inline constinit FEvent<Core::State*> GameStateChangedEvent;
    static inline constinit FEvent<GlobalEnum::PlayerMoveDirect> PlayerMoveDirectUpdateMapEvent;
    static inline constinit FEvent<int, int> PlayerUpdateMapIdEvent;  // the hero's map cell
    static inline constinit FEvent<bool> GameOverEvent;               // victory
    static inline constinit FEvent<> GameRelifeEvent;
    // The stage asks the battle screens for the result panel (victory after its delay, defeat at once).
    static inline constinit FEvent<bool> GameResultShowEvent;  // victory
    // Leave the battle: the application answers by unloading the world and restarting at home.
    static inline constinit FEvent<> GameLeaveEvent;
    static inline constinit FEvent<bool> GamePauseStateEvent;
    static inline constinit FEvent<float, float> GameInputCoordinateEvent;
    static inline constinit FEvent<> GameInputEndEvent;
    static inline constinit FEvent<float> GameInputJoystickAngleEvent;
    static inline constinit FEvent<bool> GameRefreshMonstersEvent;
    static inline constinit FEvent<int> GameRefreshMonstersGroupIndexEvent;
    static inline constinit FEvent<int, engine::Vec3> MonsterHurtTexChangeEvent;  // damage, position
    static inline constinit FEvent<> SkillRefreshEvent;
    static inline constinit FEvent<> GameCollectExpEvent;
    static inline constinit FEvent<bool> GameFreezeEvent;
    static inline constinit FEvent<Model*> ModelCreateEvent;
    static inline constinit FEvent<int> UserCoinChangedEvent;
    static inline constinit FEvent<int> UserFragmentChangedEvent;
    static inline constinit FEvent<int> UserPowerChangedEvent;
    static inline constinit FEvent<int> UserAdTicketChangedEvent;
    static inline constinit FEvent<int> UserDiamondChangedEvent;
    static inline constinit FEvent<int> GameStageTimeChangedEvent;  // remaining seconds
    // Drop type, value, resource id, resource type.
    static inline constinit FEvent<GlobalEnum::DropType, int, const std::string&, int> MonsterDropEvent;
    static inline constinit FEvent<> LuckDropEvent;
    static inline constinit FEvent<> LevelUpSelectedEvent;
    static inline constinit FEvent<int, int, int> PlayerExpChangedEvent;  // old, new, needed for the level
    static inline constinit FEvent<int> PlayerLvChangedEvent;
    static inline constinit FEvent<int> PlayerCoinChangedEvent;
    static inline constinit FEvent<int> PlayerLuckChangedEvent;
    static inline constinit FEvent<DecorationView*, const std::string&> ExcuteLuckEvent;
    static inline constinit FEvent<int> PlayerKillMonsterCountChangedEvent;
    static inline constinit FEvent<int> SkillLevelUpEvent;  // skill id
    static inline constinit FEvent<> TestAllSkillLevelUpEvent;
    static inline constinit FEvent<> LanguageChangeEvent;
    static inline constinit FEvent<GuideData*> OpenGuideEvent;
    static inline constinit FEvent<> CloseGuideEvent;
    static inline constinit FEvent<> OnGuideExcuseEvent;
};

// The per-model-type events. (A class template cannot share the name of the class above.)
template <class T>
class EventManagerOf {
  public:
    static inline constinit FEvent<T*> ModelCreateEvent;
    static inline constinit FEvent<const std::vector<T*>&> ModelGroupCreateEvent;
};

}  // namespace Game
