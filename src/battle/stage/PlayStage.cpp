/*
 * Runs one battle from Start to Dispose: it sets up the managers, creates the hero, brings in
 * monster groups on a timer and settles victory, defeat and revival. Work passes through events,
 * so creating a model leads back here to the handler that builds its entity. Ordinary monsters go
 * from a table row to models, into a queue and onto the field one by one, while special formations
 * are placed at once. The disPose flag is shared by nearly all of this and stops late timer calls
 * and callbacks; pause is also applied to monsters that arrive during a pause.
 */
#include "battle/stage/PlayStage.h"

#include <algorithm>
#include <cmath>

#include "battle/map/DecorationBlocks.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/monster/MonsterModel.h"
#include "battle/monster/MonsterModelInitProp.h"
#include "battle/monster/MonsterView.h"
#include "battle/monster/SpecialMonsterEntity.h"
#include "battle/player/PlayerEntity.h"
#include "battle/player/PlayerModel.h"
#include "battle/player/PlayerModelInitProp.h"
#include "battle/player/PlayerView.h"
#include "battle/stage/SceneMapMgr.h"
#include "core/Delegate.h"
#include "core/GameConfig.h"
#include "core/GameEntry.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "core/Tracking.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "tables/TableManager.h"
#include "tables/rows/DropRows.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/StageRows.h"
#include "world/EntityMgr.h"
#include "world/GameWorld.h"
#include "world/ModelMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

using SpawnDir = GlobalEnum::SpawnDir;

namespace {
const std::string kBattleHud = "GamePlayingPanel";
}  // namespace

PlayStage::PlayStage() = default;
PlayStage::~PlayStage() = default;

// The lookups may leave null pointers; Start checks all four before it uses them.
void PlayStage::InjectFields(Injection::Injector& i) {
    Injectable::InjectFields(i);
    auto& ctx = i.GetContext();
    context = &ctx;
    timer = ctx.TryGet<Core::Timer>();
    tableMgr = ctx.TryGet<TableManager>();
    mapMgr = ctx.TryGet<SceneMapMgr>();
}

engine::SceneObject* PlayStage::EntityRoot() const {
    return entityTransform.Get();
}
engine::SceneObject* PlayStage::EffectRoot() const {
    return effectTransform.Get();
}

int PlayStage::PlayerGuid() const {
    return curPlayerModel ? curPlayerModel->Guid() : 0;
}

// Each change of the remaining time goes through here, so that listeners hear the starting value
// as well as each tick.
void PlayStage::SetGameRemainTime(int value) {
    gameRemainTime = value;
    EventManager::GameStageTimeChangedEvent.BroadCastEvent(value);
}

namespace {

// Folds over the row types in the order given and joins the missing names with commas, so two
// missing tables A and B give "A, B", and none gives an empty string.
template <class... Rows>
std::string NamesNotLoaded(const TableManager& tables) {
    std::string names;
    auto add = [&](std::string_view name) { names += (names.empty() ? "" : ", ") + std::string(name); };
    ((tables.IsLoaded<Rows>() ? void() : add(Rows::kName)), ...);
    return names;
}

}  // namespace

// An empty result means the battle can start. Start also reads the special monster and map refresh
// tables, but they are not required here.
std::string PlayStage::MissingBattleTables(const TableManager& tables) {
    return NamesNotLoaded<MapTable, MonsterRefreshTable, MonsterTableTable, RoleTableTable,
                          RoleLevelTableTable, ArtResourceTableTable>(tables);
}

