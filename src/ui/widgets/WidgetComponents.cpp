/*
 * Teaches the component registry how to build the game's widgets from JSON. Each registration
 * pairs a type name with an optional reader that copies properties into the new component. Widgets
 * built on an engine button, toggle, toggle group or text run the engine's reader first and then
 * add their own keys. Those engine readers are looked up once, while this registration runs, so
 * the engine's components have to be in the registry beforehand.
 */
#include "ui/widgets/WidgetComponents.h"

#include <nlohmann/json.hpp>

#include "engine/app/JsonProps.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"
#include "ui/tutorial/GuideBase.h"
#include "ui/widgets/MyText.h"
#include "ui/widgets/MyToggle.h"
#include "ui/widgets/MyToggleGroup.h"
#include "ui/widgets/PageView.h"
#include "ui/widgets/SliderController.h"
#include "ui/widgets/TipItem.h"
#include "ui/widgets/TipPanelView.h"
#include "ui/widgets/TipPanelViewHelper.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIEvent.h"
#include "ui/widgets/UIFlowLight.h"
#include "ui/widgets/UISpine.h"
#include "ui/widgets/UIText.h"

namespace Game {

using engine::TemplateContext;
using nlohmann::json;

namespace {

// The engine's reader for a base class, so the game's widgets read what the engine's read.
engine::ComponentRegistry::Reader BaseReader(const engine::ComponentRegistry& registry,
                                             std::string_view name) {
    // Returns the reader by value, so the lambdas below own a copy and do not depend on the
    // registry entry staying where it is. An unknown name gives an empty reader, which is why each
    // use tests it before calling; the widget then gets only its own keys.
    if (const auto* entry = registry.Find(name))
        return entry->reader;
    return {};
}

// Each key falls back to the member's current value, so a key that is absent keeps the default set
// in the class. A key that is present with an incompatible type makes nlohmann's value() throw
// instead of falling back.
void ReadUIButton(UIButton& c, const json& p) {
    c.ID = p.value("ID", c.ID);
    c.DefaultAudio = p.value("DefaultAudio", c.DefaultAudio);
}

}  // namespace

void RegisterWidgetComponents(engine::ComponentRegistry& registry) {
    auto button = BaseReader(registry, "Button");
    // The base reader is captured by value because the lambda is kept by the registry and runs
    // after the local `button` is gone.
    registry.Register<UIButton>("UIButton", [button](UIButton& c, const json& p, TemplateContext& ctx) {
        if (button)
            button(c, p, ctx);
        // Runs after the base reader, so where both read the same key the widget's own reading is
        // the one that stays.
        ReadUIButton(c, p);
    });
    registry.Register<UIIgnoreAlphaButton>(
        "UIIgnoreAlphaButton", [button](UIIgnoreAlphaButton& c, const json& p, TemplateContext& ctx) {
            if (button)
                button(c, p, ctx);
            ReadUIButton(c, p);
            // Documents must spell the key exactly like this; any other spelling leaves the
            // default threshold.
            c.alpahThreshold = p.value("alpahThreshold", c.alpahThreshold);
        });
    registry.Register<GuidanceCompBtn>("GuidanceCompBtn",
                                       [button](GuidanceCompBtn& c, const json& p, TemplateContext& ctx) {
                                           if (button)
                                               button(c, p, ctx);
                                           ReadUIButton(c, p);
                                           c.GuideId = p.value("GuideId", c.GuideId);
                                       });
    registry.Register<UIBornButton>("UIBornButton",
                                    [button](UIBornButton& c, const json& p, TemplateContext& ctx) {
                                        if (button)
                                            button(c, p, ctx);
                                        // Only ID is read here, so a DefaultAudio key is not
                                        // picked up by this step as it is for the buttons above.
                                        c.ID = p.value("ID", c.ID);
                                    });

    auto toggle = BaseReader(registry, "Toggle");
    registry.Register<MyToggle>("MyToggle", [toggle](MyToggle& c, const json& p, TemplateContext& ctx) {
        if (toggle)
            toggle(c, p, ctx);
        c.Index = p.value("Index", c.Index);
        c.DefaultAudio = p.value("DefaultAudio", c.DefaultAudio);
    });
    auto group = BaseReader(registry, "ToggleGroup");
    registry.Register<MyToggleGroup>("MyToggleGroup",
                                     [group](MyToggleGroup& c, const json& p, TemplateContext& ctx) {
                                         if (group)
                                             group(c, p, ctx);
                                         // The page view is named by a path and resolved through
                                         // the template context. With no path the setter is not
                                         // called, and the group keeps whatever page view it had.
                                         if (auto path = p.value("pageView", std::string()); !path.empty())
                                             c.SetPageView(ctx.FindComponent<PageView>(path));
                                     });
    registry.Register<MyToggleContentItem>("MyToggleContentItem",
                                           [](MyToggleContentItem& c, const json& p, TemplateContext&) {
                                               c.ToggleIndex = p.value("ToggleIndex", c.ToggleIndex);
                                           });
    registry.Register<PageView>("PageView", [](PageView& c, const json& p, TemplateContext&) {
        c.speed = p.value("speed", c.speed);
    });
    registry.Register<SliderController>("SliderController",
                                        [](SliderController& c, const json& p, TemplateContext& ctx) {
                                            c.CellScale = p.value("CellScale", c.CellScale);
                                            // Same rule as for MyToggleGroup: an absent or empty
                                            // path leaves the page view untouched.
                                            if (auto path = p.value("pageView", std::string()); !path.empty())
                                                c.SetPageView(ctx.FindComponent<PageView>(path));
                                        });
    registry.Register<UIEvent>("UIEvent");
    auto text = BaseReader(registry, "Text");
    registry.Register<MyText>("MyText", [text](MyText& c, const json& p, TemplateContext& ctx) {
        if (text)
            text(c, p, ctx);
        c.languageId = p.value("languageId", c.languageId);
    });
    registry.Register<UIText>("UIText", [text](UIText& c, const json& p, TemplateContext& ctx) {
        // UIText has no keys of its own; translation happens later, when the component is enabled
        // or SetText is called.
        if (text)
            text(c, p, ctx);
    });
    registry.Register<TipItem>("TipItem", [](TipItem& c, const json&, TemplateContext& ctx) {
        // The item is given the whole template node rather than its properties. Outside a node
        // there is nothing to hand over and the item is left as it is.
        if (const json* node = ctx.CurrentNode())
            c.SetTemplateNode(*node);
    });
    registry.Register<TipPanelView>("TipPanelView", [](TipPanelView& c, const json& p, TemplateContext& ctx) {
        c.SetTipItem(ctx.FindComponent<TipItem>(p.value("TipItem", std::string())));
        c.SetTipsItemTrans(ctx.FindObject(p.value("TipsItemTrans", std::string())));
    });
    registry.Register<TipPanelViewHelper>("TipPanelViewHelper");
    registry.Register<UISpine>("UISpine");
    registry.Register<UISpineView>("UISpineView", [](UISpineView& c, const json& p, TemplateContext& ctx) {
        // The flag sits behind a getter and setter, so it is read into a local. Starting from the
        // current value means the setter writes back the same value if the property reader leaves
        // the local alone.
        bool fixed = c.IsFixed();
        engine::props::Bool(p, "IsFixed", fixed, ctx);
        c.SetIsFixed(fixed);
    });
    registry.Register<UIFlowLight>("UIFlowLight", [](UIFlowLight& c, const json& p, TemplateContext& ctx) {
        // Only these three fields come from the document; the width, height and offset rates keep
        // their class defaults here.
        engine::props::ColorValue(p, "tintCol", c.tintCol, ctx);
        engine::props::Float(p, "speed", c.speed, ctx);
        engine::props::Bool(p, "directR", c.directR, ctx);
    });
    // The tutorial anchor the buttons and toggles look for on their own object.
    registry.Register<GuideBase>("GuideBase", [](GuideBase& c, const json& p, TemplateContext&) {
        // Accepts only an array and skips entries that are not integers: [3, "4", 5.5, 7] adds 3
        // and 7. Ids are appended, so ones already in the list remain.
        if (auto it = p.find("allGuideIds"); it != p.end() && it->is_array())
            for (const auto& id : *it)
                if (id.is_number_integer())
                    c.allGuideIds.push_back(id.get<int>());
    });
}

}  // namespace Game
