#pragma once

#include <array>
#include <string_view>

#include "core/EnumUtils.h"

namespace Game {

enum class AdaptType { Vertical = 0, Horizontal = 1 };

// Build-time constants of the game; balance values live in the tables, not here.
struct GameConfig {
    // The four scenes by build index.
    enum class SceneName { Start = 0, Loading = 1, Main = 2, ReStart = 3 };

    static constexpr int HTTPERROR = 400;
    static constexpr int HTTPRIGHT = 200;
    static constexpr int GameInitId = 101;
    static constexpr int SceneLevelKey = 1000;
    static constexpr int FirstRechargeGiftId = 204;
    static constexpr int AutoBattleId = 101;
    static constexpr int GameMaxMonster = 300;
    static constexpr bool IsAd = true;
    static constexpr int PreloadGroupCount = 3;
    static constexpr int PreloadCurTurnReleaseCount = 0;
    static constexpr int PlayActiveSkillMax = 6;
    static constexpr int PlayPassiveSkillMax = 6;

    static constexpr std::string_view UserInfo = "UserInfo";
    // The profile: seconds per power point when a stored profile has none, the highest LanguageType
    // value, the first map after the tutorial, and the offline time taken as "never stored" (a missing
    // logout time reads as 0, so the elapsed time is the whole unix time).
    static constexpr int DefaultPowerRecovery = 300;
    static constexpr int LastLanguageType = 3;
    static constexpr int GuideFinishMapId = 101;
    static constexpr long long OfflineTimeGuard = 1658491096;
    static constexpr std::string_view DropViewKey = "DropView";
    static constexpr std::string_view NumberViewKey = "NumberView";
    static constexpr std::string_view BloodParticleViewKey = "BloodView";
    static constexpr std::string_view SkillViewSuffix = "View";
    static constexpr std::string_view SkillEntitySuffix = "Entity";
    static constexpr std::string_view ScreenRangeKey = "ScreenRange";

    static constexpr float StandardSize = 5.4f;
    static constexpr int StandardH = 1080;
    static constexpr int StandardW = 1920;
    static constexpr int PIXCELSPERUNIT = 100;

    // Seconds.
    static constexpr int DecorationRefreshTime = 60;
    static constexpr int MonsterDisappearTime = 90;
    static constexpr int PlayerRecoverLifeTime = 15;

    static constexpr int LuckBase = 100;

    // Music.
    static constexpr int PreBattleBGM = 600001;
    static constexpr int BattleBGM = 600002;
    // Interface sounds.
    static constexpr int SelectRoleSoundEffect = 610001;
    static constexpr int ButtonSoundEffect = 610002;
    static constexpr int TalentUpSoundEffect = 610003;
    static constexpr int TalentUpFailSoundEffect = 610004;
    static constexpr int ButtonCloseOrBackSoundEffect = 610005;
    static constexpr int ResetTalentSoundEffect = 610006;
    // Battle sounds (620008 is not used).
    static constexpr int SkillSoundEffect = 620001;
    static constexpr int MonsterDieSoundEffect = 620002;
    static constexpr int PickExpSoundEffect = 620003;
    static constexpr int PickCoinSoundEffect = 620004;
    static constexpr int PickHpSoundEffect = 620005;
    static constexpr int PickDropSoundEffect = 620006;
    static constexpr int GameOverSoundEffect = 620007;
    static constexpr int FreezeSoundEffect = 620009;
    static constexpr int PlayerLevelUpSoundEffect = 620010;
    static constexpr int FireSoundEffect = 620011;
    static constexpr int FireBombSoundEffect = 620012;
    static constexpr int TreasureBoxOpenSoundEffect = 620015;
    static constexpr int VictorySoundEffect = 620016;

    // Settings the game changes while it runs.
    static inline bool TalentIsFirstShow = true;
    static inline int GameGuideMapId = 100;
    static inline AdaptType ScreenAdaptType = AdaptType::Horizontal;
};

template <>
struct EnumTable<AdaptType> {
    static constexpr std::array<EnumEntry<AdaptType>, 2> entries{
        {{AdaptType::Vertical, "Vertical"}, {AdaptType::Horizontal, "Horizontal"}}};
};

template <>
struct EnumTable<GameConfig::SceneName> {
    static constexpr std::array<EnumEntry<GameConfig::SceneName>, 4> entries{
        {{GameConfig::SceneName::Start, "Start"},
         {GameConfig::SceneName::Loading, "Loading"},
         {GameConfig::SceneName::Main, "Main"},
         {GameConfig::SceneName::ReStart, "ReStart"}}};
};

}  // namespace Game