// Refuses once started_ or disPose is set, so a stage object carries one battle. The checks come
// before anything is created, which lets a refused start leave the scene as it was.
void PlayStage::Start(int roleId) {
    if (started_ || disPose) {
        engine::Log::Error("PlayStage.Start: a battle already runs on this stage");
        return;
    }
    if (!context || !tableMgr || !timer || !mapMgr) {
        engine::Log::Error("PlayStage.Start: the stage was not injected");
        return;
    }
    // Without these a battle would run empty and look like a quiet win.
    if (std::string missing = MissingBattleTables(*tableMgr); !missing.empty()) {
        engine::Log::Error("PlayStage.Start: tables not loaded (" + missing + "); the battle cannot start");
        return;
    }
    started_ = true;
    startTime_ = timer->Time();
    pausedTime_ = 0.0;
    // A negative value means that no pause is open. If the stage was paused before the start, the
    // pause is opened at the start time, so BattleTime stays at 0 until the resume.
    pausedSince_ = pause ? startTime_ : -1.0;
    waitWillGenerateMonsters.clear();
    willGenerateMonsters.clear();
    specialMonsterTables = tableMgr->GetTables<SpecialMonsterTable>();
    refreshMapPercents.clear();
    for (const MapRefreshTable* row : tableMgr->GetTables<MapRefreshTable>())
        refreshMapPercents.push_back(row->RefreshPercentPercent);

    entityTransform = &engine::SceneObject::Create("EntityRoot");
    effectTransform = &engine::SceneObject::Create("EffectRoot");

    world = GameEntry::Instance().GetGameWorld();
    modelMgr = world ? world->Create<ModelMgr>() : nullptr;
    entityMgr = world ? world->Create<EntityMgr>() : nullptr;
    if (!modelMgr || !entityMgr) {
        engine::Log::Error("PlayStage.Start: no world to hold the battle");
        return;
    }
    // Both managers are installed before either is injected, so each can be found in the context
    // whichever is injected first.
    context->Install(modelMgr);
    context->Install(entityMgr);
    injector = std::make_unique<Injection::Injector>(*context);
    injector->Inject(modelMgr);
    injector->Inject(entityMgr);
    entityMgr->SetStage(this);
    // The blocks' views stay under their pool, which outlives the scene.
    decorations_ = std::make_unique<DecorationBlocks>();
    decorations_->Bind(modelMgr, entityMgr, injector.get());
    decorations_->SetRefreshMaps(tableMgr->GetTables<MapRefreshTable>());

    // The subscriptions must exist before the hero's model is created below, because its entity is
    // built only in answer to ModelCreateEvent. The handles are kept so that Dispose can drop them
    // together.
    handles_.push_back(EventManagerOf<MonsterModel>::ModelGroupCreateEvent.Subscribe(
        [this](const std::vector<MonsterModel*>& models) { GenerateMonsterEntities(models); }));
    handles_.push_back(EventManagerOf<PlayerModel>::ModelCreateEvent.Subscribe(
        [this](PlayerModel* model) { GeneratePlayerEntity(model); }));
    handles_.push_back(EventManager::SkillLevelUpEvent.Subscribe([this](int id) { SkillLevelUp(id); }));
    handles_.push_back(EventManager::GamePauseStateEvent.Subscribe([this](bool p) { Pause(p); }));
    handles_.push_back(EventManager::GameOverEvent.Subscribe([this](bool s) { OnGameOver(s); }));
    handles_.push_back(EventManager::GameRelifeEvent.Subscribe([this] { GameRelife(); }));
    handles_.push_back(
        EventManager::GameRefreshMonstersEvent.Subscribe([this](bool r) { RefreshMonsters(r); }));
    handles_.push_back(
        EventManager::PlayerUpdateMapIdEvent.Subscribe([this](int x, int y) { UpdateDecoration(x, y); }));
    handles_.push_back(EventManager::ModelCreateEvent.Subscribe([this](Model* m) { GenerateDecoration(m); }));

    // The order matters: ReallyGenerateMonsters turns a list index into an entry here, and for a
    // left-right map adds 2 to land on Left and Right. Four lists serve the All map, two the
    // others.
    spawnDirs = {SpawnDir::Up, SpawnDir::Down, SpawnDir::Left, SpawnDir::Right};
    dirMonsters.assign(mapType == GlobalEnum::MapType::All ? 4 : 2, {});

    if (const auto* role = tableMgr->GetTableById<RoleTableTable>(roleId)) {
        PlayerModelInitProp prop(role);
        modelMgr->CreateModel<PlayerModel>(&prop);
    } else {
        engine::Log::Error("PlayStage.Start: no role row " + std::to_string(roleId) + "; no hero, no battle");
    }

    const MapItemInfo* info = mapMgr->CurMapItemInfo();
    SetGameRemainTime(info && info->MapTable ? info->MapTable->Time : 0);
    timer->OneSecondTickListener.Add(Core::Delegate::From<&PlayStage::StateTick>(this));
}

