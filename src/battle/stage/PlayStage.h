#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/player/PlayerModel.h"
#include "core/GlobalEnum.h"
#include "core/Lifecycle.h"
#include "core/events/IRelease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "world/IEntity.h"
#include "world/injection/Injectable.h"
#include "world/injection/WorldFlags.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Injection {
class Context;
class Injector;
}  // namespace Injection

namespace Game {

namespace Core {
class Timer;
}
class GameWorld;
class TableManager;
class SceneMapMgr;
class ModelMgr;
class EntityMgr;
class Model;
class PlayerModel;
class DecorationBlocks;
class PlayerEntity;
class MonsterModel;
class MonsterModelInitProp;
struct MonsterTableTable;
struct SpecialMonsterTable;
struct MonsterRefreshTable;

// A refresh group whose generation waits for a freeze to end.
struct GenerateMonsterData {
    int GroupId = 0;
};

// One battle: the hero, the wave timeline over the four screen edges and the formations, the monster
// cap, the countdown, pause and resume of every battle object, and the end of the battle.
class PlayStage : public Disposable, public IBattleStage, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;

    PlayStage();
    ~PlayStage() override;

    void InjectFields(Injection::Injector& injector) override;
    // Begins a battle of the current stage with the hero of that role row. Refused (logged) when a
    // table a battle needs did not load.
    void Start(int roleId);
    // The names of the tables a battle needs that are not loaded, comma-separated; empty when a battle
    // can start.
    static std::string MissingBattleTables(const TableManager& tables);
    // Play-testing: the next hero starts with these skills instead of its own weapon.
    void SetStartSkills(std::vector<PlayerModel::StartSkill> list) { startSkills_ = std::move(list); }
    void Dispose() override;

    bool IsPause() const { return pause; }
    bool GameOver() const { return gameover; }
    bool RefreshMonster() const { return refreshMonster; }
    bool DisPose() const { return disPose; }
    int GameRemainTime() const { return gameRemainTime; }
    void SetGameRemainTime(int value);
    GlobalEnum::MapType GetMapType() const { return mapType; }
    // Seconds of battle since Start, pauses left out (level-up choices, the end of the battle).
    double BattleTime() const;
    // The battle time at which the first boss was placed on the field; negative while none was.
    double FirstBossTime() const { return firstBossTime_; }

    PlayerModel* CurPlayerModel() const { return curPlayerModel; }
    PlayerEntity* CurPlayerEntity() const { return curPlayerEntity; }
    engine::SceneObject* EntityRoot() const;
    engine::SceneObject* EffectRoot() const;
    // Models created for the current groups that are not in the scene yet.
    size_t WaitingMonsterCount() const { return willGenerateMonsters.size(); }
    // Groups held back by a freeze.
    size_t PostponedGroupCount() const { return waitWillGenerateMonsters.size(); }
    float CurGroupEveryMonsterGenerateTime() const { return curGroupEveryMonsterGenerateTime; }

    // ---- event handlers ----
    void GenerateMonsterEntities(const std::vector<MonsterModel*>& models);
    void GeneratePlayerEntity(PlayerModel* model);
    void SkillLevelUp(int skillId);
    void Pause(bool pause);
    void OnGameOver(bool success);
    void GameRelife();
    void RefreshMonsters(bool refresh);
    void UpdateDecoration(int x, int y);
    void GenerateDecoration(Model* model);

    // ---- timer callbacks ----
    void StateTick();
    void GenerateMonsters();
    void IntervalGenerateMonsterEntities();

    // A spawn point in the band just outside the visible screen on that side; the origin for None.
    engine::Vec3 GetRandomPos(GlobalEnum::SpawnDir spawnDir) const;

    // IBattleStage
    bool StageDisposed() const override { return disPose; }
    bool StagePaused() const override { return pause; }
    int PlayerGuid() const override;

  private:
    void ReallyGenerateMonsters(int groupIndex);
    void ReallyGenerateSpecialMonsters(int groupIndex);
    void PlaceSpecialMonsters(const std::vector<MonsterModel*>& models);
    void OnVictoryDelay();
    // Notes the first boss on the field.
    void OnMonsterPlaced(const MonsterModel& model);
    // What the camera really shows, or the reference view scaled by the screen ratio.
    engine::Rect VisibleRect() const;
    engine::Vec3 HeroPosition() const;

    GameWorld* world = nullptr;
    Injection::Context* context = nullptr;
    Core::Timer* timer = nullptr;
    TableManager* tableMgr = nullptr;
    SceneMapMgr* mapMgr = nullptr;
    ModelMgr* modelMgr = nullptr;
    EntityMgr* entityMgr = nullptr;
    std::unique_ptr<Injection::Injector> injector;

    PlayerModel* curPlayerModel = nullptr;
    PlayerEntity* curPlayerEntity = nullptr;
    int curGroupMonsterCount = 0;
    float curGroupEveryMonsterGenerateTime = 0.f;
    std::vector<GlobalEnum::SpawnDir> spawnDirs;
    std::vector<std::vector<const MonsterTableTable*>> dirMonsters;
    std::deque<GenerateMonsterData> waitWillGenerateMonsters;
    std::vector<MonsterModel*> willGenerateMonsters;
    std::vector<const SpecialMonsterTable*> specialMonsterTables;
    std::vector<float> refreshMapPercents;
    std::vector<PlayerModel::StartSkill> startSkills_;
    std::unique_ptr<DecorationBlocks> decorations_;
    GlobalEnum::MapType mapType = GlobalEnum::MapType::All;
    bool pause = false;
    bool refreshMonster = true;
    bool gameover = false;
    bool disPose = false;
    bool started_ = false;
    // A won battle stays won: no later end event and no revive.
    bool victory_ = false;
    int gameRemainTime = 0;
    // The battle clock on the timer's time: where it started, the paused stretches, the pause open now.
    double startTime_ = 0.0;
    double pausedTime_ = 0.0;
    double pausedSince_ = -1.0;
    double firstBossTime_ = -1.0;
    engine::Ref<engine::SceneObject> entityTransform;
    engine::Ref<engine::SceneObject> effectTransform;
    std::vector<EventHandle> handles_;
};

}  // namespace Game
