/*
 * Plays the game without a person: presses start with a pointer, picks a stage on the home screen,
 * steers the hero with the stick and answers the panels that hold up a battle. OnFrame is the
 * entry point and its order decides what a frame is used for: ending the run, then the battle,
 * then the start and home screens. The event callbacks set the flags that OnFrame reads. Figures
 * are copied from the hero's model while the battle runs, so that Report and Summary can be asked
 * once the hero is gone.
 */
#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/behaviours/StartPanelBehaviour.h"
#include "battle/drop/DropEntity.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/monster/MonsterModel.h"
#include "battle/player/PlayerEntity.h"
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "battle/stage/SceneMapMgr.h"
#include "battle/stage/StageTypes.h"
#include "core/GameEntry.h"
#include "core/State.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "progression/UserModel.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/StageRows.h"
#include "ui/battle/GameOverPanel.h"
#include "ui/battle/GameOverPanelView.h"
#include "ui/battle/LevelUpPanel.h"
#include "ui/battle/PreAdItem.h"
#include "ui/battle/PreGamePanel.h"
#include "ui/battle/PreGamePanelView.h"
#include "ui/battle/TreasureBoxPanel.h"
#include "ui/framework/ExChangePanel.h"
#include "ui/framework/ExChangePanelView.h"
#include "ui/framework/UIManager.h"
#include "ui/home/MainPagePanel.h"
#include "ui/widgets/UIButton.h"
#include "world/EntityMgr.h"
#include "world/GameWorld.h"

