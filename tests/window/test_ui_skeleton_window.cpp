/*
 * Draws a skeleton figure on a canvas offscreen and judges it by single pixels read back from the
 * frame. The fixture writes a small rig and its picture to a temporary folder, starts a headless
 * engine over it and lays a blue backdrop. Tests add figures above the backdrop, run frames so
 * that they load and pose, and then compare At with red for the figure or blue for the backdrop.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Offscreen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"

namespace {

using engine::SceneObject;

// Pixels are compared as whole 32-bit words: alpha in the top byte, then red, green and blue.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// A 192x108 frame with a canvas at scale 1 (a canvas unit is a pixel) filled by a blue image.
class SkeletonOnCanvas : public ::testing::Test {
  protected:
    // The process id keeps test processes that run side by side out of each other's folder.
    std::filesystem::path content =
        std::filesystem::temp_directory_path() / ("emberwake-uiskel-" + std::to_string(::getpid()));
    // Members are initialised in the order they are declared, so the files exist before the engine
    // below is built over them. The bool is there to give the call a place in that order.
    bool made = Prepare();
    engine::testing::Headless h{Options()};
    SceneObject& canvas = MakeCanvas();

    ~SkeletonOnCanvas() override {
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
    }
    bool Prepare() {
        std::filesystem::create_directories(content / "rigs");
        // A 0.2-unit red body lifted 0.1 unit above the root.
        std::ofstream(content / "rigs" / "Badge.json") << R"({
          "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "y": 0.1} ],
          "slots": [ {"name": "body", "bone": "body", "sprite": "red.png"} ],
          "animations": { "Idle": { "duration": 1 } }
        })";
        offscreen::WriteSolidPng(content / "red.png", 20, kRed);
        return true;
    }
    engine::testing::HeadlessOptions Options() { return offscreen::Options(192, 108, content); }
    SceneObject& MakeCanvas() {
        auto& c = SceneObject::Create("Canvas");
        c.AddComponent<engine::Canvas>();
        auto& bg = SceneObject::Create("Backdrop", &c);
        auto& rt = bg.AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the backdrop over the whole
        // canvas.
        rt.anchorMin = {0.f, 0.f};
        rt.anchorMax = {1.f, 1.f};
        rt.sizeDelta = {0.f, 0.f};
        bg.AddComponent<engine::Image>().color = {0.f, 0.f, 1.f, 1.f};
        return c;
    }
    // A figure whose pivot sits 50 right of and 20 above the screen centre: (146, 34) in pixels.
    engine::SkeletonGraphic& Figure(SceneObject& parent) {
        auto& o = SceneObject::Create("Figure", &parent);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.sizeDelta = {40.f, 40.f};
        rt.anchoredPosition = {50.f, 20.f};
        auto& g = o.AddComponent<engine::SkeletonGraphic>();
        g.rigName = "Badge";
        g.animationName = "Idle";
        return g;
    }
    // Each call renders again and overwrites the same screenshot, so the picture kept is that of
    // the last pixel asked for.
    uint32_t At(int x, int y) {
        h.Render();
        auto& r = static_cast<engine::SdlRenderer&>(h.GetEngine().GetRenderer());
        r.SaveScreenshot(std::filesystem::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / "ui_skeleton.png");
        engine::SurfacePtr s = r.ReadPixels();
        // A failed read gives 0, which equals neither colour, so the comparison fails.
        if (!s)
            return 0;
        // The pitch counts bytes per row, so the row is found on a byte pointer before x indexes
        // 32-bit pixels.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
};

TEST_F(SkeletonOnCanvas, TheRigIsDrawnOverTheImageOnItsPivotAtTheCanvasScale) {
    Figure(canvas);
    h.RunFrames(2);
    // The body spans 20 units around (146, 24): the root at the pivot, the bone 10 units up.
    EXPECT_EQ(At(146, 24), kRed);
    // The body covers about x 136 to 156 and y 14 to 34. These two points lie just inside opposite
    // corners, while y = 38 and y = 12 below fall just outside.
    EXPECT_EQ(At(138, 17), kRed);
    EXPECT_EQ(At(154, 31), kRed);
    EXPECT_EQ(At(146, 38), kBlue) << "below the body";
    EXPECT_EQ(At(146, 12), kBlue) << "above the body";
    EXPECT_EQ(At(40, 54), kBlue);
}

TEST_F(SkeletonOnCanvas, ColourGroupsAndMasksApplyAsToOtherGraphics) {
    struct Case {
        const char* name;
        float graphicAlpha;
        float groupAlpha;
        bool masked;  // under a mask whose rect lies left of the figure
        uint32_t expected;
    };
    // Each case after the first changes one thing, so a failure points at the alpha, the group or
    // the mask.
    const Case cases[] = {
        {"plain", 1.f, 1.f, false, kRed},
        {"transparent graphic", 0.f, 1.f, false, kBlue},
        {"transparent group", 1.f, 0.f, false, kBlue},
        {"masked out", 1.f, 1.f, true, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& holder = SceneObject::Create("Holder", &canvas);
        auto& rt = holder.AddComponent<engine::RectTransform>();
        rt.anchorMin = {0.f, 0.f};
        // A masked holder spans x 0 to 96 of the 192 pixels, so the figure at 146 falls outside
        // it.
        rt.anchorMax = {c.masked ? 0.5f : 1.f, 1.f};
        rt.sizeDelta = {0.f, 0.f};
        rt.pivot = {0.f, 0.5f};
        if (c.masked)
            holder.AddComponent<engine::RectMask2D>();
        holder.AddComponent<engine::CanvasGroup>().alpha = c.groupAlpha;
        // The holder's local origin moves with its rect: place the figure by the screen.
        auto& g = Figure(holder);
        // Anchored to the holder's left middle, x counts from the screen's left edge whatever the
        // holder's width. The pivot lands on (146, 34) again, since 54 - 20 = 34.
        g.GetObject().GetComponent<engine::RectTransform>()->anchorMin = {0.f, 0.5f};
        g.GetObject().GetComponent<engine::RectTransform>()->anchorMax = {0.f, 0.5f};
        g.GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {146.f, 20.f};
        g.color.a = c.graphicAlpha;
        h.RunFrames(1);
        EXPECT_EQ(At(146, 24), c.expected);
        // Destroyed at once, so that no red figure from this case is left for the next one to
        // read.
        SceneObject::DestroyImmediate(holder);
    }
}

}  // namespace
