/*
 * Gives panel tests a real panel manager over templates written on the spot. The constructor
 * writes the content folder, starts the engine and world, and hands the manager its view; the
 * helpers then open, close and look up panels by their C++ type. Each panel class is empty and
 * differs from the others only in its base and in the flags of its template. Animations advance
 * only through Frames, so Open and Close run a second of frames before they return. Lookups answer
 * with null or -1 where a panel or its view is absent.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameServices.h"
#include "core/GlobalEnum.h"
#include "core/Timer.h"
#include "core/adapt/AdaptComponents.h"
#include "core/events/EventManager.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/CenterScaleOpenPanel.h"
#include "ui/framework/FrameworkComponents.h"
#include "ui/framework/UIBasePanel.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIMgrView.h"
#include "world/GameWorld.h"
#include "world/PoolMgr.h"

namespace panel_test {

// Panels of every kind the manager treats differently. Each has a template of its name, except
// MissingPanel.
class PlainPanel : public Game::UIBasePanel {};
class OtherPlainPanel : public Game::UIBasePanel {};
// Takes its scaling animation from the base class, while the shared mask is asked for by the
// template's IsMask flag.
class MaskedPanel : public Game::CenterScaleOpenPanel {};
// A second type of the same kind lets two masked panels be open at once, since panels are looked
// up by type.
class OtherMaskedPanel : public Game::CenterScaleOpenPanel {};
// Its code equals a plain panel's; the AlwaysShow flag in its template makes the difference.
class StickyPanel : public Game::UIBasePanel {};
class OtherStickyPanel : public Game::UIBasePanel {};
class MissingPanel : public Game::UIBasePanel {};

// Carries one number, so a test can tell which open request a panel received.
struct Param : Game::PanelParamBase {
    explicit Param(int v) : value(v) {}
    int value;
};

// A world over a temporary content folder holding the real manager template and one template per
// test panel: a stretched root with a canvas and the view, and a centred "Content" child with a button.
class PanelFixture : public ::testing::Test {
  protected:
    static engine::testing::HeadlessOptions Options(const std::filesystem::path& dir) {
        engine::testing::HeadlessOptions o;
        o.contentDir = dir;
        return o;
    }
    // Process id plus counter keeps the folders of parallel processes and of successive fixtures
    // apart.
    static std::filesystem::path MakeContent() {
        static int counter = 0;
        auto dir = std::filesystem::temp_directory_path() /
                   ("emberwake-panels-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir / "prefabs");
        std::filesystem::copy_file(
            std::filesystem::path(EMBERWAKE_SOURCE_CONTENT_DIR) / "prefabs" / "UIMgrView.json",
            dir / "prefabs" / "UIMgrView.json");
        // The two flags are mask and always-show, in that order. A new panel class needs its line
        // here, or it behaves like MissingPanel.
        WritePanel(dir, "PlainPanel", false, false);
        WritePanel(dir, "OtherPlainPanel", false, false);
        WritePanel(dir, "MaskedPanel", true, false);
        WritePanel(dir, "OtherMaskedPanel", true, false);
        WritePanel(dir, "StickyPanel", false, true);
        WritePanel(dir, "OtherStickyPanel", false, true);
        return dir;
    }
    static void WritePanel(const std::filesystem::path& dir, const std::string& name, bool mask,
                           bool always) {
        // File, template and root object all carry the panel's class name. The stream is a
        // temporary, so the file is flushed and closed when this statement ends. Content is 600 by
        // 400 around the centre, so a click in the middle of the screen falls on its button.
        std::ofstream(dir / "prefabs" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "root": {"name": ")" << name << R"(", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                 {"type": "Canvas"},
                 {"type": "UIViewBase", "IsMask": )"
            << (mask ? "true" : "false") << R"(, "AlwaysShow": )" << (always ? "true" : "false") << R"(}],
               "children": [{"name": "Content", "components": [
                 {"type": "RectTransform", "anchor": [0.5, 0.5], "size": [600, 400]},
                 {"type": "Image", "color": [1, 1, 1, 1]},
                 {"type": "Button"}]}]}})";
    }

    // The folder is made before the engine that reads it, which depends on content_ being declared
    // ahead of h. Components are registered before the manager's template is instantiated, as the
    // template names them.
    PanelFixture() : content_(MakeContent()), h(Options(content_)) {
        engine::ComponentRegistry& r = h.GetEngine().Registry();
        Game::RegisterFrameworkComponents(r);
        r.Register<Game::AdaptUICanvas>("AdaptUICanvas");
        world = std::make_unique<Game::GameWorld>();
        Game::App::StartGameWorld(*world);
        Game::PoolMgr* pools = world->Context().Get<Game::PoolMgr>();
        pools->CreatePool(Game::GlobalEnum::PoolType::UIEntity, Game::PoolInitParam{1, 2, 2, true, 15.f});
        ui = world->Context().Get<Game::UIManager>();
        engine::SceneObject* root = engine::Instantiate("UIMgrView");
        // Stays null if the template or its view is missing, and the manager is then left without
        // a view. Tests that dereference view rely on this having worked.
        view = root ? root->GetComponent<Game::UIMgrView>() : nullptr;
        if (view)
            ui->Mediate(view);
    }
    // The world is disposed, outlives one more engine frame and is freed only then. The folder
    // removal takes an error code so that it cannot throw from a destructor.
    ~PanelFixture() override {
        world->Dispose();
        h.RunFrames(1);
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(content_, ec);
    }

    // Engine and world advance in step, one update each per frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.RunFrames(1);
            world->Update();
        }
    }
    // Rounds to whole frames at sixty a second: 0.1 gives 6 and 15.5 gives 930.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // The parameter is made by hand and not by the world, so its context has to be set here.
    std::shared_ptr<Param> P(int v) {
        auto p = std::make_shared<Param>(v);
        p->SetContext(&world->Context());
        return p;
    }
    // Opens and lets every animation finish.
    template <class T>
    T* Open(int value = 0, Game::UIBasePanel::Callback cb = {}) {
        // Arguments go to the manager and the panel is fetched only after the wait, so the result
        // is the panel as it stands when the opening is over.
        ui->OpenPanel<T>(P(value), std::move(cb));
        Seconds(1.0);
        return ui->GetPanel<T>();
    }
    template <class T>
    void Close(Game::UIBasePanel::Callback cb = {}) {
        ui->ClosePanel<T>(std::move(cb));
        Seconds(1.0);
    }
    template <class T>
    int Order() {
        // A real sorting order is returned only when both panel and view exist; -1 marks their
        // absence.
        T* p = ui->GetPanel<T>();
        return p && p->View() ? p->View()->SortingOrder() : -1;
    }
    template <class T>
    bool IsOpen() {
        return ui->IsOpen(ui->GetPanel<T>());
    }
    template <class T>
    engine::SceneObject* ContentOf() {
        T* p = ui->GetPanel<T>();
        return p && p->View() ? p->View()->GetObject().FindChild("Content") : nullptr;
    }
    // The panel view the shared mask hangs under, or none.
    Game::UIBasePanel* MaskOwner() {
        // The owner is found by comparing the mask's parent object with the object of each
        // candidate's view. The sticky panels are not among the candidates, so a mask under one of
        // them also gives null.
        engine::SceneObject* parent = view && view->Mask() ? view->Mask()->GetObject().Parent() : nullptr;
        if (!parent)
            return nullptr;
        for (Game::UIBasePanel* p : {static_cast<Game::UIBasePanel*>(ui->GetPanel<MaskedPanel>()),
                                     static_cast<Game::UIBasePanel*>(ui->GetPanel<OtherMaskedPanel>()),
                                     static_cast<Game::UIBasePanel*>(ui->GetPanel<PlainPanel>())})
            if (p && p->View() && &p->View()->GetObject() == parent)
                return p;
        return nullptr;
    }
    std::vector<std::string> Stack() const { return ui->PanelNames(); }

    // Declared before h, so it is initialised first and destroyed last.
    std::filesystem::path content_;
    engine::testing::Headless h;
    std::unique_ptr<Game::GameWorld> world;
    Game::UIManager* ui = nullptr;
    Game::UIMgrView* view = nullptr;
};

}  // namespace panel_test