// The first hero model wins; a later one is ignored while curPlayerModel is set.
void PlayStage::GeneratePlayerEntity(PlayerModel* model) {
    if (!model || disPose || curPlayerModel)
        return;
    curPlayerModel = model;
    // Installed before its own Init and before any monster is injected, so whatever looks up
    // PlayerModel in the context finds this hero.
    context->Install(model);
    injector->Inject(model);
    model->Init();
    model->SetStartSkills(startSkills_);
    model->SetStartSkills(startSkills_);
    if (!model->ArtResTable) {
        engine::Log::Error("hero " + std::to_string(model->Guid()) + " has no art row; no hero on the field");
        return;
    }
    entityMgr->CreateEntity<PlayerEntity, PlayerView>(
        model->Guid(), GlobalEnum::PoolType::PalyerEntity, model->ArtResTable->ResourceId,
        [this](PlayerEntity* entity) {
            // The entity is handed over through a callback, so the stage may have been disposed
            // since the request; nothing below may run then.
            if (disPose || !entity)
                return;
            // The hero's view stays under its pool rather than "EntityRoot": the pool outlives the
            // scene and has to be the one that frees its views.
            if (ViewBase* v = entity->View())
                v->SetPosition({0.f, 0.f, 0.f});
            curPlayerEntity = entity;
            if (curPlayerModel)
                curPlayerModel->AddDefaultSkill();
            // The HUD lives above the battle's layer, so it is asked for by name.
            EventManager::OpenPanelEvent.BroadCastEvent(kBattleHud);
            // The hero's map indices start at 0, so its RefreshMap raises nothing at the origin.
            // This call gives the decorations their first block.
            UpdateDecoration(0, 0);
            // Started only here, so no group comes before the hero's entity exists, and a hero
            // without an art row gets none. GenerateMonsters removes the task itself at the end of
            // the map.
            timer->AddTask(mapMgr->MonsterGroupAverageTime(), true,
                           Core::Delegate::From<&PlayStage::GenerateMonsters>(this), true);
        });
}

void PlayStage::SkillLevelUp(int skillId) {
    if (curPlayerModel)
        curPlayerModel->AddSkill(skillId);
}

void PlayStage::UpdateDecoration(int x, int y) {
    if (decorations_ && !disPose)
        decorations_->UpdateDecoration(x, y);
}

void PlayStage::GenerateDecoration(Model* model) {
    // The blocks also follow the created event themselves; a second call for a model does nothing.
    if (decorations_ && !disPose)
        decorations_->GenerateDecoration(model);
}

// Counts the time since the start less the closed pauses and the one still open. Started at 10,
// with 5 already spent paused and a pause open since 37, the clock at 40 gives 40 - 10 - 5 - 3 =
// 22.
double PlayStage::BattleTime() const {
    if (!started_ || !timer)
        return 0.0;
    const double now = timer->Time();
    const double openPause = pausedSince_ >= 0.0 ? now - pausedSince_ : 0.0;
    return std::max(0.0, now - startTime_ - pausedTime_ - openPause);
}

// A negative firstBossTime_ means no boss has been placed yet, so a second boss leaves the first
// time in place.
void PlayStage::OnMonsterPlaced(const MonsterModel& model) {
    if (firstBossTime_ < 0.0 && model.Type() == GlobalEnum::MonsterType::Boss)
        firstBossTime_ = BattleTime();
}

// From 60 the listeners hear 59, 58 and so on down to 0; the tick then takes itself off the timer.
// Running out of time does not end the battle here.
void PlayStage::StateTick() {
    if (disPose)
        return;
    SetGameRemainTime(gameRemainTime - 1);
    if (gameRemainTime <= 0)
        timer->OneSecondTickListener.Remove(Core::Delegate::From<&PlayStage::StateTick>(this));
}

