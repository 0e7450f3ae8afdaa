#pragma once

#include "battle/views/ParticleView.h"

namespace Game {

// A weapon's projectile or effect item: on the Player layer, drawn on the Effect layer, reporting
// monsters and decorations (and the screen edges once ReportBorder is called). Its scale is its
// radius: the whole item, collider and all, grows with it.
class SkillItemView : public ParticleItemView {
  public:
    void Init() override;
    void SetScale(engine::Vec3 s) override;
    engine::Vec3 Scale() const override;
    // Screen edges (the inner ring) are reported too.
    void ReportBorder();

    // Contacts left before the item goes; below 0 it is removed.
    int Penetrate = 0;
};

// Whether a view is one of the inner screen ring's edges.
bool IsBorder(const ViewBase* view);
// Whether a view is a monster's (ordinary or formation).
bool IsMonsterView(const ViewBase* view);

}  // namespace Game
