#pragma once

#include "skills/PassiveSkillModel.h"

namespace Game {

// The fourteen passives, one per hero factor (TalentType = id - 20000). They are made by the name of
// their row; all but the first take everything from PassiveSkillModel.

// Attack; also raises the hero's life limit and speed at once.
class Skill40001 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
    void Excute() override;
};

// Damage taken.
class Skill40002 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

// Life limit.
class Skill40003 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

// Life recovery.
class Skill40004 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

// Cool-down.
class Skill40005 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

// Area.
class Skill40006 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

// Projectile speed.
class Skill40007 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

// Duration.
class Skill40008 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

// Projectile count.
class Skill40009 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

// Move speed.
class Skill40010 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

// Pick-up range.
class Skill40011 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

// Luck.
class Skill40012 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

// Experience.
class Skill40013 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

// Battle coins.
class Skill40014 : public PassiveSkillModel {
  public:
    using PassiveSkillModel::PassiveSkillModel;
};

}  // namespace Game