// Handles one group per call, either making it now or, during a freeze, noting its index for
// RefreshMonsters. The group index moves on in both cases, so a freeze delays groups without
// losing them.
void PlayStage::GenerateMonsters() {
    if (disPose || !entityMgr)
        return;
    // A field holding exactly the maximum still gets its group; only a larger count stops it.
    // Returning before the index changes means the same group is tried again on the next call.
    if (entityMgr->GetAllTypeEntity<MonsterEntity>().size() >
        static_cast<size_t>(GameConfig::GameMaxMonster)) {
        engine::Log::Error("场景中怪物数量已达上限，暂不产生新怪！");
        return;
    }
    int index = mapMgr->CurMonsterGroupIndex();
    if (refreshMonster)
        ReallyGenerateMonsters(index);
    else
        waitWillGenerateMonsters.push_back(GenerateMonsterData{index});
    mapMgr->ChangeMonsterGroupIndex();
    // Asked only after the index has moved on, so the last group has already been made or put in
    // the waiting list when the task goes.
    if (mapMgr->CurMapEnd())
        timer->RemoveTask(Core::Delegate::From<&PlayStage::GenerateMonsters>(this));
}

// Lifting the freeze releases the held groups at once, oldest first.
void PlayStage::RefreshMonsters(bool refresh) {
    refreshMonster = refresh;
    if (!refresh || waitWillGenerateMonsters.empty() || disPose)
        return;
    engine::Log::Info("可以刷怪： waitCount：" + std::to_string(waitWillGenerateMonsters.size()));
    // Both flags are tested again on each round because making a group raises events, and a
    // handler may freeze spawning or dispose the stage. Each entry is taken out before it is used,
    // so a nested call cannot make the same group twice.
    while (!waitWillGenerateMonsters.empty() && refreshMonster && !disPose) {
        GenerateMonsterData data = waitWillGenerateMonsters.front();
        waitWillGenerateMonsters.pop_front();
        ReallyGenerateMonsters(data.GroupId);
    }
}

