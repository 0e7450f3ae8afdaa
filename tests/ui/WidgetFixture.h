#pragma once

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace widget_test {

// A headless engine with one full-screen canvas to put widgets on.
class WidgetTest : public ::testing::Test {
  protected:
    WidgetTest() {
        canvas = &engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto& rt = canvas->AddComponent<engine::RectTransform>();
        rt.anchorMin = {0.f, 0.f};
        rt.anchorMax = {1.f, 1.f};
        rt.sizeDelta = {0.f, 0.f};
    }

    // A node of `size` reference pixels centred on its parent, optionally with an image to be hit.
    engine::SceneObject& Node(engine::SceneObject& parent, const char* name, engine::Vec2 size = {200, 100},
                              bool image = true) {
        auto& o = engine::SceneObject::Create(name, &parent);
        o.AddComponent<engine::RectTransform>().sizeDelta = size;
        if (image)
            o.AddComponent<engine::Image>();
        return o;
    }

    engine::testing::Headless h;
    engine::SceneObject* canvas = nullptr;
};

}  // namespace widget_test
