/*
 * Fills the two hang-up views from their JSON template properties and registers them by component
 * name. The template loader calls the readers with the node's properties and a context that turns
 * paths into objects. Optional properties that are absent leave a null reference or the view's
 * default, while unusable required values are reported through the context.
 */
#include "ui/home/HangUpUIComponents.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/NodePath.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelRegistry.h"
#include "ui/home/HungUpView.h"
#include "ui/home/SelectAutoHeroPanel.h"
#include "ui/home/SelectAutoHeroPanelView.h"
#include "ui/widgets/UIButton.h"

namespace Game {

namespace {

using nlohmann::json;

// A missing key and a value that is not a string both give an empty path, which the callers treat
// as "not given".
std::string PathOf(const json& p, const char* key) {
    auto it = p.find(key);
    return it != p.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A referenced node, when the property is given.
template <class T>
T* Ref(const json& p, const char* key, engine::TemplateContext& ctx) {
    const std::string path = PathOf(p, key);
    return path.empty() ? nullptr : ctx.FindComponent<T>(path);
}

void ReadHungUpView(HungUpView& v, const json& p, engine::TemplateContext& ctx) {
    v.StartBattleBtn = Ref<UIButton>(p, "startBtn", ctx);
    v.TakeRewardBtn = Ref<UIButton>(p, "takeBtn", ctx);
    // FindObject is called only for a path that was given, so the field otherwise keeps its
    // default.
    if (const std::string path = PathOf(p, "fighting"); !path.empty())
        v.Fighting = ctx.FindObject(path);
    if (const std::string path = PathOf(p, "finished"); !path.empty())
        v.Finished = ctx.FindObject(path);
    if (const std::string path = PathOf(p, "idleHint"); !path.empty())
        v.IdleHint = ctx.FindObject(path);
    v.autoTime = Ref<engine::Text>(p, "autoTime", ctx);
    v.countText = Ref<engine::Text>(p, "countText", ctx);
    v.runImage = Ref<engine::Image>(p, "runImage", ctx);
    v.heroItem = PathOf(p, "heroItem");
    // Entries that are not strings or whose object is not found are skipped, so the slots may be
    // fewer than the array's items; the rest keep their order.
    if (auto it = p.find("slots"); it != p.end() && it->is_array())
        for (const json& s : *it)
            if (engine::SceneObject* o = s.is_string() ? ctx.FindObject(s.get<std::string>()) : nullptr)
                v.autoRoleSlots.push_back(o);
    if (auto it = p.find("runFrames"); it != p.end() && it->is_array())
        for (const json& f : *it)
            if (f.is_string())
                v.runFrames.push_back(f.get<std::string>());
    // Without a number here the view's own default rate stays.
    if (auto it = p.find("runFrameRate"); it != p.end() && it->is_number())
        v.runFrameRate = it->get<float>();
    if (auto it = p.find("rewardSpacing"); it != p.end() && it->is_number())
        v.rewardSpacing = it->get<float>();
    // This part comes last because it returns early when no list is named; a property read after
    // it would be skipped for such views.
    const std::string list = PathOf(p, "rewardList");
    if (list.empty())
        return;
    v.rewardList = ctx.FindObject(list);
    // The lines are copies of the list's template line, made when there are rewards to show.
    const json* node = ctx.CurrentNode();
    // The lookup starts at the node being read, and the path is the list's path plus the template
    // line's name. Without that line the error is reported, but everything read before it stays
    // set.
    const json* line = node ? engine::ChildNode(*node, list + "/" + HungUpView::kRewardTemplate) : nullptr;
    if (line)
        v.SetRewardNode(*line);
    else
        ctx.Error(list + " has no " + HungUpView::kRewardTemplate + " line to copy");
}

void ReadSelectView(SelectAutoHeroPanelView& v, const json& p, engine::TemplateContext& ctx) {
    // The view's current value serves as the fallback, so an absent key changes nothing.
    v.IsMask = p.value("IsMask", v.IsMask);
    v.AlwaysShow = p.value("AlwaysShow", v.AlwaysShow);
    v.columns = p.value("columns", v.columns);
    // At least one column is enforced: 0 or -2 is reported and then becomes 1.
    if (v.columns < 1) {
        ctx.Error("columns must be at least 1");
        v.columns = 1;
    }
    // Only an array of exactly two items is read, so both indexes exist; another shape keeps the
    // default spacing.
    if (auto it = p.find("spacing"); it != p.end() && it->is_array() && it->size() == 2)
        v.spacing = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace

void RegisterHangUpUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<HungUpView>("HungUpView", ReadHungUpView);
    registry.Register<SelectAutoHeroPanelView>("SelectAutoHeroPanelView", ReadSelectView);
    // Registering the panel class here lets OpenPanelByName find it before any typed OpenPanel
    // call has registered it.
    PanelRegistry::Instance().Register<SelectAutoHeroPanel>();
}

}  // namespace Game
