/*
 * Clones a template node into a row of copies and lays them out. Bind comes first, since Make
 * needs both the template and its document node. Show then grows the pool, places the copies in
 * use and hides the spares, and Shown hands out the leading shown_ entries of copies_.
 */
#include "ui/home/NodeRow.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void NodeRow::Bind(engine::SceneObject* templ, std::shared_ptr<const nlohmann::json> node, engine::Vec2 step,
                   bool centred) {
    templ_ = templ;
    node_ = std::move(node);
    step_ = step;
    centred_ = centred;
    if (templ_)
        templ_->SetActive(false);
}

engine::SceneObject* NodeRow::Make() {
    if (!Bound())
        return nullptr;
    const std::string name = templ_->Name();
    // Instantiate is given a whole template document, so the bare node is wrapped as its root.
    const nlohmann::json doc{{"name", name}, {"root", *node_}};
    engine::SceneObject* made = engine::Instantiate(doc, name, templ_->Parent());
    if (!made) {
        engine::Log::Error(name + ": a copy was not made");
        return nullptr;
    }
    // The number is the pool size before the new copy is added: the first copy of "Star" is
    // "Star0", the next "Star1".
    made->SetName(name + std::to_string(copies_.size()));
    return made;
}

void NodeRow::Show(int count) {
    count = std::max(0, count);
    while (static_cast<int>(copies_.size()) < count) {
        engine::SceneObject* made = Make();
        if (!made)
            break;
        copies_.push_back(made);
    }
    // A failed Make ends the loop early, so shown_ is capped by the pool; Shown relies on that for
    // its range.
    shown_ = std::min(count, static_cast<int>(copies_.size()));
    auto* tmplRect = templ_ ? templ_->GetComponent<engine::RectTransform>() : nullptr;
    // With 4 shown, centred copies stand at -1.5, -0.5, 0.5 and 1.5 steps from the template,
    // uncentred ones at 0, 1, 2 and 3.
    const float lead = centred_ ? -static_cast<float>(shown_ - 1) / 2.f : 0.f;
    for (int i = 0; i < static_cast<int>(copies_.size()); ++i) {
        engine::SceneObject* copy = copies_[static_cast<size_t>(i)];
        copy->SetActive(i < shown_);
        if (i >= shown_ || !tmplRect)
            continue;
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
            const float k = lead + static_cast<float>(i);
            rect->anchoredPosition = {tmplRect->anchoredPosition.x + step_.x * k,
                                      tmplRect->anchoredPosition.y + step_.y * k};
        }
    }
}

std::vector<engine::SceneObject*> NodeRow::Shown() const {
    return {copies_.begin(), copies_.begin() + shown_};
}

}  // namespace Game
