#pragma once

#include <memory>

#include "core/GlobalEnum.h"
#include "core/Multicast.h"
#include "world/Model.h"

namespace Injection {
class Context;
class Injector;
}  // namespace Injection

namespace Game {

namespace Core {
class Timer;
}
class TableManager;
class ModelMgr;
class UserModel;
struct ArtResourceTableTable;

// One source's protection from damage (a shield, the tutorial): while any is held, the model takes no
// hurt. It is given back exactly once, by Release or when the handle goes; a handle that outlives its
// model does nothing.
class HurtBlock {
  public:
    HurtBlock() = default;
    HurtBlock(const HurtBlock&) = delete;
    HurtBlock& operator=(const HurtBlock&) = delete;
    HurtBlock(HurtBlock&& other) noexcept;
    HurtBlock& operator=(HurtBlock&& other) noexcept;
    ~HurtBlock() { Release(); }

    void Release();
    bool Held() const { return held_; }

  private:
    friend class GameModel;
    explicit HurtBlock(std::weak_ptr<int> blocks) : blocks_(std::move(blocks)), held_(true) {}

    std::weak_ptr<int> blocks_;
    bool held_ = false;
};

// A battle model with life, speed, damage, level and experience. Death is an edge: the die event is
// raised when hp first reaches 0, never again while the model stays dead.
class GameModel : public Model {
  public:
    GameModel(int guid, const BaseTable* table);
    GameModel(int guid, const ModelInitPropBase* prop);

    void InjectFields(Injection::Injector& injector) override;

    bool Disposed() const override { return disposed; }
    void SetDisposed(bool d) override { disposed = d; }
    void Init() override;
    void Dispose() override;

    virtual int Hp() const { return hp; }
    virtual void SetHp(int value);
    virtual float Speed() const { return speed; }
    virtual void SetSpeed(float value);
    virtual int Damage() const { return damage; }
    virtual void SetDamage(int value) { damage = value; }
    virtual int Lv() const { return lv; }
    virtual void SetLv(int value);
    virtual int TotalExp() const { return totalExp; }
    virtual void SetTotalExp(int value);
    virtual int CurLevelExp() const { return curLevelExp; }
    virtual void SetCurLevelExp(int value);

    // Adds deltas; a negative hp change only applies while the model receives hurt.
    virtual void Change(int hp, float speed, int damage, int exp, int lv);
    virtual void Set(float speed);
    // 1 + the bonuses that raise this kind of attribute; subclasses add theirs.
    virtual float GetFactor(GlobalEnum::TalentType type, const Model* activeSkillModel = nullptr);
    virtual void Die();
    virtual void SelfDie();
    virtual void Refresh() = 0;

    bool IsDie() const { return isDie; }
    bool IsSelfDied() const { return isSelfDied; }
    GameModel* TargetModel() const { return targetModel; }
    // Hurt lands only while the model's own flag allows it and no source blocks it.
    bool ReceiveHurt() const { return receiveHurt && *hurtBlocks_ == 0; }
    // The model's own flag (debug paths, tests, the bench); the blocks are counted apart from it.
    void SetReceiveHurt(bool r) { receiveHurt = r; }
    void HurtState(bool h) { receiveHurt = h; }
    // One more source that keeps hurt off until its handle is released.
    [[nodiscard]] HurtBlock BlockHurt();
    int HurtBlocks() const { return *hurtBlocks_; }
    void SetTarget(GameModel* model);
    void SendModelChangeEvent();
    void SendModelDieEvent();

    const BaseTable* Table() const { return table; }
    float Mass = 1.f;
    const ArtResourceTableTable* ArtResTable = nullptr;

    Core::MulticastDelegate OnModelChangeEvent;
    Core::MulticastDelegate OnModelDieEvent;
    Core::BasicMulticast<Model*> OnTargetChangeEvent;

  protected:
    TableManager* tableMgr = nullptr;
    ModelMgr* modelMgr = nullptr;
    UserModel* userModel = nullptr;
    Injection::Context* context = nullptr;
    Core::Timer* timer = nullptr;

    bool disposed = false;
    bool isDie = false;
    bool isSelfDied = false;
    GameModel* targetModel = nullptr;
    int hp = 0;
    float speed = 0.f;
    int damage = 0;
    int lv = 1;
    int totalExp = 0;
    int curLevelExp = 0;
    const BaseTable* table = nullptr;
    bool receiveHurt = true;

  private:
    // Shared with the handles, so that a handle outliving the model is harmless.
    std::shared_ptr<int> hurtBlocks_ = std::make_shared<int>(0);
};

}  // namespace Game
