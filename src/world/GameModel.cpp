/*
 * The setters for hp, speed, level and experience store the value and then raise an event, so
 * listeners read the new state. Change, Die and SelfDie all reach life through SetHp, which
 * decides between a change and a death. Protection from damage is a counter shared with the
 * HurtBlock handles, and Change drops negative hp while that counter is above zero.
 */
#include "world/GameModel.h"

#include <cmath>
#include <utility>

#include "core/Timer.h"
#include "world/ModelMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

HurtBlock::HurtBlock(HurtBlock&& other) noexcept
    : blocks_(std::move(other.blocks_)), held_(std::exchange(other.held_, false)) {}

HurtBlock& HurtBlock::operator=(HurtBlock&& other) noexcept {
    // Moving a handle onto itself would otherwise give up its own hold. With another handle, the
    // hold kept so far is returned before the new one is taken over.
    if (this != &other) {
        Release();
        blocks_ = std::move(other.blocks_);
        held_ = std::exchange(other.held_, false);
    }
    return *this;
}

void HurtBlock::Release() {
    if (!held_)
        return;
    // Cleared first, so the destructor after an explicit Release cannot lower the count a second
    // time.
    held_ = false;
    if (std::shared_ptr<int> blocks = blocks_.lock(); blocks && *blocks > 0)
        --*blocks;
    blocks_.reset();
}

HurtBlock GameModel::BlockHurt() {
    // The handle's constructor does not count, so this increment pairs with the decrement in
    // Release. With two blocks the count is 2; releasing one leaves 1 and hurt stays off.
    ++*hurtBlocks_;
    return HurtBlock(hurtBlocks_);
}

GameModel::GameModel(int guid, const BaseTable* table) : Model(guid), table(table) {}

GameModel::GameModel(int guid, const ModelInitPropBase* prop)
    : Model(guid), table(prop ? prop->Table() : nullptr) {}

void GameModel::InjectFields(Injection::Injector& injector) {
    Model::InjectFields(injector);
    // Battle models are also made outside a full world (tools, tests): what is absent stays null.
    Injection::Context& ctx = injector.GetContext();
    tableMgr = ctx.TryGetDeclared<TableManager>();
    modelMgr = ctx.TryGet<ModelMgr>();
    userModel = ctx.TryGetDeclared<UserModel>();
    context = ctx.TryGet<Injection::Context>();
    timer = ctx.TryGet<Core::Timer>();
}

void GameModel::Init() {
    disposed = false;
    Refresh();
}

// A positive value also revives a dead model, so a later fall to 0 raises the die event again.
// Dying sends no change event.
void GameModel::SetHp(int value) {
    hp = value;
    if (value > 0) {
        isDie = false;
        SendModelChangeEvent();
        return;
    }
    hp = 0;
    if (isDie)
        return;  // already dead: no second death
    isDie = true;
    SendModelDieEvent();
}

void GameModel::SetSpeed(float value) {
    speed = value;
    SendModelChangeEvent();
}

void GameModel::SetLv(int value) {
    lv = value;
    SendModelChangeEvent();
}

void GameModel::SetTotalExp(int value) {
    totalExp = value;
    SendModelChangeEvent();
}

void GameModel::SetCurLevelExp(int value) {
    curLevelExp = value;
    SendModelChangeEvent();
}

// With hp 30, a dHp of -50 passes -20 to SetHp, which stores 0 and raises the die event. One call
// can raise several change events, one per setter.
void GameModel::Change(int dHp, float dSpeed, int dDamage, int exp, int dLv) {
    if (dHp != 0 && (dHp > 0 || ReceiveHurt()))
        SetHp(Hp() + dHp);
    if (std::fabs(dSpeed) > 0.001f)
        SetSpeed(Speed() + dSpeed);
    if (dDamage != 0)
        SetDamage(Damage() + dDamage);
    if (exp != 0)
        SetTotalExp(TotalExp() + exp);
    if (dLv != 0)
        SetLv(Lv() + dLv);
}

// Replaces the speed rather than adding to it. Values within 0.001 of zero are ignored, so Set(0)
// does not stop the model.
void GameModel::Set(float value) {
    if (std::fabs(value) > 0.001f)
        SetSpeed(GetFactor(GlobalEnum::TalentType::AddPlayerSpeed) * value);
}

float GameModel::GetFactor(GlobalEnum::TalentType, const Model*) {
    return 1.f;
}

void GameModel::Die() {
    if (!disposed)
        SetHp(0);
}

void GameModel::SelfDie() {
    if (disposed)
        return;
    // Set before Die, so listeners of the die event can already tell this death apart.
    isSelfDied = true;
    Die();
}

void GameModel::SetTarget(GameModel* model) {
    targetModel = model;
    OnTargetChangeEvent.Invoke(model);
}

void GameModel::SendModelChangeEvent() {
    OnModelChangeEvent.Invoke();
}

void GameModel::SendModelDieEvent() {
    OnModelDieEvent.Invoke();
}

void GameModel::Dispose() {
    disposed = true;
    table = nullptr;
    isSelfDied = false;
    targetModel = nullptr;
    tableMgr = nullptr;
    modelMgr = nullptr;
    userModel = nullptr;
    context = nullptr;
    timer = nullptr;
    OnModelChangeEvent.Clear();
    OnModelDieEvent.Clear();
    OnTargetChangeEvent.Clear();
}

}  // namespace Game
