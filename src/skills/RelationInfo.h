#pragma once

#include <string>

namespace Game {

// One level of a weapon in one record, for the offer and skill screens. Damage is one roll.
struct RelationInfo {
    int Id = 0;
    int SkillLevel = 0;
    int Damage = 0;
    float CD = 0.f;
    float Scope = 0.f;
    float Speed = 0.f;
    int Amount = 0;
    int Rebound = 0;
    float ExplosionChancePercent = 0.f;
    int BombDamage = 0;
    int DescriptionId = 0;  // text id of the level's description
    int Penetrate = 0;
    float Frequency = 0.f;
    float Duration = 0.f;
    float Distance = 0.f;
    float DropProbabilityPercent = 0.f;
    int RechargeNum = 0;
};

}  // namespace Game