namespace Game::App {
namespace {

// Half a second on the start screen first, as a person would take.
constexpr int kPressAfterFrames = 30;
// How long the bot waits for an advert's answer before it takes the screen's other way: well past a
// scripted advert (load, show, the reward's delay), short of the waiting cover's time-out.
constexpr int kAdvertPatienceFrames = 8 * 60;

// A null button counts as not pressable, so callers pass the view's pointer unchecked. A button
// under a hidden parent is refused too.
bool Pressable(UIButton* button) {
    return button && button->GetObject().ActiveInHierarchy();
}

// The reward kinds as the outcome line and the report name them.
std::string RewardWord(GlobalEnum::RewardType type) {
    // There is no default: a kind not named here drops out of the switch and is written with its
    // number.
    switch (type) {
        case GlobalEnum::RewardType::Coin:
            return "coins";
        case GlobalEnum::RewardType::Fragment:
            return "fragments";
        case GlobalEnum::RewardType::Power:
            return "power";
        case GlobalEnum::RewardType::AdTicket:
            return "ad tickets";
        case GlobalEnum::RewardType::Diamond:
            return "diamonds";
        case GlobalEnum::RewardType::KillMonster:
            return "monsters";
        case GlobalEnum::RewardType::Hero:
            return "heroes";
    }
    return "rewards " + std::to_string(static_cast<int>(type));
}

// 1230 → "1,230".
std::string Grouped(long long n) {
    // The sign is kept apart from the digits, or -123456 would get a comma straight after the
    // minus.
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Works from the right end leftwards, so a comma put in does not shift the places still to
    // come: 1234567 becomes 1234,567 at 4, then 1,234,567 at 1. Stopping above 0 keeps 123 free of
    // a leading comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return (n < 0 ? "-" : "") + digits;
}

// Walks the scenes root by root, null when none has the panel. PressStart is its one caller, and
// OnFrame stops calling that after the press.
StartPanelBehaviour* FindStartPanel(engine::Engine& engine) {
    for (engine::Scene* s : engine.Scenes().AllScenes())
        for (engine::SceneObject* root : s->Roots())
            if (auto* panel = root->GetComponentInChildren<StartPanelBehaviour>())
                return panel;
    return nullptr;
}

}  // namespace

// Monsters farther than this do not push the hero.
constexpr float kFleeRadius = 7.f;
// Drops this close are worth a detour when no monster is near.
constexpr float kGatherRadius = 6.f;

Autoplay::Autoplay(bool battle, OfferChooser chooser) : battle_(battle), chooser_(std::move(chooser)) {
    relife_ = EventManager::GameRelifeEvent.Subscribe([this] { ++revives_; });
    // A defeat is not final, since a revive may follow: only the first fall's frame is kept, and a
    // later success still sets victory_.
    gameOver_ = EventManager::GameOverEvent.Subscribe([this](bool success) {
        if (success)
            victory_ = true;
        else if (heroDiedFrame_ < 0)
            heroDiedFrame_ = frame_;
    });
    stateChanged_ = EventManager::GameStateChangedEvent.Subscribe([this](Core::State* state) {
        // The play state is also where the game first arrives, so it counts as the return from a
        // battle only once an unload state has been seen.
        std::string name = state ? state->Name() : "null";
        states_.push_back(name);
        if (name == "GameUnloadState")
            unloadSeen_ = true;
        else if (name == "GamePlayState" && unloadSeen_)
            backAfterBattle_ = true;
        // Each arrival arms the home screen again: StartFromHome may press once more, after a
        // fresh wait.
        if (name == "GamePlayState") {
            homePressed_ = false;
            homeSeenFrame_ = -1;
        }
        if (name == "GamePlayState" && !reachedPlay_) {
            reachedPlay_ = true;
            framesToPlay_ = frame_;
            engine::Log::Info("autoplay: reached GamePlayState after " + std::to_string(frame_) + " frames");
        }
    });
}

// The callbacks capture this and write to members, so they are released before those members are
// destroyed.
Autoplay::~Autoplay() {
    stateChanged_.Release();
    gameOver_.Release();
    relife_.Release();
}

void Autoplay::OnFrame(engine::Engine& engine) {
    ++frame_;
    // The battle is paid for and the game has come round again: the run has said what it came to.
    if (battle_ && rewardsNoted_ && backAfterBattle_ && !engine.QuitRequested()) {
        engine::Log::Info("autoplay: back in GamePlayState after the battle; stopping");
        engine.Quit(0);
        return;
    }
    // Home again after a battle: the next one starts from here.
    if (!battle_ && backAfterBattle_)
        ResetBattle();
    // Set by StartFromHome when no further battle can be started. The quit is asked for once and
    // the bot stays idle until the engine ends.
    if (!homeStop_.empty()) {
        if (!engine.QuitRequested())
            engine.Quit(0);
        return;
    }
    // True while a hero is on the field: a battle takes the whole frame and the start and home
    // steps below are not reached.
    if (SteerHero(engine))
        return;
    // PressStart only pushes the pointer down. The release comes on a later frame at the same
    // place, so the engine gets the two halves of the click in separate frames.
    if (pointerDown_) {
        engine::Vec2 p = engine.GetInput().PointerPosition();
        engine.GetInput().PushPointer(0, p.x, p.y, engine::PointerPhase::Up);
        pointerDown_ = false;
        return;
    }
    // In a battle run the battle launcher presses start, and starts the battle.
    if (!battle_ && pressFrame_ < 0 && frame_ >= kPressAfterFrames)
        PressStart(engine);
    if (!battle_ && reachedPlay_)
        StartFromHome();
}

// Called each frame and does nothing until the home panel is open and has stopped moving. It then
// acts once per stay: homePressed_ blocks it until the play state is entered again, whatever the
// press led to.
void Autoplay::StartFromHome() {
    if (homePressed_)
        return;
    engine::SceneObject* entry = GameEntryObject();
    GameEntry* ge = entry ? entry->GetComponent<GameEntry>() : nullptr;
    GameWorld* world = ge ? ge->GetGameWorld() : nullptr;
    auto* ui = world ? world->Context().TryGet<UIManager>() : nullptr;
    MainPagePanel* home = ui ? ui->GetPanel<MainPagePanel>() : nullptr;
    if (!home || !ui->IsOpen(home) || home->Opening() || home->Closing())
        return;
    // Half a second on the home screen first, as on the start screen.
    if (homeSeenFrame_ < 0)
        homeSeenFrame_ = frame_;
    if (frame_ - homeSeenFrame_ < kPressAfterFrames)
        return;
    auto* maps = world->Context().TryGet<SceneMapMgr>();
    auto* user = world->Context().TryGet<UserModel>();
    if (!maps || !user)
        return;
    // Each unlocked entry overwrites the one before it, so the last in the list is taken: with the
    // first two open and the third locked, the second.
    const MapItemInfo* pick = nullptr;
    for (const MapItemInfo& info : maps->MapItemInfos())
        if (!info.Lock)
            pick = &info;
    homePressed_ = true;
    if (!pick) {
        homeStop_ = "no unlocked stage on the home screen";
        engine::Log::Info("autoplay: " + homeStop_);
        return;
    }
    const int id = pick->Id;
    const int cost = pick->MapTable ? pick->MapTable->LevelCost : 0;
    maps->SelectMapItem(id);
    // Read before the click, which may spend it. With 5 power and a cost of 5, a reading taken
    // afterwards could show 0 and pass for a shortage.
    const int power = user->Power();
    // Pressed even when the power is short; the shortage is then recorded as the reason to end the
    // run.
    home->OnStartBtnClick();
    if (power < cost) {
        homeStop_ = "not enough power for stage " + std::to_string(id) + " (" + std::to_string(power) +
                    " of " + std::to_string(cost) + ")";
        engine::Log::Info("autoplay: " + homeStop_);
        return;
    }
    // From here NoteRewards and Summary enter the battle's outcome under this stage.
    stageStarted_ = id;
    engine::Log::Info("autoplay: starting stage " + std::to_string(id) + " from the home screen for " +
                      std::to_string(cost) + " power");
}

// Clears what belongs to one battle, with -1 for a frame or time that has not come yet. The path
// of states, the list of battles played and the chosen stage belong to the whole run and stay.
// Clearing backAfterBattle_ also keeps OnFrame from resetting again on the next frame.
void Autoplay::ResetBattle() {
    unloadSeen_ = backAfterBattle_ = false;
    battleFrames_ = 0;
    heroAlive_ = false;
    heroDiedFrame_ = -1;
    kills_ = level_ = coins_ = 0;
    skillKills_.clear();
    skillDamage_.clear();
    battleSeconds_ = 0.0;
    bossSeconds_ = -1.0;
    victory_ = false;
    bonusAskedFrame_ = reviveAskedFrame_ = -1;
    revivesAsked_ = revives_ = 0;
    rewardsNoted_ = false;
    rewards_.clear();
}

engine::SceneObject* Autoplay::GameEntryObject() {
    // A search walks every scene: held by handle instead, while it stays what the search would give.
    engine::SceneObject* held = gameEntry_.GetLive();
    if (held && held->ActiveInHierarchy() && held->Name() == "GameEntry")
        return held;
    // A search that finds nothing stores null, so the next call searches again.
    engine::SceneObject* found = engine::SceneObject::Find("GameEntry");
    gameEntry_ = found;
    return found;
}

// Returns false when there is no hero on the field or the stage is being disposed of, which lets
// OnFrame go on to the other screens. Otherwise it notes the battle's figures, answers open
// panels, steers on every tenth frame and returns true.
bool Autoplay::SteerHero(engine::Engine& engine) {
    engine::SceneObject* entry = GameEntryObject();
    GameEntry* ge = entry ? entry->GetComponent<GameEntry>() : nullptr;
    GameWorld* world = ge ? ge->GetGameWorld() : nullptr;
    PlayStage* stage = world ? world->Context().TryGet<PlayStage>() : nullptr;
    PlayerEntity* hero = stage ? stage->CurPlayerEntity() : nullptr;
    ViewBase* heroView = hero ? hero->View() : nullptr;
    auto* entities = world ? world->Context().TryGet<EntityMgr>() : nullptr;
    // heroView can be set only if each link before it was found, so stage needs no check of its
    // own here.
    if (!heroView || !entities || stage->DisPose())
        return false;
    ++battleFrames_;
    // The clock stops with the battle's end; after it the field only waits for the panels.
    if (!stage->GameOver())
        battleSeconds_ = stage->BattleTime();
    // Kept negative while there is no boss time to tell; Report then leaves the field alone.
    bossSeconds_ = stage->FirstBossTime();
    if (PlayerModel* model = stage->CurPlayerModel()) {
        heroAlive_ = !model->IsDie();
        kills_ = model->KillMonsterCount();
        level_ = model->Lv();
        coins_ = model->Coin();
        // Compared first: the copy is made only when a weapon's kills changed, not every frame.
        if (skillKills_ != model->SkillKills())
            skillKills_ = model->SkillKills();
        // Assigned in place: once every weapon has its entry, the copy reuses the nodes it has.
        skillDamage_ = model->SkillDamage();
        if (const RoleTableTable* role = model->Table())
            heroId_ = role->Id;
        if (auto* ui = world->Context().TryGet<UIManager>()) {
            // Both run on each battle frame, ahead of the ten-frame rhythm that limits the
            // steering below.
            AnswerChoiceScreens(*ui, *model);
            AnswerBattleScreens(*ui);
        }
    } else {
        heroAlive_ = false;
    }
    // A new direction six times a second, as a thumb would.
    if (battleFrames_ % 10 != 1)
        return true;
    // Reached on battle frames 1, 11, 21 and so on: the count was raised above, so the first frame
    // already steers.
    engine::Vec3 p = heroView->Position();
    float ax = 0.f, ay = 0.f;
    const std::vector<MonsterEntity*> monsters = entities->GetAllTypeEntity<MonsterEntity>();
    if (CircleLoneBoss(monsters, p, ax, ay)) {
        engine.GetInput().PushStick(ax, ay);
        return true;
    }
    for (MonsterEntity* m : monsters) {
        ViewBase* v = m->View();
        if (!v)
            continue;
        float dx = p.x - v->Position().x, dy = p.y - v->Position().y;
        float d2 = dx * dx + dy * dy;
        // A monster exactly on the hero gives no direction to flee in, and dividing by its
        // distance would swamp the sum.
        if (d2 > kFleeRadius * kFleeRadius || d2 < 1e-6f)
            continue;
        // The offset divided by its squared length is a push of one over the distance: a monster 2
        // away adds 0.5, one 0.5 away adds 2. The nearest ones therefore decide the way.
        ax += dx / d2;
        ay += dy / d2;
    }
    // Also near zero when pushes from opposite sides cancel out; the hero then goes for a drop or
    // wanders although monsters are close.
    float len = std::sqrt(ax * ax + ay * ay);
    if (len < 1e-4f) {
        // Nobody near: fetch the nearest drop in sight, or wander in a wide circle so that the field
        // scrolls and the monsters follow.
        float best = kGatherRadius * kGatherRadius;
        // best shrinks to the nearest drop so far, and ax, ay hold the plain offset to it, which
        // is brought to length 1 at the end.
        for (DropEntity* d : entities->GetAllTypeEntity<DropEntity>()) {
            ViewBase* v = d->View();
            if (!v)
                continue;
            const float dx = v->Position().x - p.x, dy = v->Position().y - p.y;
            const float d2 = dx * dx + dy * dy;
            if (d2 < best && d2 > 1e-6f) {
                best = d2;
                ax = dx;
                ay = dy;
            }
        }
        len = std::sqrt(ax * ax + ay * ay);
        if (len < 1e-4f) {
            // One radian takes 240 frames, so a full turn takes about 1,508, some 25 seconds at 60
            // frames a second.
            float t = static_cast<float>(battleFrames_) / 240.f;
            ax = std::cos(t);
            ay = std::sin(t);
            len = 1.f;
        }
    }
    // Scaled to length 1, so that the stick is pushed equally far for one monster and for a crowd.
    // len cannot be zero here: it is at least 1e-4 or was set to 1.
    engine.GetInput().PushStick(ax / len, ay / len);
    return true;
}

// Gives a direction only when a boss is alive and no other living monster is within the flee
// radius. On false, ax and ay are untouched, so the caller's sum still starts from zero.
bool Autoplay::CircleLoneBoss(const std::vector<MonsterEntity*>& monsters, const engine::Vec3& hero,
                              float& ax, float& ay) const {
    // Fleeing is right while a crowd chases; a boss with no other monster near the hero would never come
    // within the weapons' reach, so the bot circles it at a distance the hero's weapons cover.
    constexpr float kNear = 3.f, kFar = 4.5f;
    ViewBase* boss = nullptr;
    for (MonsterEntity* m : monsters) {
        MonsterModel* model = m->GetMonsterModel();
        ViewBase* v = m->View();
        if (!v || !model || model->IsDie())
            continue;
        // With several bosses the last one in the list is circled. A boss does not count as a near
        // monster, however close it is.
        if (model->Type() == GlobalEnum::MonsterType::Boss) {
            boss = v;
            continue;
        }
        const float dx = v->Position().x - hero.x, dy = v->Position().y - hero.y;
        if (dx * dx + dy * dy < kFleeRadius * kFleeRadius)
            return false;
    }
    if (!boss)
        return false;
    const float dx = boss->Position().x - hero.x, dy = boss->Position().y - hero.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // On top of the boss there is no direction to work from; the caller's other rules take over.
    if (d < 1e-4f)
        return false;
    const float ux = dx / d, uy = dy / d;
    // Keeps the hero in a ring between 3 and 4.5 from the boss. With the boss to the right, at 6
    // the stick goes right (1, 0), at 2 it goes left (-1, 0), and at 4 it goes sideways (0, 1).
    if (d > kFar) {
        ax = ux, ay = uy;
    } else if (d < kNear) {
        ax = -ux, ay = -uy;
    } else {
        // The direction to the boss turned by a quarter. Moving straight along it slowly widens
        // the distance, which the far limit then corrects.
        ax = -uy, ay = ux;
    }
    return true;
}

void Autoplay::AnswerChoiceScreens(UIManager& ui, const PlayerModel& hero) {
    if (LevelUpPanel* levelUp = ui.GetPanel<LevelUpPanel>();
        levelUp && ui.IsOpen(levelUp) && levelUp->Choosing()) {
        const std::vector<SkillItemInfo>& offers = levelUp->LuckInfos();
        const int i = chooser_.Choose(offers, hero);
        // The chooser's answer is checked against the list; a negative or too large index is
        // handled like a level-up without offers, and the panel gets id 0.
        if (i >= 0 && static_cast<size_t>(i) < offers.size()) {
            levelUp->OnItemClick(offers[static_cast<size_t>(i)].Id);
        } else {
            // Said once for the whole run: ResetBattle does not clear this flag.
            if (!saidNoOffers_)
                engine::Log::Info("autoplay: a level-up without offers; passing it");
            saidNoOffers_ = true;
            levelUp->OnItemClick(0);
        }
    }
    // The box is left alone until it shows its result; only then is its button pressed.
    if (TreasureBoxPanel* box = ui.GetPanel<TreasureBoxPanel>(); box && ui.IsOpen(box) && box->ShowsResult())
        if (UIButton* submit = box->View() ? box->View()->SubmitBtn() : nullptr)
            submit->Press();
}

// Handles one panel a frame, in a fixed order: the ticket exchange, the pre-battle offer, the end
// screen. An open panel earlier in the order holds back the later ones, even while it has nothing
// to press.
void Autoplay::AnswerBattleScreens(UIManager& ui) {
    // An ad ticket offered in place of an advert: the bot watches, so its tickets stay and the host's
    // script decides.
    if (ExChangePanel* exchange = ui.GetPanel<ExChangePanel>();
        exchange && ui.IsOpen(exchange) && !exchange->Opening() && !exchange->Closing()) {
        if (ExChangePanelView* v = exchange->View(); v && Pressable(v->NoBtn()))
            v->NoBtn()->Press();
        return;
    }
    if (PreGamePanel* offer = ui.GetPanel<PreGamePanel>();
        offer && ui.IsOpen(offer) && offer->Offering() && !offer->Opening()) {
        PreGamePanelView* v = offer->View();
        if (bonusAskedFrame_ < 0) {
            // Marks the offer as answered as well as timing the wait: asked at frame 1000, the
            // panel is closed from frame 1481 if it is still offering.
            bonusAskedFrame_ = frame_;
            const int count = v ? static_cast<int>(v->Items().size()) : 0;
            const int pick = chooser_.ChooseBonus(count);
            // The pick is used as an index straight away, so ChooseBonus has to stay below count
            // and go negative for no choice.
            if (pick >= 0 && Pressable(v->Items()[static_cast<size_t>(pick)])) {
                engine::Log::Info("autoplay: asking for the pre-battle bonus " + std::to_string(pick + 1) +
                                  " of " + std::to_string(count));
                v->Items()[static_cast<size_t>(pick)]->Press();
                return;
            }
            offer->OnCloseBtnClick();
        } else if (frame_ - bonusAskedFrame_ > kAdvertPatienceFrames) {
            // The advert gave nothing: the battle starts without the bonus.
            offer->OnCloseBtnClick();
        }
        return;
    }
    GameOverPanel* over = ui.GetPanel<GameOverPanel>();
    if (!over || !ui.IsOpen(over))
        return;
    // Taken down once, when the panel reports that it has paid. rewardsNoted_ is also what lets a
    // battle run end in OnFrame.
    if (over->Paid() && !rewardsNoted_) {
        NoteRewards(over->PaidRewards());
        return;
    }
    GameOverPanelView* v = over->View();
    // Buttons are pressed only while the panel is at rest, neither moving, paid nor on its way
    // out.
    if (!v || over->Opening() || over->Closing() || over->Paid() || over->Leaving())
        return;
    // The revive button doubles as the sign of a defeat: when it is not on show, the success
    // side's home button is used.
    const bool defeat = Pressable(v->AdRelifeBtn());
    // One revive is asked for per battle; a second fall goes on to the home button.
    if (defeat && revivesAsked_ == 0) {
        ++revivesAsked_;
        reviveAskedFrame_ = frame_;
        engine::Log::Info("autoplay: asking for a revive");
        v->AdRelifeBtn()->Press();
        return;
    }
    // Waiting for the revive's advert; after it, or on a later end, back home with what was won.
    if (reviveAskedFrame_ >= 0 && frame_ - reviveAskedFrame_ <= kAdvertPatienceFrames)
        return;
    // With a revive asked at frame 2000, this is reached from frame 2481. The wait also covers a
    // victory or a second fall that comes sooner.
    UIButton* home = defeat ? v->FailBackToMainBtn() : v->SuccessBackToMainBtn();
    // Noted on the next frame: the screen stays half a second after paying.
    if (Pressable(home))
        home->Press();
}

// Called once per battle. Keeps the rewards for Report and builds one outcome line for both the
// log and standard output.
void Autoplay::NoteRewards(const std::vector<RewardInfo>& paid) {
    rewardsNoted_ = true;
    rewards_.clear();
    std::string said;
    for (const RewardInfo& r : paid) {
        rewards_.emplace_back(RewardWord(r.RewardType), r.Num);
        said += (said.empty() ? "" : ", ") + RewardWord(r.RewardType) + " " + Grouped(r.Num);
    }
    std::string revived;
    if (revives_ > 0)
        revived = " after " + std::to_string(revives_) + (revives_ == 1 ? " revive" : " revives");
    // Reads for example "autoplay: victory in 905 s after 1 revive, 1,230 kills, rewards: coins
    // 500", with 904.6 seconds rounded to 905.
    const std::string line = std::string("autoplay: ") + (victory_ ? "victory" : "defeat") + " in " +
                             Grouped(std::llround(battleSeconds_)) + " s" + revived + ", " + Grouped(kills_) +
                             " kills, rewards: " + (said.empty() ? "none" : said);
    engine::Log::Info(line);
    std::printf("%s\n", line.c_str());
    // Flushed at once, because standard output into a pipe or file is buffered and the line would
    // otherwise appear late.
    std::fflush(stdout);
    // Only StartFromHome sets the stage, so a battle begun by the launcher is not listed here.
    if (stageStarted_ > 0)
        battlesPlayed_.push_back(std::to_string(stageStarted_) + (victory_ ? " victory" : " defeat"));
}

// Until the button exists and is visible this returns without setting pressFrame_, so OnFrame
// tries again on the next frame. Once set, it ends the attempts.
void Autoplay::PressStart(engine::Engine& engine) {
    StartPanelBehaviour* panel = FindStartPanel(engine);
    UIButton* button = panel ? panel->StartButton() : nullptr;
    auto* rect = button ? button->GetObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !button->GetObject().ActiveInHierarchy())
        return;
    // The press goes through the input system at the button's centre, not by a direct call to the
    // panel.
    engine::Vec2 c = rect->ScreenCenter();
    engine.GetInput().PushPointer(0, c.x, c.y, engine::PointerPhase::Down);
    pointerDown_ = true;
    pressFrame_ = frame_;
    engine::Log::Info("autoplay: pressing the start button");
}