// Turns one table row into monster models in three steps: expand ids and counts into a flat list,
// deal that list at random over the spawn directions, then create the models in one batch. The
// batch's event brings them back to GenerateMonsterEntities.
void PlayStage::ReallyGenerateMonsters(int groupIndex) {
    for (auto& list : dirMonsters)
        list.clear();
    const auto& rows = mapMgr->CurMapMonsterRefreshs();
    if (groupIndex < 0 || groupIndex >= static_cast<int>(rows.size())) {
        engine::Log::Error("怪物已经出完");
        return;
    }
    // The group's own row, also when a freeze held it back and the current index has moved on.
    const MonsterRefreshTable* row = rows[static_cast<size_t>(groupIndex)];
    std::vector<const MonsterTableTable*> list;
    curGroupMonsterCount = 0;
    // Only the pairs present in both columns are used: three ids with two counts give two kinds of
    // monster, and the difference is logged.
    size_t n = std::min(row->MonsterId.size(), row->MonsterNum.size());
    if (row->MonsterId.size() != row->MonsterNum.size())
        engine::Log::Error("refresh group " + std::to_string(row->Id) +
                           ": monster ids and counts differ in length");
    for (size_t j = 0; j < n; ++j) {
        const auto* monster = tableMgr->GetTableById<MonsterTableTable>(row->MonsterId[j]);
        if (!monster) {
            engine::Log::Error("refresh group " + std::to_string(row->Id) + ": no monster row " +
                               std::to_string(row->MonsterId[j]));
            continue;
        }
        // A DeadGod clears the field and replaces the whole row: monsters listed before it are
        // dropped, those after it are not read, and a single one is made whatever its count says.
        if (static_cast<GlobalEnum::MonsterType>(monster->Type) == GlobalEnum::MonsterType::DeadGod) {
            list.clear();
            // The models still waiting are removed with the rest and must never be placed afterwards.
            willGenerateMonsters.clear();
            entityMgr->RemoveAllEntities<MonsterEntity>(true);
            modelMgr->RemoveAllModel<MonsterModel>();
            list.push_back(monster);
            curGroupMonsterCount = 1;
            break;
        }
        for (int k = 0; k < row->MonsterNum[j]; ++k)
            list.push_back(monster);
        // A negative count adds no copies above, so it must count as 0 here too, or the spawn
        // interval would be worked out from a wrong total.
        curGroupMonsterCount += std::max(row->MonsterNum[j], 0);
    }

    const int lists = static_cast<int>(dirMonsters.size());
    // Each round draws distinct positions and gives one monster to each direction, which keeps the
    // lists about even. Six monsters over four lists go 4 in the first full round and 2 in the
    // second, leaving 2, 2, 1 and 1.
    while (!list.empty()) {
        std::vector<int> drawn = Tools::GetRandomNoRepeatArray(0, static_cast<int>(list.size()), lists);
        std::vector<const MonsterTableTable*> picked;
        for (size_t i = 0; i < drawn.size() && i < dirMonsters.size(); ++i) {
            int at = drawn[i];
            if (at < 0 || at >= static_cast<int>(list.size()))
                continue;
            dirMonsters[i].push_back(list[static_cast<size_t>(at)]);
            picked.push_back(list[static_cast<size_t>(at)]);
        }
        // Nothing was taken, so the list cannot shrink; without this the loop would not end.
        if (picked.empty())
            break;
        // Removed only after the whole draw, since the drawn positions refer to the list as it
        // was. Copies of one monster share a row pointer, so erasing the first match for each pick
        // takes out the right number.
        for (const MonsterTableTable* p : picked)
            list.erase(std::find(list.begin(), list.end(), p));
    }

    // Spreads the group over the time until the next one: 10 seconds and 20 monsters give 0.5
    // each. It must be set before the models are created, because GenerateMonsterEntities uses it
    // as the task's interval. An empty group keeps the previous value and avoids dividing by zero.
    if (curGroupMonsterCount > 0)
        curGroupEveryMonsterGenerateTime =
            mapMgr->MonsterGroupAverageTime() / static_cast<float>(curGroupMonsterCount);

    std::vector<MonsterModelInitProp> props;
    size_t rounds = 0;
    for (auto& d : dirMonsters)
        rounds = std::max(rounds, d.size());
    // Takes one monster from each list per round, so the directions alternate in the queue instead
    // of one side coming in a block.
    for (size_t j = 0; j < rounds; ++j)
        for (size_t b = 0; b < dirMonsters.size(); ++b)
            if (j < dirMonsters[b].size()) {
                // On a left-right map, lists 0 and 1 become entries 2 and 3, Left and Right;
                // otherwise the index is used as it is. The clamp below keeps it inside spawnDirs.
                size_t dir = mapType == GlobalEnum::MapType::LeftRight ? b + 2 : b;
                props.emplace_back(dirMonsters[b][j], spawnDirs[std::min(dir, spawnDirs.size() - 1)],
                                   row->Id);
            }
    if (!props.empty()) {
        // Addresses are taken only once props is complete, because a growing vector moves its
        // elements and would leave earlier pointers dangling.
        std::vector<const ModelInitPropBase*> ptrs;
        for (auto& p : props)
            ptrs.push_back(&p);
        modelMgr->CreateModels<MonsterModel>(ptrs);
    }
    // A DeadGod group is a group like any other here: its formation comes, and the groups after it
    // (the boss among them) are preloaded.
    ReallyGenerateSpecialMonsters(groupIndex);
}

// Creates the formation named by the group's row, if it has one. The group event goes out first,
// for indices from 2 up, even when the row has no formation.
void PlayStage::ReallyGenerateSpecialMonsters(int groupIndex) {
    if (groupIndex > 1)
        EventManager::GameRefreshMonstersGroupIndexEvent.BroadCastEvent(groupIndex);
    // Tested after the broadcast, since a handler may have disposed the stage.
    if (disPose)
        return;
    const auto& rows = mapMgr->CurMapMonsterRefreshs();
    if (groupIndex < 0 || groupIndex >= static_cast<int>(rows.size()))
        return;
    const MonsterRefreshTable* row = rows[static_cast<size_t>(groupIndex)];
    if (row->SpecialMonster == 0)
        return;
    const SpecialMonsterTable* special = nullptr;
    // The search does not stop at a match, so with duplicate ids the last row is used;
    // PlaceSpecialMonsters picks its shape the same way.
    for (const SpecialMonsterTable* s : specialMonsterTables)
        if (s->Id == row->SpecialMonster)
            special = s;
    if (!special)
        return;
    std::vector<MonsterModelInitProp> props;
    // Each model gets its own number j within the formation. A missing monster row leaves props
    // empty, and nothing is created.
    for (int j = 0; j < special->MonsterCount; ++j)
        if (const auto* monster = tableMgr->GetTableById<MonsterTableTable>(special->MonsterId))
            props.emplace_back(monster, special->Id, j, static_cast<float>(special->Duration));
    if (props.empty())
        return;
    std::vector<const ModelInitPropBase*> ptrs;
    for (auto& p : props)
        ptrs.push_back(&p);
    modelMgr->CreateModels<MonsterModel>(ptrs);
}

