/*
 * Defines the shared enumerations inside GlobalEnum and, for each of them, an EnumTable
 * specialisation pairing its values with their names. EnumUtils walks those tables to count, list,
 * name and parse values, so an enumerator left out of its table still compiles but is treated as
 * undefined at run time. Adding a value therefore takes three edits: the enumerator, its entry in
 * declaration order, and the size in the std::array type. A failed parse yields 0, which is a real
 * member of the enumerations that start at 0 but not of those that start at 1 or 20001.
 */
#pragma once

#include <array>

#include "core/EnumUtils.h"

namespace Game {
// The enumerations many folders share. Values are stored in tables and saves: never renumber.
struct GlobalEnum {
    // Coin is 1 here but 2 in CostType and DropType, and Fragment is 2 here but 4 in CostType. A
    // number stored for one of these enumerations must not be cast to another, even though Diamond
    // happens to be 5 in both RewardType and CostType.
    enum class RewardType {
        Coin = 1,
        Fragment = 2,
        Power = 3,
        AdTicket = 4,
        Diamond = 5,
        KillMonster = 6,
        Hero = 7
    };
    enum class CostType { AD = 1, Coin = 2, Sign = 3, Fragment = 4, Diamond = 5, Money = 6 };
    // Numbering starts at 1, so a value-initialised MonsterType holds 0, which IsDefined rejects.
    enum class MonsterType { Normal = 1, Elite = 2, Boss = 3, DeadGod = 4 };
    // LevelUp is 0, the same value a failed TryParse leaves in its result, so only the returned
    // bool tells bad input from a real LevelUp.
    enum class LuckOpenFormType { LevelUp = 0, TreasureBox = 1 };
    enum class SpecialGroupType { Heart = 0, Diagonal = 1, TopAndDown = 2 };
    // The values run without gaps from 20001 to 20016, so they cannot serve as array indexes
    // directly. The position in the table is the value minus 20001: AddCD is 20005 and sits at
    // index 4 of GetValues.
    enum class TalentType {
        AddAtk = 20001,
        ReleaseAtk = 20002,
        AddHpLimit = 20003,
        RecoverLife = 20004,
        AddCD = 20005,
        AddAtkRange = 20006,
        AddBallisticsSpeed = 20007,
        AddDuration = 20008,
        AddAmount = 20009,
        AddPlayerSpeed = 20010,
        AddPickUpRange = 20011,
        AddLuck = 20012,
        AddExp = 20013,
        AddResultCoins = 20014,
        AddMonsterPropertices = 20015,
        AddReLife = 20016
    };
    // The order matches SpawnDir, but that one keeps 0 for None, so its directions are one higher:
    // Right is 3 here and 4 there. PlayerMoveDirect differs again, with Down before Up.
    enum class SkillTriggerDir { Up = 0, Down = 1, Left = 2, Right = 3 };
    // No member is 0. Parsing 0 or 10 as a DropType fails and gives 0, which no case label for
    // these members will match.
    enum class DropType {
        Exp = 1,
        Coin = 2,
        Hp = 3,
        Luck = 4,
        Collect = 5,
        Freeze = 6,
        Jet = 7,
        KillAll = 8,
        TreasureBox = 9
    };
    // All is a plain third value, not a combination of the other two as bits, so compare for
    // equality rather than masking.
    enum class MapType { TopBottom = 0, LeftRight = 1, All = 2 };
    // None takes 0, so a failed parse and a stored 0 both end up as None; the bool from TryParse
    // separates them.
    enum class SpawnDir { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
    enum class PoolType {
        PalyerEntity = 0,
        MosnterEntity = 1,
        SkillEntity = 2,
        UIEntity = 3,
        ParticalEntity = 4,
        DropEntity = 5,
        DecorationEntity = 6,
        NumberEntity = 7
    };
    // Down is 0 and Up is 1, the reverse of SkillTriggerDir. A direct cast between the two would
    // flip vertical movement while Left and Right still looked correct.
    enum class PlayerMoveDirect { Down = 0, Up = 1, Left = 2, Right = 3 };
    enum class SpriteAtlasType { Drop = 0, Icon = 1, UI = 2 };
    enum class SpineAnimState { Idle = 0, Attack = 1, Walk = 2, Dead = 3, Pause = 4, RePause = 5 };
    // Shares many names with SortingLayer but not their numbers: Monster is 3 here and 4 there,
    // Drop is 6 and 3, Decoration is 8 and 2. Default and Player are equal in both, so a mix-up
    // can go unnoticed with those two.
    enum class Layer {
        Default = 0,
        UI2D = 1,
        DisUI = 2,
        Monster = 3,
        SpecialMonster = 4,
        Player = 5,
        Drop = 6,
        CameraRange = 7,
        Decoration = 8,
        CameraOutRange = 9
    };
    enum class SortingLayer {
        Default = 0,
        BackGround = 1,
        Decoration = 2,
        Drop = 3,
        Monster = 4,
        Player = 5,
        Mask = 6,
        Effect = 7,
        UI = 8,
        TopUI = 9
    };
    enum class DebugColor { Normal = 0, Red = 1, Yellow = 2, Green = 3 };
    enum class CanvasType { UI2D = 0, DisUI = 1 };
    enum class GuideMaskShapeType { Circle = 0, Rect = 1 };
    enum class GuideDataType { UI = 0, Scene = 1 };
    enum class DecoratorType { OnlyMask = 0, OnlyDialog = 1, MaskDialog = 2 };
    // No values yet; the tutorial content does not use any.
    enum class GuideType {};
    // No values yet; the tutorial content does not use any.
    enum class GuideMskType {};
    // No values yet; the tutorial content does not use any.
    enum class GuideClickType {};
    // No values yet; the tutorial content does not use any.
    enum class CommentType {};
    // No values yet; the tutorial content does not use any.
    enum class DialogStyle {};
};

// EnumUtils accepts a type only if its specialisation is visible, because the TabledEnum concept
// looks for entries. Without this one, a call such as GetCount with RewardType would not compile.
template <>
struct EnumTable<GlobalEnum::RewardType> {
    // The size must equal the number of entries. Too small fails to compile, but too large
    // compiles and fills the rest with value 0 and an empty name. With 8 here, GetCount would
    // return 8, IsDefined would accept 0 and TryParse would accept empty text.
    static constexpr std::array<EnumEntry<GlobalEnum::RewardType>, 7> entries{
        {{GlobalEnum::RewardType::Coin, "Coin"},
         {GlobalEnum::RewardType::Fragment, "Fragment"},
         {GlobalEnum::RewardType::Power, "Power"},
         {GlobalEnum::RewardType::AdTicket, "AdTicket"},
         {GlobalEnum::RewardType::Diamond, "Diamond"},
         {GlobalEnum::RewardType::KillMonster, "KillMonster"},
         {GlobalEnum::RewardType::Hero, "Hero"}}};
};
template <>
struct EnumTable<GlobalEnum::CostType> {
    // Names are matched exactly, case included, before the text is tried as a decimal number. Both
    // "AD" and "1" give CostType::AD, while "Ad" fails.
    static constexpr std::array<EnumEntry<GlobalEnum::CostType>, 6> entries{
        {{GlobalEnum::CostType::AD, "AD"},
         {GlobalEnum::CostType::Coin, "Coin"},
         {GlobalEnum::CostType::Sign, "Sign"},
         {GlobalEnum::CostType::Fragment, "Fragment"},
         {GlobalEnum::CostType::Diamond, "Diamond"},
         {GlobalEnum::CostType::Money, "Money"}}};
};
template <>
struct EnumTable<GlobalEnum::MonsterType> {
    static constexpr std::array<EnumEntry<GlobalEnum::MonsterType>, 4> entries{
        {{GlobalEnum::MonsterType::Normal, "Normal"},
         {GlobalEnum::MonsterType::Elite, "Elite"},
         {GlobalEnum::MonsterType::Boss, "Boss"},
         {GlobalEnum::MonsterType::DeadGod, "DeadGod"}}};
};
template <>
struct EnumTable<GlobalEnum::LuckOpenFormType> {
    static constexpr std::array<EnumEntry<GlobalEnum::LuckOpenFormType>, 2> entries{
        {{GlobalEnum::LuckOpenFormType::LevelUp, "LevelUp"},
         {GlobalEnum::LuckOpenFormType::TreasureBox, "TreasureBox"}}};
};
template <>
struct EnumTable<GlobalEnum::SpecialGroupType> {
    static constexpr std::array<EnumEntry<GlobalEnum::SpecialGroupType>, 3> entries{
        {{GlobalEnum::SpecialGroupType::Heart, "Heart"},
         {GlobalEnum::SpecialGroupType::Diagonal, "Diagonal"},
         {GlobalEnum::SpecialGroupType::TopAndDown, "TopAndDown"}}};
};
template <>
struct EnumTable<GlobalEnum::TalentType> {
    // Text from a table can hold the number or the name: "20005" matches no name, is read as a
    // number and finds AddCD, the same result as "AddCD". A number outside the list, such as
    // "20017", fails.
    static constexpr std::array<EnumEntry<GlobalEnum::TalentType>, 16> entries{
        {{GlobalEnum::TalentType::AddAtk, "AddAtk"},
         {GlobalEnum::TalentType::ReleaseAtk, "ReleaseAtk"},
         {GlobalEnum::TalentType::AddHpLimit, "AddHpLimit"},
         {GlobalEnum::TalentType::RecoverLife, "RecoverLife"},
         {GlobalEnum::TalentType::AddCD, "AddCD"},
         {GlobalEnum::TalentType::AddAtkRange, "AddAtkRange"},
         {GlobalEnum::TalentType::AddBallisticsSpeed, "AddBallisticsSpeed"},
         {GlobalEnum::TalentType::AddDuration, "AddDuration"},
         {GlobalEnum::TalentType::AddAmount, "AddAmount"},
         {GlobalEnum::TalentType::AddPlayerSpeed, "AddPlayerSpeed"},
         {GlobalEnum::TalentType::AddPickUpRange, "AddPickUpRange"},
         {GlobalEnum::TalentType::AddLuck, "AddLuck"},
         {GlobalEnum::TalentType::AddExp, "AddExp"},
         {GlobalEnum::TalentType::AddResultCoins, "AddResultCoins"},
         {GlobalEnum::TalentType::AddMonsterPropertices, "AddMonsterPropertices"},
         {GlobalEnum::TalentType::AddReLife, "AddReLife"}}};
};
template <>
struct EnumTable<GlobalEnum::SkillTriggerDir> {
    static constexpr std::array<EnumEntry<GlobalEnum::SkillTriggerDir>, 4> entries{
        {{GlobalEnum::SkillTriggerDir::Up, "Up"},
         {GlobalEnum::SkillTriggerDir::Down, "Down"},
         {GlobalEnum::SkillTriggerDir::Left, "Left"},
         {GlobalEnum::SkillTriggerDir::Right, "Right"}}};
};
template <>
struct EnumTable<GlobalEnum::DropType> {
    // GetValues returns the values in this order, so an entry put elsewhere than at its declared
    // place changes what callers see at an index.
    static constexpr std::array<EnumEntry<GlobalEnum::DropType>, 9> entries{
        {{GlobalEnum::DropType::Exp, "Exp"},
         {GlobalEnum::DropType::Coin, "Coin"},
         {GlobalEnum::DropType::Hp, "Hp"},
         {GlobalEnum::DropType::Luck, "Luck"},
         {GlobalEnum::DropType::Collect, "Collect"},
         {GlobalEnum::DropType::Freeze, "Freeze"},
         {GlobalEnum::DropType::Jet, "Jet"},
         {GlobalEnum::DropType::KillAll, "KillAll"},
         {GlobalEnum::DropType::TreasureBox, "TreasureBox"}}};
};
template <>
struct EnumTable<GlobalEnum::MapType> {
    static constexpr std::array<EnumEntry<GlobalEnum::MapType>, 3> entries{
        {{GlobalEnum::MapType::TopBottom, "TopBottom"},
         {GlobalEnum::MapType::LeftRight, "LeftRight"},
         {GlobalEnum::MapType::All, "All"}}};
};
template <>
struct EnumTable<GlobalEnum::SpawnDir> {
    static constexpr std::array<EnumEntry<GlobalEnum::SpawnDir>, 5> entries{
        {{GlobalEnum::SpawnDir::None, "None"},
         {GlobalEnum::SpawnDir::Up, "Up"},
         {GlobalEnum::SpawnDir::Down, "Down"},
         {GlobalEnum::SpawnDir::Left, "Left"},
         {GlobalEnum::SpawnDir::Right, "Right"}}};
};
template <>
struct EnumTable<GlobalEnum::PoolType> {
    // The strings repeat the enumerators' spelling, PalyerEntity, MosnterEntity and ParticalEntity
    // included. TryParse compares against these strings, so correcting one changes which text is
    // accepted; any data that holds the name has to change with it.
    static constexpr std::array<EnumEntry<GlobalEnum::PoolType>, 8> entries{
        {{GlobalEnum::PoolType::PalyerEntity, "PalyerEntity"},
         {GlobalEnum::PoolType::MosnterEntity, "MosnterEntity"},
         {GlobalEnum::PoolType::SkillEntity, "SkillEntity"},
         {GlobalEnum::PoolType::UIEntity, "UIEntity"},
         {GlobalEnum::PoolType::ParticalEntity, "ParticalEntity"},
         {GlobalEnum::PoolType::DropEntity, "DropEntity"},
         {GlobalEnum::PoolType::DecorationEntity, "DecorationEntity"},
         {GlobalEnum::PoolType::NumberEntity, "NumberEntity"}}};
};
template <>
struct EnumTable<GlobalEnum::PlayerMoveDirect> {
    static constexpr std::array<EnumEntry<GlobalEnum::PlayerMoveDirect>, 4> entries{
        {{GlobalEnum::PlayerMoveDirect::Down, "Down"},
         {GlobalEnum::PlayerMoveDirect::Up, "Up"},
         {GlobalEnum::PlayerMoveDirect::Left, "Left"},
         {GlobalEnum::PlayerMoveDirect::Right, "Right"}}};
};
template <>
struct EnumTable<GlobalEnum::SpriteAtlasType> {
    static constexpr std::array<EnumEntry<GlobalEnum::SpriteAtlasType>, 3> entries{
        {{GlobalEnum::SpriteAtlasType::Drop, "Drop"},
         {GlobalEnum::SpriteAtlasType::Icon, "Icon"},
         {GlobalEnum::SpriteAtlasType::UI, "UI"}}};
};
template <>
struct EnumTable<GlobalEnum::SpineAnimState> {
    static constexpr std::array<EnumEntry<GlobalEnum::SpineAnimState>, 6> entries{
        {{GlobalEnum::SpineAnimState::Idle, "Idle"},
         {GlobalEnum::SpineAnimState::Attack, "Attack"},
         {GlobalEnum::SpineAnimState::Walk, "Walk"},
         {GlobalEnum::SpineAnimState::Dead, "Dead"},
         {GlobalEnum::SpineAnimState::Pause, "Pause"},
         {GlobalEnum::SpineAnimState::RePause, "RePause"}}};
};
template <>
struct EnumTable<GlobalEnum::Layer> {
    // Ten entries for values 0 to 9, so here the index of an entry equals its value. EnumUtils
    // does not rely on that; it compares the value of each entry in turn.
    static constexpr std::array<EnumEntry<GlobalEnum::Layer>, 10> entries{
        {{GlobalEnum::Layer::Default, "Default"},
         {GlobalEnum::Layer::UI2D, "UI2D"},
         {GlobalEnum::Layer::DisUI, "DisUI"},
         {GlobalEnum::Layer::Monster, "Monster"},
         {GlobalEnum::Layer::SpecialMonster, "SpecialMonster"},
         {GlobalEnum::Layer::Player, "Player"},
         {GlobalEnum::Layer::Drop, "Drop"},
         {GlobalEnum::Layer::CameraRange, "CameraRange"},
         {GlobalEnum::Layer::Decoration, "Decoration"},
         {GlobalEnum::Layer::CameraOutRange, "CameraOutRange"}}};
};
template <>
struct EnumTable<GlobalEnum::SortingLayer> {
    static constexpr std::array<EnumEntry<GlobalEnum::SortingLayer>, 10> entries{
        {{GlobalEnum::SortingLayer::Default, "Default"},
         {GlobalEnum::SortingLayer::BackGround, "BackGround"},
         {GlobalEnum::SortingLayer::Decoration, "Decoration"},
         {GlobalEnum::SortingLayer::Drop, "Drop"},
         {GlobalEnum::SortingLayer::Monster, "Monster"},
         {GlobalEnum::SortingLayer::Player, "Player"},
         {GlobalEnum::SortingLayer::Mask, "Mask"},
         {GlobalEnum::SortingLayer::Effect, "Effect"},
         {GlobalEnum::SortingLayer::UI, "UI"},
         {GlobalEnum::SortingLayer::TopUI, "TopUI"}}};
};
template <>
struct EnumTable<GlobalEnum::DebugColor> {
    static constexpr std::array<EnumEntry<GlobalEnum::DebugColor>, 4> entries{
        {{GlobalEnum::DebugColor::Normal, "Normal"},
         {GlobalEnum::DebugColor::Red, "Red"},
         {GlobalEnum::DebugColor::Yellow, "Yellow"},
         {GlobalEnum::DebugColor::Green, "Green"}}};
};
template <>
struct EnumTable<GlobalEnum::CanvasType> {
    // These two names also exist in Layer, one number higher: UI2D is 0 here and 1 there, DisUI is
    // 1 and 2.
    static constexpr std::array<EnumEntry<GlobalEnum::CanvasType>, 2> entries{
        {{GlobalEnum::CanvasType::UI2D, "UI2D"}, {GlobalEnum::CanvasType::DisUI, "DisUI"}}};
};
template <>
struct EnumTable<GlobalEnum::GuideMaskShapeType> {
    static constexpr std::array<EnumEntry<GlobalEnum::GuideMaskShapeType>, 2> entries{
        {{GlobalEnum::GuideMaskShapeType::Circle, "Circle"}, {GlobalEnum::GuideMaskShapeType::Rect, "Rect"}}};
};
template <>
struct EnumTable<GlobalEnum::GuideDataType> {
    // "UI" is also a name in SpriteAtlasType, where it is 2, and in SortingLayer, where it is 8.
    // The enumeration type given to the parser decides which number the text yields.
    static constexpr std::array<EnumEntry<GlobalEnum::GuideDataType>, 2> entries{
        {{GlobalEnum::GuideDataType::UI, "UI"}, {GlobalEnum::GuideDataType::Scene, "Scene"}}};
};
template <>
struct EnumTable<GlobalEnum::DecoratorType> {
    // MaskDialog is 2 and OnlyMask is 0, so the values are not flags and testing bits cannot show
    // whether a mask is part of the choice.
    static constexpr std::array<EnumEntry<GlobalEnum::DecoratorType>, 3> entries{
        {{GlobalEnum::DecoratorType::OnlyMask, "OnlyMask"},
         {GlobalEnum::DecoratorType::OnlyDialog, "OnlyDialog"},
         {GlobalEnum::DecoratorType::MaskDialog, "MaskDialog"}}};
};
template <>
struct EnumTable<GlobalEnum::GuideType> {
    // An empty table still satisfies TabledEnum, so calls compile: GetCount gives 0, GetValues an
    // empty vector, and TryParse refuses whatever it is given and sets the result to 0.
    static constexpr std::array<EnumEntry<GlobalEnum::GuideType>, 0> entries{{}};
};
template <>
struct EnumTable<GlobalEnum::GuideMskType> {
    static constexpr std::array<EnumEntry<GlobalEnum::GuideMskType>, 0> entries{{}};
};
template <>
struct EnumTable<GlobalEnum::GuideClickType> {
    static constexpr std::array<EnumEntry<GlobalEnum::GuideClickType>, 0> entries{{}};
};
template <>
struct EnumTable<GlobalEnum::CommentType> {
    static constexpr std::array<EnumEntry<GlobalEnum::CommentType>, 0> entries{{}};
};
template <>
struct EnumTable<GlobalEnum::DialogStyle> {
    // The size 0 leaves no room for entries, so it has to grow along with the first enumerators.
    static constexpr std::array<EnumEntry<GlobalEnum::DialogStyle>, 0> entries{{}};
};

}  // namespace Game
