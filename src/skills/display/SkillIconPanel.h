#pragma once

#include <string>
#include <vector>

#include "battle/player/SkillItemInfo.h"
#include "core/events/IRelease.h"
#include "ui/framework/UIBaseModelPanel.h"

namespace Game {

class Model;

// The base of every battle screen that shows the hero's skills: it keeps one display record per owned
// weapon (left) and per owned passive (right) and hands them, with the hero's bonus lines, to the
// screen's skill strip whenever the roster changes while the screen is shown.
class SkillIconPanel : public UIBaseModelPanel {
  public:
    using Infos = std::vector<SkillItemInfo>;
    using Lines = std::vector<std::string>;

    // Missing lists leave that part of the strip as it is.
    virtual void RefreshSkills(const Infos* lefts, const Infos* rights, const Lines* factors) = 0;
    virtual void ShowSkillInfo() = 0;
    virtual void HideSkillInfo() = 0;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Refresh(ParamPtr param) override;
    void Dispose() override;

    // Rebuilds both record lists from the hero; the argument is ignored.
    void RefreshSkillIcon(Model* skillModel = nullptr);

    const Infos& LeftItemInfos() const { return leftItemInfos; }
    const Infos& RightItemInfos() const { return rightItemInfos; }

  protected:
    // Records are reused and never removed: a lost skill leaves a hidden record.
    Infos leftItemInfos;
    Infos rightItemInfos;

  private:
    void Subscribe();
    void Unsubscribe();

    std::vector<EventHandle> handles_;
};

}  // namespace Game
