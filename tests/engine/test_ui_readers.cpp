/*
 * Builds a scene from one JSON document and checks that the UI components end up with the values
 * written there. The text is parsed, TemplateBuilder creates the objects through the engine's
 * registry, and the test then looks nodes up by path and reads their fields. The document also
 * holds a node with unusable values, which must be logged without stopping the build. Node names
 * in the document and paths in the test have to be changed together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/testing/Headless.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using engine::SceneObject;
using engine::TemplateBuilder;

// A tab bar and a pager as a document would describe them.
constexpr const char* kDocument = R"({"name": "Tabs", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "components": [{"type": "RectTransform", "size": [600, 100]},
                                   {"type": "ToggleGroup", "allowSwitchOff": true}],
     "children": [
       {"name": "Tab0", "components": [{"type": "RectTransform", "size": [200, 100]}, {"type": "Image"},
          {"type": "Toggle", "isOn": true, "graphic": "Canvas/Bar/Tab0/On", "group": "Canvas/Bar"}],
        "children": [{"name": "On", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
       {"name": "Tab1", "components": [{"type": "RectTransform", "size": [200, 100]}, {"type": "Image"},
          {"type": "Toggle", "group": "Canvas/Bar"}]}]},
    {"name": "View", "components": [{"type": "RectTransform", "size": [400, 300]}, {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": "Canvas/View/Content", "vertical": false, "inertia": false,
         "movementType": "Unrestricted"},
        {"type": "EventTrigger"}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform"},
        {"type": "HorizontalLayoutGroup", "padding": [10, 20, 5, 15], "spacing": 8, "childAlignment": "MiddleCenter"},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]}]},
    {"name": "Label", "components": [{"type": "RectTransform"},
        {"type": "Text", "text": "x", "material": "TC SDF Material_Title", "colorGradient": false, "richText": false}]},
    {"name": "Icon", "components": [{"type": "RectTransform"},
        {"type": "Image", "sprite": "UI/btn_close", "alphaHitTestMinimumThreshold": 0.1}]},
    {"name": "Odd", "components": [{"type": "RectTransform"}, {"type": "Text", "material": "TC SDF Material_Nope"},
        {"type": "ContentSizeFitter", "verticalFit": "Sideways"}]}]}]})";

// Paths inside the document start at the root's name, as in "Canvas/Bar/Tab0/On", while FindChild
// starts below the canvas. Several references point at a child nested in the node that names it,
// so they cannot depend on the target having been read earlier in the text.
TEST(UiReaders, DocumentsSetEveryWidgetUp) {
    engine::testing::Headless h;
    auto doc = TemplateBuilder::ParseText(kDocument, "scene", "Tabs.json");
    ASSERT_TRUE(doc);
    // The builder gets the registry of the running headless engine, so h has to exist first.
    auto roots = TemplateBuilder(h.GetEngine().Registry()).BuildScene(*doc, "Tabs.json");
    // Must stop the test on failure, since roots[0] is read next.
    ASSERT_EQ(roots.size(), 1u);
    SceneObject& canvas = *roots[0];

    auto* group = canvas.FindChild("Bar")->GetComponent<engine::ToggleGroup>();
    auto* tab0 = canvas.FindChild("Bar/Tab0")->GetComponent<engine::Toggle>();
    auto* tab1 = canvas.FindChild("Bar/Tab1")->GetComponent<engine::Toggle>();
    // These pointers are dereferenced from here on, hence an assertion that ends the test.
    ASSERT_TRUE(group && tab0 && tab1);
    EXPECT_TRUE(group->allowSwitchOff);
    EXPECT_TRUE(tab0->IsOn());
    // The document gives a node path, but the field ends up holding that node's Image component.
    EXPECT_EQ(tab0->graphic.Get(), canvas.FindChild("Bar/Tab0/On")->GetComponent<engine::Image>());
    EXPECT_EQ(tab0->Group(), group);
    // Both tabs name the group on their own side; the group lists them without the document
    // listing its members.
    EXPECT_EQ(group->Toggles().size(), 2u);
    tab1->SetIsOn(true);
    // Switching one tab on turns the other off. The group's allowSwitchOff is set, and that does
    // not loosen this rule.
    EXPECT_FALSE(tab0->IsOn());

    auto* scroll = canvas.FindChild("View")->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The content reference resolves to a component, so the comparison goes through the object
    // that owns it.
    EXPECT_EQ(&scroll->content->GetObject(), canvas.FindChild("View/Content"));
    EXPECT_FALSE(scroll->vertical);
    EXPECT_FALSE(scroll->inertia);
    EXPECT_EQ(scroll->movementType, engine::ScrollMovement::Unrestricted);
    EXPECT_NE(canvas.FindChild("View")->GetComponent<engine::RectMask2D>(), nullptr);
    EXPECT_NE(canvas.FindChild("View")->GetComponent<engine::EventTrigger>(), nullptr);
    auto* layout = canvas.FindChild("View/Content")->GetComponent<engine::HorizontalLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    // The document's order is left, right, top, bottom: [10, 20, 5, 15] puts 20 on the right and 5
    // at the top. All four numbers differ, so a mixed-up order shows. Whole numbers like these are
    // exact in a float and can be compared with EXPECT_EQ.
    EXPECT_EQ(layout->padding.right, 20.f);
    EXPECT_EQ(layout->padding.top, 5.f);
    EXPECT_EQ(layout->spacing, 8.f);
    EXPECT_EQ(layout->childAlignment, engine::ChildAlignment::MiddleCenter);
    EXPECT_EQ(canvas.FindChild("View/Content")->GetComponent<engine::ContentSizeFitter>()->horizontalFit,
              engine::FitMode::PreferredSize);

    auto* label = canvas.FindChild("Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->MaterialName(), "TC SDF Material_Title");
    EXPECT_FALSE(label->colorGradient);
    EXPECT_FALSE(label->richText);
    // 0.1 has no exact binary form, so this allows a few units of rounding.
    EXPECT_FLOAT_EQ(canvas.FindChild("Icon")->GetComponent<engine::Image>()->alphaHitTestMinimumThreshold,
                    0.1f);

    // Bad values are reported with the node and keep the defaults.
    EXPECT_EQ(canvas.FindChild("Odd")->GetComponent<engine::Text>()->material, nullptr);
    // The log is searched for the offending value itself, so a message has to quote what the
    // document said.
    EXPECT_TRUE(h.log.Contains("TC SDF Material_Nope"));
    EXPECT_TRUE(h.log.Contains("Sideways"));
    // The fitter still exists: a bad enum word costs only its own field, not the component or the
    // scene.
    EXPECT_EQ(canvas.FindChild("Odd")->GetComponent<engine::ContentSizeFitter>()->verticalFit,
              engine::FitMode::Unconstrained);
}

}  // namespace
