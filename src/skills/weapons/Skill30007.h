#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"
#include "world/PathHelper.h"

namespace engine {
class Transform;
}

namespace Game {

// Axe: axes thrown up and over in an arc, landing somewhere between the ends of the row's two paths
// on the side the hero faces. It keeps the two paths, read once from the path file on its first
// refresh; a path the file lacks leaves that side empty and the axe idle.
class Skill30007 : public WeaponSkillModel<AxTableTable, WeaponCd::Unclamped> {
  public:
    using WeaponSkillModel::WeaponSkillModel;

    void Refresh() override;

    // The paths of PathId[0] and PathId[1]; none when the row or the file does not give them.
    const std::optional<BerierPathItemData>& ItemDataRightMin() const { return itemDataRightMin; }
    const std::optional<BerierPathItemData>& ItemDataRightMax() const { return itemDataRightMax; }

  private:
    void ReadPaths();

    // Copies: the file's data may be read again while the model lives.
    std::optional<BerierPathItemData> itemDataRightMin;
    std::optional<BerierPathItemData> itemDataRightMax;
    bool pathsRead = false;
};

// One axe. The item itself flies the arc unturned (the arc moves it along its own axes); only its
// child "Item" sprite spins, RotateSpeed degrees a frame.
class Skill30007ItemView : public SkillItemView {
  public:
    static constexpr const char* kSpritePath = "Item";
    static constexpr float kRotateSpeed = 8.f;
    static constexpr float kMoveDuration = 2.f;

    void Init() override;
    void UpdateView() override;

    engine::Transform* Sprite() const { return item; }

    float RotateSpeed = kRotateSpeed;
    // Units of sideways travel a second before the flight time is clamped.
    float MoveDuration = kMoveDuration;

  private:
    engine::Transform* item = nullptr;
};

class Skill30007View : public SkillExcuteCDView {
  public:
    static constexpr float kInterval = 0.3f;
    static constexpr float kMinFlight = 2.2f;
    static constexpr float kMaxFlight = 2.4f;
    // A path gives the throw's start (its first control point) and landing (its fourth).
    static constexpr size_t kControlPoints = 4;

    void Init() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;
    // Also drops the throws still queued.
    void DisposeAllItems() override;

    // The seconds an arc from `start` to `end` takes.
    static float FlightTime(engine::Vec3 start, engine::Vec3 end, float moveDuration);

    std::vector<engine::Vec3> minPos;
    std::vector<engine::Vec3> maxPos;

  protected:
    void OnItemTrigger(TriggerView* item, ViewBase* other) override;

  private:
    void Throw();
};

}  // namespace Game