// The first model decides for the whole batch, which works because ordinary and special monsters
// are created in separate batches. Special ones are placed immediately, the others wait in the
// queue.
void PlayStage::GenerateMonsterEntities(const std::vector<MonsterModel*>& models) {
    if (disPose || models.empty() || !models.front())
        return;
    if (models.front()->Special()) {
        PlaceSpecialMonsters(models);
        return;
    }
    for (MonsterModel* m : models)
        if (m)
            willGenerateMonsters.push_back(m);
    auto task = Core::Delegate::From<&PlayStage::IntervalGenerateMonsterEntities>(this);
    // One task serves the whole queue. When a new group arrives, its interval also applies to
    // monsters left over from the group before.
    if (!timer->ContainsTask(task))
        timer->AddTask(curGroupEveryMonsterGenerateTime, true, task, true);
    else
        timer->ResetTaskTime(curGroupEveryMonsterGenerateTime, task);
}

// Places one monster per call, taking the newest from the back. An empty queue does not remove the
// task, so the next group only has to reset its time.
void PlayStage::IntervalGenerateMonsterEntities() {
    if (disPose || willGenerateMonsters.empty())
        return;
    MonsterModel* model = willGenerateMonsters.back();
    willGenerateMonsters.pop_back();
    if (!model || model->Disposed())
        return;
    // The model is injected and then initialised before its art row and spawn direction are read.
    injector->Inject(model);
    model->Init();
    if (!model->ArtResTable) {
        engine::Log::Error("monster " + std::to_string(model->Guid()) + " has no art row; not placed");
        return;
    }
    SpawnDir dir = model->SpawnDir();
    int guid = model->Guid();
    entityMgr->CreateEntity<MonsterEntity, MonsterView>(
        guid, GlobalEnum::PoolType::MosnterEntity, model->ArtResTable->ResourceId,
        [this, dir, guid](MonsterEntity* entity) {
            if (disPose || !entity)
                return;
            if (ViewBase* v = entity->View())
                v->SetPosition(GetRandomPos(dir));
            if (auto* m = modelMgr->GetModel<MonsterModel>(guid)) {
                m->SetTarget(curPlayerModel);
                OnMonsterPlaced(*m);
            }
            // An entity that arrives during a pause missed the loop in Pause, so it has to be
            // paused on its own.
            if (pause)
                entity->Pause(true);
        });
}

