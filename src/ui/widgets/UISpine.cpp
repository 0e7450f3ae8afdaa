/*
 * Plays skeletal animation states for interface figures through one shared function,
 * PlaySpineAnim. UISpine and UISpineView look up a SkeletonGraphic first, in Awake and Init
 * respectively, and then forward their PlayAnim calls with it. A PlayAnim made before that lookup,
 * or after a failed one, passes a null skeleton and returns without calling the finish callback.
 */
#include "ui/widgets/UISpine.h"

#include <exception>
#include <string>

#include "battle/views/SpineView.h"
#include "core/Tools.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"

namespace Game {

void PlaySpineAnim(engine::SkeletonPlayer* skeleton, GlobalEnum::SpineAnimState state, bool loop,
                   std::function<void()> finish) {
    if (!skeleton)
        return;
    try {
        // The setup pose comes first so that bones and slots the new animation does not key keep
        // nothing from the previous one.
        skeleton->SetToSetupPose();
        std::string_view name = SpineView::AnimName(state);
        auto entry = skeleton->SetAnimation(name, loop);
        if (!entry) {
            engine::Log::Error("spine 动画异常:" + std::string(name) + " cannot be played on " +
                               skeleton->PlayerPath());
            return;
        }
        entry->trackTime = 0.f;
        // A looping play drops `finish`, because a track's complete event comes at the end of each
        // pass, not once.
        if (!loop && finish)
            entry->onComplete = [finish = std::move(finish)](engine::TrackEntry&) { Tools::Notify(finish); };
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("spine 动画异常:") + e.what());
    }
}

void UISpine::Awake() {
    m_Graphic = GetObject().GetComponent<engine::SkeletonGraphic>();
    m_RectTran = GetObject().GetComponent<engine::RectTransform>();
}

void UISpine::OnChangePos(engine::Vec2 pos) {
    if (engine::RectTransform* rt = m_RectTran.Get())
        rt->anchoredPosition = pos;
}

void UISpine::PlayAnim(GlobalEnum::SpineAnimState state, bool loop, std::function<void()> callBack) {
    PlaySpineAnim(m_Graphic.Get(), state, loop, std::move(callBack));
}

void UISpine::Show() {
    GetObject().SetActive(true);
}

void UISpine::Hide() {
    GetObject().SetActive(false);
}

void UISpineView::Init() {
    GameView::Init();
    SpineAnimation_ = GetObject().GetComponent<engine::SkeletonGraphic>();
    // The object's own graphic wins. After it only the first direct child is tried, so a graphic
    // on a later child is not found.
    if (SpineAnimation_)
        return;
    const auto& children = GetObject().Children();
    if (children.empty()) {
        engine::Log::Error(" SkeletonGraphic 初始化失败");
        return;
    }
    SpineAnimation_ = children.front()->GetComponent<engine::SkeletonGraphic>();
    if (!SpineAnimation_)
        engine::Log::Error("SkeletonGraphic 初始化失败");
}

void UISpineView::PlayAnim(GlobalEnum::SpineAnimState state, int loop, std::function<void()> finish, float) {
    // A count of 0 or below plays once; 1 and above loop.
    PlaySpineAnim(SpineAnimation_, state, loop > 0, std::move(finish));
}

}  // namespace Game
