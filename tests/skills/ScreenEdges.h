#pragma once

#include <vector>

#include "battle/views/ScreenRange.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "world/injection/Injector.h"

namespace skilltest {

// The inner screen ring, started the way the hero's view starts it, so items can meet the edges.
// Gone with this object.
class ScreenEdges {
  public:
    explicit ScreenEdges(Injection::Injector& injector) {
        ring_ = engine::Instantiate("ScreenRange");
        if (!ring_)
            return;
        for (Game::ScreenRangeItemView* edge :
             ring_->GetComponentsInChildren<Game::ScreenRangeItemView>(true)) {
            edge->InjectFields(injector);
            edge->Init();
            edges_.push_back(edge);
        }
    }
    ~ScreenEdges() {
        if (ring_)
            engine::SceneObject::Destroy(*ring_);
    }
    ScreenEdges(const ScreenEdges&) = delete;
    ScreenEdges& operator=(const ScreenEdges&) = delete;

    bool Placed() const { return ring_ != nullptr; }
    size_t Count() const { return edges_.size(); }
    // The edge facing that way; null when the ring has none.
    Game::ScreenRangeItemView* Edge(Game::GlobalEnum::SkillTriggerDir dir) const {
        for (Game::ScreenRangeItemView* e : edges_)
            if (e->TriggerDir == dir)
                return e;
        return nullptr;
    }

  private:
    engine::SceneObject* ring_ = nullptr;
    std::vector<Game::ScreenRangeItemView*> edges_;
};

}  // namespace skilltest
