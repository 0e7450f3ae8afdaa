/*
 * Hands out tutorial step ids from a queue filled on Awake, and broadcasts when its control is
 * used.
 */
#include "ui/tutorial/GuideBase.h"

#include "core/events/EventManager.h"

namespace Game {

void GuideBase::Awake() {
    // Works on a copy, so popping leaves allGuideIds whole.
    guideIds.assign(allGuideIds.begin(), allGuideIds.end());
}

int GuideBase::Peek() const {
    return guideIds.empty() ? 0 : guideIds.front();
}

int GuideBase::Pop() {
    if (guideIds.empty())
        return 0;
    int id = guideIds.front();
    guideIds.pop_front();
    return id;
}

std::vector<int> GuideBase::GetAllGuideIds() const {
    return {guideIds.begin(), guideIds.end()};
}

void GuideBase::ExcuteGuide() {
    EventManager::CloseGuideEvent.BroadCastEvent();
    EventManager::OnGuideExcuseEvent.BroadCastEvent();
}

}  // namespace Game
