#include "battle/drop/DropEffects.h"

namespace Game {

DropEffects::DropEffects(EntityMgr& entities, Core::Timer& timer) : entities_(&entities), timer_(&timer) {}

DropEffects::~DropEffects() {
    Dispose();
}

void DropEffects::Dispose() {}

// The effects arrive with the drops themselves.
void DropEffects::HandleDropCollect() {}
void DropEffects::HandleDropFreeze(int, const std::string& resId) {
    freezeResId = resId;
}
void DropEffects::HandleDropJet(int, const std::string&) {}
void DropEffects::HandleDropKillAll(const std::string&) {}

}  // namespace Game
