/*
 * Finds the parts of the settings screen by path and shows state by switching objects on and off.
 * Init fills languages_ in child order and options_ in the order of PlayOptions::kAll; the panel
 * wires its clicks from these lists, and the setters draw through them. A part held as null is
 * skipped when drawing, so an incomplete template shows less but does not stop the rest.
 */
#include "ui/home/SettingPanelView.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "ui/framework/FindComponent.h"
#include "ui/widgets/UIButton.h"

namespace Game {

namespace {

void Show(engine::SceneObject* o, bool on) {
    if (o)
        o->SetActive(on);
}

}  // namespace

// The names are parts of scene paths: ScreenShake is looked up at
// "Panel/Options/ScreenShake/Toggle". Renaming one here or in the template alone leaves that row
// without its button and icons.
const char* SettingPanelView::RowName(PlayOptions::Option option) {
    switch (option) {
        case PlayOptions::Option::Fullscreen:
            return "Fullscreen";
        case PlayOptions::Option::ReduceFlashing:
            return "ReduceFlashing";
        case PlayOptions::Option::ScreenShake:
            return "ScreenShake";
        case PlayOptions::Option::DamageNumbers:
            return "DamageNumbers";
    }
    return "";
}

void SettingPanelView::Init() {
    UIViewBase::Init();
    engine::SceneObject& root = GetObject();
    audioBtn_ = FindComponent<UIButton>(root, "Panel/AudioBtn");
    exitBtn_ = FindComponent<UIButton>(root, "Panel/ExitBtn");
    audioOn_ = FindObject(root, "Panel/AudioBtn/AudioOn");
    audioOff_ = FindObject(root, "Panel/AudioBtn/AudioOff");

    // Emptied first, so that running Init again does not list the entries twice.
    languages_.clear();
    if (engine::SceneObject* list = FindObject(root, kLanguagesPath)) {
        engine::Transform& t = list->GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) {
            engine::Transform* c = t.GetChild(i);
            if (!c)
                continue;
            engine::SceneObject& entry = c->GetObject();
            LanguageEntry e;
            e.button = entry.GetComponent<UIButton>();
            e.label = FindComponent<engine::Text>(entry, "Label");
            e.mark = FindObject(entry, "Mark");
            // An entry without a button is logged but still added, because position stands for
            // language: if the second of three has none, the third keeps index 2.
            if (!e.button)
                engine::Log::Error(root.Name() + ": the language entry " + entry.Name() + " is no button");
            languages_.push_back(e);
        }
    }

    options_.clear();
    for (PlayOptions::Option option : PlayOptions::kAll) {
        const std::string row = std::string("Panel/Options/") + RowName(option);
        OptionRow r{.option = option,
                    .toggle = FindComponent<UIButton>(root, row + "/Toggle"),
                    .on = FindObject(root, row + "/Toggle/On"),
                    .off = FindObject(root, row + "/Toggle/Off")};
        options_.push_back(r);
    }
    marked_ = -1;
}

void SettingPanelView::SetAudio(bool on) {
    Show(audioOn_, on);
    Show(audioOff_, !on);
}

// With 3 names and 5 entries, entries 3 and 4 are hidden and keep their old label text; with no
// names every entry that has a button is hidden. Names beyond the entries are only logged.
void SettingPanelView::SetLanguageNames(const std::vector<std::string>& names) {
    for (size_t i = 0; i < languages_.size(); ++i) {
        const bool used = i < names.size();
        if (languages_[i].button)
            languages_[i].button->GetObject().SetActive(used);
        if (used && languages_[i].label)
            languages_[i].label->text = names[i];
    }
    if (names.size() > languages_.size())
        engine::Log::Error(GetObject().Name() + ": " + std::to_string(names.size()) + " languages and " +
                           std::to_string(languages_.size()) + " entries; the rest are not offered");
}

void SettingPanelView::MarkLanguage(int index) {
    // The size is cast to int so that a negative index compares as negative. With 5 entries, index
    // 7 becomes -1, which matches no entry, and every mark goes off.
    marked_ = index >= 0 && index < static_cast<int>(languages_.size()) ? index : -1;
    for (size_t i = 0; i < languages_.size(); ++i)
        Show(languages_[i].mark, static_cast<int>(i) == marked_);
}

// The pointer leads into options_, so it must not be kept past the next Init or Dispose, which
// clear that list. It is null for an option without a row, and SetOption then draws nothing.
const SettingPanelView::OptionRow* SettingPanelView::Row(PlayOptions::Option option) const {
    for (const OptionRow& r : options_)
        if (r.option == option)
            return &r;
    return nullptr;
}

void SettingPanelView::SetOption(PlayOptions::Option option, bool on) {
    if (const OptionRow* r = Row(option)) {
        Show(r->on, on);
        Show(r->off, !on);
    }
}

void SettingPanelView::Dispose() {
    // After this the getters return null or empty lists until Init runs again, so a button fetched
    // earlier should not be kept across Dispose.
    audioBtn_ = exitBtn_ = nullptr;
    audioOn_ = audioOff_ = nullptr;
    languages_.clear();
    options_.clear();
    marked_ = -1;
    UIViewBase::Dispose();
}

}  // namespace Game