BattleReport Autoplay::Report() const {
    BattleReport r;
    r.hero = heroId_;
    // A victory outranks all else, including an earlier fall. A defeat needs a battle that ran and
    // a hero not alive at the last look; the rest is unfinished.
    r.outcome = victory_ ? "victory" : (battleFrames_ > 0 && !heroAlive_) ? "defeat" : "unfinished";
    r.battleSeconds = battleSeconds_;
    if (bossSeconds_ >= 0.0)
        r.bossSeconds = bossSeconds_;
    r.kills = kills_;
    r.level = level_;
    r.coins = coins_;
    r.killsByWeapon = skillKills_;
    r.damageByWeapon = skillDamage_;
    r.rewards = rewards_;
    return r;
}

// Builds the run's closing line from the kept figures. The frames argument appears only in the
// failure texts; a battle run returns from its own branch and does not reach the later ones.
std::string Autoplay::Summary(int frames) const {
    std::string path;
    for (auto& s : states_)
        path += (path.empty() ? "" : " -> ") + s;
    if (battle_) {
        if (battleFrames_ == 0)
            return "autoplay: failed: no battle with a hero on the field in " + std::to_string(frames) +
                   " frames (states: " + (path.empty() ? "none" : path) + ")";
        std::string end = victory_ ? ", won" : heroAlive_ ? ", hero alive" : ", hero fell";
        // Added apart from the outcome, since a revived hero may still win: ", won (first fell at
        // frame 5000)".
        if (heroDiedFrame_ >= 0)
            end += " (first fell at frame " + std::to_string(heroDiedFrame_) + ")";
        std::string kills = ", " + std::to_string(kills_) + " kills";
        if (!skillKills_.empty()) {
            std::string by;
            for (auto [id, n] : skillKills_)
                by += (by.empty() ? "" : ", ") + std::to_string(id) + ": " + std::to_string(n);
            kills += " (" + by + ")";
        }
        const std::string picked =
            ", level " + std::to_string(level_) + ", " + std::to_string(coins_) + " coins";
        return "autoplay: battle ran " + std::to_string(battleFrames_) + " frames" + end + kills + picked;
    }
    if (reachedPlay_) {
        std::string battles;
        for (const std::string& b : battlesPlayed_)
            battles += (battles.empty() ? "" : ", ") + b;
        // Adds a battle still under way when the run ended. One with its rewards noted is already
        // in the list, and after ResetBattle the frame count of 0 keeps a stay on the home screen
        // from counting as one.
        if (stageStarted_ > 0 && !rewardsNoted_ && battleFrames_ > 0)
            battles += (battles.empty() ? "" : ", ") + std::to_string(stageStarted_) + " unfinished";
        return "autoplay: reached GamePlayState after " + std::to_string(framesToPlay_) +
               " frames; battles: " + (battles.empty() ? "none" : battles) +
               (homeStop_.empty() ? "" : "; stopped: " + homeStop_) + "; states: " + path;
    }
    // Tells two failures apart: no button was ever found to press, or it was pressed and the play
    // state did not follow.
    if (pressFrame_ < 0 && !battle_)
        return "autoplay: failed: no start button to press in " + std::to_string(frames) + " frames";
    return "autoplay: failed: pressed start at frame " + std::to_string(pressFrame_) +
           " but did not reach GamePlayState in " + std::to_string(frames) +
           " frames (states: " + (path.empty() ? "none" : path) + ")";
}

}  // namespace Game::App
