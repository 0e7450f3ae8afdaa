#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/player/SkillItemInfo.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Game {

class SkillIconItem;
class PasitiveSkillItemInfo;

// The skill strip of a battle screen: the weapon icons left and the passive icons right under
// "ActiveSkillInfo", which slides in from its place in the template, and the list of attribute
// bonuses under "PasitiveSkillInfo", which slides in beside it.
class SkillContentComp : public engine::Component {
  public:
    using Infos = std::vector<SkillItemInfo>;
    using Lines = std::vector<std::string>;

    // Template settings (local positions the two parts slide to).
    engine::Vec3 activeSkillEndPos{0.f, -420.f, 0.f};
    engine::Vec3 pasitiveSkillEndPos{-625.f, 55.f, 0.f};

    void Init(bool showPasitiveSkillInfo);
    void Open();
    void Close();
    // Missing lists stop the refresh at that step.
    void RefreshSkills(const Infos* lefts, const Infos* rights, const Lines* factors);
    // Icon only (the level-up panel's preview).
    void RefreshLeftIcons(const Infos* lefts);
    void RefreshRightIcons(const Infos* rights);

    bool ShowPasitiveSkillInfo() const { return showPasitiveSkillInfo; }
    const std::vector<SkillIconItem*>& LeftIcons() const { return leftIcons; }
    const std::vector<SkillIconItem*>& RightIcons() const { return rightIcons; }
    const std::vector<PasitiveSkillItemInfo*>& FactorLines() const { return pasitiveSkillItemInfos; }

  private:
    // Shows the part at its start and slides it to its end over half a second.
    void Slide(engine::SceneObject* part, engine::Vec3 from, engine::Vec3 to, engine::Tween& tween);
    // Lines are made on demand from the template, reused, and hidden beyond the count.
    void RefreshFactorLines(const Lines& factors);

    engine::SceneObject* left = nullptr;
    engine::SceneObject* right = nullptr;
    engine::SceneObject* pasitiveSkill = nullptr;
    engine::SceneObject* activeSkill = nullptr;
    std::vector<SkillIconItem*> leftIcons;
    std::vector<SkillIconItem*> rightIcons;
    engine::Vec3 activeSkillStartPos{};
    engine::Vec3 pasitiveSkillStartPos{};
    engine::Tween activeTweener;
    engine::Tween pasitiveTweener;
    bool showPasitiveSkillInfo = true;
    engine::SceneObject* pasitiveSkillItemInfo = nullptr;
    std::vector<PasitiveSkillItemInfo*> pasitiveSkillItemInfos;
    std::optional<engine::Vec3> designActiveEndPos_;
};

}  // namespace Game
