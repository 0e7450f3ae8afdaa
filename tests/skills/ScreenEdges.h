#pragma once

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
        }
    }
    ~ScreenEdges() {
        if (ring_)
            engine::SceneObject::Destroy(*ring_);
    }
    ScreenEdges(const ScreenEdges&) = delete;
    ScreenEdges& operator=(const ScreenEdges&) = delete;

    bool Placed() const { return ring_ != nullptr; }

  private:
    engine::SceneObject* ring_ = nullptr;
};

}  // namespace skilltest