// Works out the formation's positions for the whole batch first, then gives model i position i.
void PlayStage::PlaceSpecialMonsters(const std::vector<MonsterModel*>& models) {
    const int count = static_cast<int>(models.size());
    std::vector<engine::Vec3> positions;
    engine::Rect view = VisibleRect();
    engine::Vec2 cam = view.Center();
    // Scales the formation to the camera's real width: a view twice as wide as the reference gives
    // 2.
    float ratio = view.w * 0.5f / Tools::kHalfViewWidth;
    // The shape is the special row's; the models learn theirs only in Init, after this.
    int shape = -1;
    for (const SpecialMonsterTable* row : specialMonsterTables)
        if (row->Id == models.front()->SpecialGroupId())
            shape = row->ShapeType;
    switch (static_cast<GlobalEnum::SpecialGroupType>(shape)) {
        case GlobalEnum::SpecialGroupType::TopAndDown:
            positions = Tools::GetTopAndDown(count, 5, 1.f, cam, ratio);
            break;
        case GlobalEnum::SpecialGroupType::Diagonal:
            positions = Tools::GetDiagonal(count, 2.f, cam, ratio);
            break;
        case GlobalEnum::SpecialGroupType::Heart:
            // This shape is built around the hero, whereas the other two are built around the
            // camera's centre and scaled by ratio.
            positions = Tools::GetHeart(HeroPosition(), count, 11.09f, 0.5f, 17.61f, 3.1f, 3.28f);
            break;
    }
    // Null models are counted and a skipped model leaves its place empty, so the rest of the
    // formation keeps its shape.
    for (int i = 0; i < count; ++i) {
        MonsterModel* model = models[static_cast<size_t>(i)];
        if (!model)
            continue;
        injector->Inject(model);
        model->Init();
        if (!model->ArtResTable) {
            engine::Log::Error("monster " + std::to_string(model->Guid()) + " has no art row; not placed");
            continue;
        }
        engine::Vec3 at = i < static_cast<int>(positions.size()) ? positions[static_cast<size_t>(i)]
                                                                 : engine::Vec3{0.f, 0.f, 0.f};
        int guid = model->Guid();
        entityMgr->CreateEntity<SpecialMonsterEntity, MonsterView>(
            guid, GlobalEnum::PoolType::MosnterEntity, model->ArtResTable->ResourceId,
            [this, at, guid](SpecialMonsterEntity* entity) {
                if (disPose || !entity)
                    return;
                if (ViewBase* v = entity->View())
                    v->SetPosition(at);
                if (auto* m = modelMgr->GetModel<MonsterModel>(guid)) {
                    m->SetTarget(curPlayerModel);
                    OnMonsterPlaced(*m);
                }
                if (pause)
                    entity->Pause(true);
            });
    }
}

engine::Rect PlayStage::VisibleRect() const {
    if (engine::Camera* cam = engine::Camera::Main())
        return cam->VisibleWorldRect();
    // With no main camera, the rectangle is built around the origin; the screen ratio widens only
    // the horizontal side.
    float hw = GameEntry::ScreenRatio * Tools::kHalfViewWidth;
    float hh = Tools::kHalfViewHeight;
    return {-hw, -hh, 2.f * hw, 2.f * hh};
}

// Gives the origin until the hero has an entity and a view, so callers need no check of their own.
engine::Vec3 PlayStage::HeroPosition() const {
    if (curPlayerEntity)
        if (ViewBase* v = curPlayerEntity->View())
            return v->Position();
    return {0.f, 0.f, 0.f};
}

// Picks a point in a strip beyond the chosen edge, measured from the hero and not from the camera.
// In a view 19.2 by 10.8 both scales are 0.01: Up gives x within 9.6 either way and y from 5.4 to
// 6.48 above the hero, and Right gives x from 9.6 to 11.52.
engine::Vec3 PlayStage::GetRandomPos(SpawnDir spawnDir) const {
    // Drawn in reference pixels, then scaled to what the camera really shows, so the band stays just
    // outside the screen whatever its shape.
    engine::Rect view = VisibleRect();
    float sx = view.w * 0.5f / 960.f;
    float sy = view.h * 0.5f / 540.f;
    engine::Vec3 p = HeroPosition();
    float x = 0.f, y = 0.f;
    switch (spawnDir) {
        case SpawnDir::Up:
            x = Tools::RandomFloat(-1920.f, 1920.f) * 0.5f;
            y = 540.f + Tools::RandomFloat(0.f, 108.f);
            break;
        case SpawnDir::Down:
            x = Tools::RandomFloat(-1920.f, 1920.f) * 0.5f;
            y = -540.f - Tools::RandomFloat(0.f, 108.f);
            break;
        case SpawnDir::Left:
            x = -960.f - Tools::RandomFloat(0.f, 192.f);
            y = Tools::RandomFloat(-1080.f, 1080.f) * 0.5f;
            break;
        case SpawnDir::Right:
            x = 960.f + Tools::RandomFloat(0.f, 192.f);
            y = Tools::RandomFloat(-1080.f, 1080.f) * 0.5f;
            break;
        default:
            return {0.f, 0.f, 0.f};
    }
    return {p.x + x * sx, p.y + y * sy, 0.f};
}

