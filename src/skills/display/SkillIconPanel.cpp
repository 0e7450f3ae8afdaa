/*
 * Keeps the skill records of a battle screen in step with the hero. Showing the panel subscribes
 * to the hero's add, level-up and remove events; each of them, like Refresh, rebuilds both lists
 * and passes them to the derived screen's RefreshSkills. Hiding or disposing ends the
 * subscriptions.
 */
#include "skills/display/SkillIconPanel.h"

#include "battle/player/PlayerModel.h"
#include "battle/player/SkillModelBase.h"
#include "tables/rows/ResourceRows.h"

namespace Game {

namespace {

// Hides every record, then reuses them from the front: with 3 records and 2 skills, the first two
// are shown and the third stays hidden.
void Fill(SkillIconPanel::Infos& infos, const std::vector<SkillModelBase*>& skills) {
    for (SkillItemInfo& info : infos)
        info.Show = false;
    size_t k = 0;
    for (const SkillModelBase* skill : skills) {
        if (!skill)
            continue;
        if (k == infos.size())
            infos.emplace_back();
        // Taken only after the list has grown, since emplace_back may move the records and
        // invalidate earlier references.
        SkillItemInfo& info = infos[k++];
        info.Id = skill->SkillId();
        info.Show = true;
        info.Lv = skill->LV();
        info.IconId = skill->ArtResTable() ? skill->ArtResTable()->IconId : std::string();
    }
}

}  // namespace

void SkillIconPanel::Init() {
    UIBaseModelPanel::Init();
    leftItemInfos.clear();
    rightItemInfos.clear();
}

void SkillIconPanel::Show() {
    UIBaseModelPanel::Show();
    Subscribe();
    RefreshSkillIcon();
}

void SkillIconPanel::Hide() {
    UIBaseModelPanel::Hide();
    Unsubscribe();
}

void SkillIconPanel::Refresh(ParamPtr param) {
    UIBaseModelPanel::Refresh(std::move(param));
    RefreshSkillIcon();
}

void SkillIconPanel::Dispose() {
    Unsubscribe();
    UIBaseModelPanel::Dispose();
    leftItemInfos.clear();
    rightItemInfos.clear();
}

void SkillIconPanel::Subscribe() {
    // Releasing first keeps a second Show without a Hide from doubling the handlers.
    Unsubscribe();
    if (!playerModel)
        return;
    // The handlers capture this panel, so they must be released before it goes away.
    auto refresh = [this](Model* m) { RefreshSkillIcon(m); };
    handles_.push_back(playerModel->OnAddSkillEvent.Subscribe(refresh));
    handles_.push_back(playerModel->OnSkillLevelUpEvent.Subscribe(refresh));
    handles_.push_back(playerModel->OnRemoveSkillEvent.Subscribe(refresh));
}

void SkillIconPanel::Unsubscribe() {
    for (EventHandle& h : handles_)
        h.Release();
    handles_.clear();
}

void SkillIconPanel::RefreshSkillIcon(Model*) {
    if (!playerModel)
        return;
    Fill(leftItemInfos, playerModel->ActiveSkills());
    Fill(rightItemInfos, playerModel->PassiveSkills());
    // The strip gets a pointer to this local list, valid only during the call.
    const Lines factors = playerModel->GetAllFactor();
    RefreshSkills(&leftItemInfos, &rightItemInfos, &factors);
}

}  // namespace Game
