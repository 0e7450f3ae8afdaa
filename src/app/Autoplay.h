#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/BattleReport.h"
#include "app/OfferPolicy.h"
#include "core/events/IRelease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace Game {
struct RewardInfo;
class UIManager;
class MonsterEntity;
}  // namespace Game

namespace Game::App {

// A bot that plays the game from the start screen: it presses the start button the way a finger would
// and watches the application states go by. Without a battle of its own it starts the highest unlocked
// stage from the home screen, pays for it, plays it and comes home, again and again while the run lasts.
// In a battle it steers the hero away from the nearest monsters with the controller stick, which drives
// the same joystick events a finger does, and circles a boss once no other monster is near.
class Autoplay {
  public:
    // battle: a battle is expected (--battle); the summary reports on it. The chooser takes the offers
    // of every level-up.
    explicit Autoplay(bool battle = false, OfferChooser chooser = OfferChooser(OfferPolicy::Fixed, 0));
    ~Autoplay();
    void OnFrame(engine::Engine& engine);
    bool ReachedPlay() const { return reachedPlay_; }
    int FramesToPlay() const { return framesToPlay_; }
    const std::vector<std::string>& States() const { return states_; }
    // One line for the end of the run: what was reached, or why not.
    std::string Summary(int frames) const;

    int BattleFrames() const { return battleFrames_; }
    bool HeroAlive() const { return heroAlive_; }
    int Kills() const { return kills_; }
    const std::map<int, int>& SkillKills() const { return skillKills_; }
    // The battle as the bot last saw it; the run's own settings (stage, seed, policy) are the caller's.
    BattleReport Report() const;

  private:
    void PressStart(engine::Engine& engine);
    // True while a battle with a hero on the field runs.
    bool SteerHero(engine::Engine& engine);
    // Takes an offer of an open level-up and the contents of an opened treasure box.
    void AnswerChoiceScreens(UIManager& ui, const PlayerModel& hero);
    // The pre-battle offer by the policy; at the end one revive by advert on the first defeat, then back
    // home. Offers of an ad ticket are answered by watching, so the script decides every advert.
    void AnswerBattleScreens(UIManager& ui);
    // Once the result screen has paid: the outcome line, and the rewards for the report.
    void NoteRewards(const std::vector<RewardInfo>& paid);
    // With a boss on the field and no other monster near: the stick that keeps the hero circling it.
    bool CircleLoneBoss(const std::vector<MonsterEntity*>& monsters, const engine::Vec3& hero, float& ax,
                        float& ay) const;
    // The game entry object, found again only when the one held is gone or switched off.
    engine::SceneObject* GameEntryObject();
    // On the home screen: the highest unlocked stage, started once per visit.
    void StartFromHome();
    // A new battle's counters, once the game is home again.
    void ResetBattle();

    EventHandle stateChanged_;
    std::vector<std::string> states_;
    bool reachedPlay_ = false;
    int framesToPlay_ = -1;
    int frame_ = 0;
    int pressFrame_ = -1;
    bool pointerDown_ = false;
    bool battle_ = false;
    int battleFrames_ = 0;
    bool heroAlive_ = false;
    int heroDiedFrame_ = -1;
    int kills_ = 0;
    int level_ = 0;
    int coins_ = 0;
    std::map<int, int> skillKills_;
    std::map<int, long long> skillDamage_;
    int heroId_ = 0;
    double battleSeconds_ = 0.0;
    double bossSeconds_ = -1.0;
    bool victory_ = false;
    EventHandle gameOver_;
    engine::Ref<engine::SceneObject> gameEntry_;
    OfferChooser chooser_;
    bool saidNoOffers_ = false;
    int bonusAskedFrame_ = -1;
    int reviveAskedFrame_ = -1;
    int revivesAsked_ = 0;
    bool rewardsNoted_ = false;
    std::vector<std::pair<std::string, int>> rewards_;
    int revives_ = 0;
    bool unloadSeen_ = false;
    bool backAfterBattle_ = false;
    EventHandle relife_;
    // Home runs: whether this visit of the home screen has pressed start, and what the battles came to.
    bool homePressed_ = false;
    int homeSeenFrame_ = -1;
    int stageStarted_ = 0;
    std::vector<std::string> battlesPlayed_;
    std::string homeStop_;
};

}  // namespace Game::App