// The flag is stored before anything else, so it holds even when the timer or the managers do not
// exist yet; Start and the spawn callbacks read it later.
void PlayStage::Pause(bool p) {
    pause = p;
    if (timer) {
        timer->Pause(p);
        // Only the first of several pauses in a row sets the start, and only a resume that closes
        // an open one adds to the total. Paused at 30 and resumed at 42 adds 12.
        if (p && pausedSince_ < 0.0) {
            pausedSince_ = timer->Time();
        } else if (!p && pausedSince_ >= 0.0) {
            pausedTime_ += timer->Time() - pausedSince_;
            pausedSince_ = -1.0;
        }
    }
    if (!entityMgr)
        return;
    for (EntityBase* e : entityMgr->GetAllEntity())
        if (e && !e->Disposed())
            e->Pause(p);
    // Views waiting for a delayed disposal are kept in a list of their own, so they are paused
    // separately.
    for (ViewBase* v : entityMgr->GetAllDelayDisposeView())
        if (v && !v->Disposed())
            v->Pause(p);
}

// A defeat stops the battle at once. A victory lets it go on for a delay of 2.0 on the timer, and
// OnVictoryDelay then pauses it and shows the result.
void PlayStage::OnGameOver(bool success) {
    // The first end wins: a death during the victory delay, a second boss or a second death say nothing.
    if (gameover || victory_ || disPose)
        return;
    gameover = true;
    if (success) {
        victory_ = true;
        timer->AddTask(2.0, false, Core::Delegate::From<&PlayStage::OnVictoryDelay>(this));
        return;
    }
    Pause(true);
    engine::Log::Info("battle lost");
    // A hero killed on the way out of the battle gets no result screen.
    if (!curPlayerModel || !curPlayerModel->ReallyDied())
        EventManager::GameResultShowEvent.BroadCastEvent(false);
}

// The map is unlocked before the result event, so a listener that reads the map list already finds
// the new state. Without a current map the id is 0.
void PlayStage::OnVictoryDelay() {
    if (disPose)
        return;
    Pause(true);
    int id = mapMgr->CurMapItemInfo() ? mapMgr->CurMapItemInfo()->Id : 0;
    engine::Log::Info("level_complete 完成关卡 id:" + std::to_string(id));
    Tracking::Send("level_complete", "完成关卡 id:" + std::to_string(id));
    mapMgr->UnlockMapItem(id);
    EventManager::GameResultShowEvent.BroadCastEvent(true);
}

// Only a lost battle can be resumed, as victory_ is not reset. The hero is given half the role's
// life, rounded up, so 101 gives 51. Clearing gameover lets a later death end the battle again.
void PlayStage::GameRelife() {
    if (!gameover || victory_ || !curPlayerModel)
        return;
    if (const RoleTableTable* role = curPlayerModel->Table())
        curPlayerModel->Change(static_cast<int>(std::ceil(role->LifeValue * 0.5)));
    // The tutorial's full build is given here once the tutorial exists.
    Pause(false);
    gameover = false;
}

void PlayStage::Dispose() {
    if (disPose)
        return;
    // Set before the teardown, so a handler or callback set off by the steps below returns at
    // once. It also makes a second call do nothing.
    disPose = true;
    if (timer) {
        // These delegates hold a plain pointer to the stage, so all of them must leave the timer
        // before the stage goes away.
        timer->RemoveTask(Core::Delegate::From<&PlayStage::GenerateMonsters>(this));
        timer->RemoveTask(Core::Delegate::From<&PlayStage::IntervalGenerateMonsterEntities>(this));
        timer->RemoveTask(Core::Delegate::From<&PlayStage::OnVictoryDelay>(this));
        timer->OneSecondTickListener.Remove(Core::Delegate::From<&PlayStage::StateTick>(this));
    }
    // The subscriptions end before the state they work on is cleared.
    handles_.clear();
    decorations_.reset();
    waitWillGenerateMonsters.clear();
    willGenerateMonsters.clear();
    for (auto& l : dirMonsters)
        l.clear();
    specialMonsterTables.clear();
    // The roots are held by handle, so one that the scene has already freed is skipped instead of
    // being destroyed twice.
    if (engine::SceneObject* o = entityTransform.Get())
        engine::SceneObject::Destroy(*o);
    if (engine::SceneObject* o = effectTransform.Get())
        engine::SceneObject::Destroy(*o);
    entityTransform.Reset();
    effectTransform.Reset();
    curPlayerEntity = nullptr;
    curPlayerModel = nullptr;
}

}  // namespace Game
