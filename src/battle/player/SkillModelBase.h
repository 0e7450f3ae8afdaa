#pragma once

#include <optional>

#include "core/Multicast.h"
#include "world/Model.h"

namespace Injection {
class Injector;
}

namespace Game {

class TableManager;
class PlayerModel;
struct ArtResourceTableTable;

// What the hero's roster needs of any skill it holds: the id, the level and its ceiling, and the
// notification every view follows. The weapons and passives themselves live with the skills; the
// roster only sees this much of them, so the battle layer does not reach up into the skill classes.
class SkillModelBase : public Model {
  public:
    SkillModelBase(int guid, const BaseTable* table);

    void InjectFields(Injection::Injector& injector) override;

    bool Disposed() const override { return disposed; }
    void SetDisposed(bool d) override { disposed = d; }
    void Init() override;
    void Dispose() override;
    virtual void Refresh() = 0;
    // Passive skills apply their factor change here (a broadcast); weapons do nothing.
    virtual void Excute() {}
    // The current level row's own Amount, with no factor applied; none for a table without the column.
    virtual std::optional<int> RowAmount() const { return std::nullopt; }
    // The text id of that level's own description (a weapon's level row); 0 when it has none.
    virtual int LevelDescriptionId(int /*level*/) const { return 0; }

    int SkillId() const { return skillId; }
    int LV() const { return lv; }
    void SetLV(int value);
    int MaxLv() const { return maxLv; }
    bool ActiveSkill() const { return activeSkill; }
    // At or past the ceiling: AddSkill raises it no further (a skill without levels counts as finished).
    bool IsMaxLv() const { return lv >= maxLv; }
    const ArtResourceTableTable* ArtResTable() const { return artResTable; }
    const BaseTable* Table() const { return table; }
    PlayerModel* Player() const { return playerModel; }

    // Adds `lv` levels (0 only announces) and raises OnSkillModelChangeEvent.
    void ChangeModel(int lv);
    void UpdateModel();

    Core::MulticastDelegate OnSkillModelChangeEvent;

  protected:
    TableManager* tableMgr = nullptr;
    PlayerModel* playerModel = nullptr;
    const BaseTable* table = nullptr;
    int skillId = 0;
    int lv = 1;
    bool activeSkill = false;
    int maxLv = 0;
    const ArtResourceTableTable* artResTable = nullptr;
    bool disposed = false;
};

}  // namespace Game
