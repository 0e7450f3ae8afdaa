#pragma once

#include <limits>

#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"

namespace engine {
class TrailRenderer;
}

namespace Game {

// Track shot: a volley of shots around one random heading that bounce off the screen edges, each
// losing a pierce per contact, until the volley's duration is over.
class Skill30003 : public WeaponSkillModel<TrackTableTable, WeaponCd::WithDuration> {
  public:
    using WeaponSkillModel::WeaponSkillModel;
};

// One track shot. Its child "Trail" starts without a tail, so a pooled shot does not draw a streak
// from where it last flew, and grows its tail once it is under way.
class Skill30003ItemView : public SkillItemView {
  public:
    static constexpr const char* kTrailPath = "Trail";
    static constexpr float kTrailTime = 0.6f;
    static constexpr double kTrailDelay = 0.08;

    void Init() override;
    void Dispose() override;
    // Records where the shot was when it got its speed: the next bounce reflects the path from there.
    void SetSpeed(float s) override;
    // Turns the shot to that heading and records the turning point.
    void TurnTo(float angle);
    engine::TrailRenderer* Trail() const { return trail; }

    float TrailTime = kTrailTime;
    engine::Vec3 LastPos{};
    // Timer time of the last bounce; the first edge always bounces.
    double lastChangeDirTime = std::numeric_limits<double>::lowest();

  private:
    void ShowTrail();

    engine::TrailRenderer* trail = nullptr;
};

class Skill30003View : public SkillExcuteCDView {
  public:
    static constexpr float kInterval = 0.1f;
    // Each shot leaves up to this many degrees either side of the volley's heading.
    static constexpr float rangeAngle = 30.f;
    // Two edges touched within this time (a corner) turn the shot once.
    static constexpr double kTurnGap = 0.15;

    void Init() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;

  protected:
    void OnItemTrigger(TriggerView* item, ViewBase* other) override;

  private:
    void Spawn(float baseAngle);
};

}  // namespace Game
