/*
 * Listens to the monster hurt event from construction to Dispose and asks the entity manager for
 * one number entity per accepted hit, which is told its value, colour and place once it is ready.
 */
#include "battle/drop/HurtNumbers.h"

#include <string>

#include "battle/drop/NumberEntity.h"
#include "core/GameConfig.h"
#include "core/PlayOptions.h"
#include "core/events/EventManager.h"
#include "world/EntityMgr.h"
#include "world/ModelMgr.h"

namespace Game {

HurtNumbers::HurtNumbers(EntityMgr& entities) : entities_(&entities) {
    hurtHandle_ = EventManager::MonsterHurtTexChangeEvent.Subscribe(
        [this](int count, engine::Vec3 pos) { HurtCount(count, pos); });
}

HurtNumbers::~HurtNumbers() {
    Dispose();
}

void HurtNumbers::Dispose() {
    hurtHandle_.Release();
    // A null manager turns any later direct call of HurtCount into a no-op.
    entities_ = nullptr;
}

void HurtNumbers::HurtCount(int count, engine::Vec3 pos) {
    // The option is read at each hit, so a change applies from the next hit on.
    if (!entities_ || count <= 0 || !PlayOptions::Current().DamageNumbers())
        return;
    // The limit is inclusive: 99 is white, 100 is red.
    const NumType type = count >= kRedNumberFrom ? NumType::Red : NumType::Whilte;
    // The callback holds copies and not `this`, so it does not need HurtNumbers to be alive when
    // the entity is ready.
    entities_->CreateEntity<NumberEntity, NumberView>(ModelMgr::GetGuid(), GlobalEnum::PoolType::NumberEntity,
                                                      std::string(GameConfig::NumberViewKey),
                                                      [count, type, pos](NumberEntity* number) {
                                                          if (number)
                                                              number->Show(count, type, pos);
                                                      });
}

}  // namespace Game
