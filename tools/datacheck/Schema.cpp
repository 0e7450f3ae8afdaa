/*
 * Describes the layout of the data tables as a list of row classes, each with a name, a flag for
 * whether the game reads it, and its columns with their types. The list is built on first use and
 * stays unchanged afterwards; the lookups by class name and by column name walk it from the front
 * and give back pointers into it, or null. The checks rely on this to see which columns a table
 * has before they read them. Two further helpers make the array key that belongs to a class name
 * and the words for a column type.
 */
#include "Schema.h"

namespace datacheck {

namespace {

// Short names keep the long list below readable. There is one for each column type used in it;
// TextArray has none because no table here has such a column.
constexpr ColumnType I = ColumnType::Int;
constexpr ColumnType F = ColumnType::Float;
constexpr ColumnType B = ColumnType::Bool;
constexpr ColumnType T = ColumnType::Text;
constexpr ColumnType IA = ColumnType::IntArray;
constexpr ColumnType FA = ColumnType::FloatArray;

// Weapon level tables: SkillLevel first, Description last (a text id in the tables the game reads).
RowClass Weapon(std::string_view name, std::vector<Column> middle, bool read = true) {
    // The finished order is SkillLevel, the middle columns, Description. GarlicTableTable passes
    // Damage, CD and Scope and so ends up with five columns. Callers must not list the first or
    // the last one themselves, or the table would have it twice.
    std::vector<Column> columns{{"SkillLevel", I}};
    columns.insert(columns.end(), middle.begin(), middle.end());
    // The one flag decides two things: whether the table counts as read, and whether Description
    // is a text id or the text itself. FireRainTable passes false, so its Description is a string,
    // while WhipTableTable leaves the default and has a whole number there.
    columns.push_back({"Description", read ? I : T});
    // name is a view and not a copy, so the text behind it must live as long as the list. The
    // calls below pass string literals, which last for the whole run.
    return RowClass{name, read, std::move(columns)};
}

// Names are compared letter by letter, so they must be written here just as the checks and the
// lookups spell them, odd spellings included. "HF" in RoleTableTable and "Hf" in RoleFragmentTable
// are two different names, and SpecialMonsterTable and SpcialMonsterTable are two separate
// classes, of which only the first is marked as read. To rename a column or class, change each
// string that asks for it as well, because the compiler cannot notice a mismatch.
std::vector<RowClass> MakeRowClasses() {
    return {
        {"GameInitTable",
         true,
         {{"Version", T},
          {"AdsNum", I},
          {"AdsRewardCoin", I},
          {"AdsCoinLimitTimes", I},
          {"AdsBodyStrengthLimitTimes", I},
          {"AdsRewardBodyStrength", I},
          {"Gold", I},
          {"ResetTalentAdsNum", I},
          {"RelifeAdsNum", I},
          {"TakeAllSkillAdsNum", I},
          {"TalentNum", I},
          {"MapStartId", I},
          {"MaxBodyStrength", I},
          {"InitialBodyStrength", I},
          {"PhysicalRecovery", I},
          {"InitialFragment", I},
          {"InitialDiamond", I},
          {"InitialAdticket", I},
          {"DiamondAdticketCost", I},
          {"DiamondAdticketReward", I},
          {"DiamondBodyStrengthCost", I},
          {"DiamondBodyStrengthReward", I}}},
        {"MapTable",
         true,
         {{"LevelCost", I},
          {"Time", I},
          {"AudioId", I},
          {"ResId", I},
          {"MapResId", I},
          {"FirstRewardId", IA},
          {"FirstRewadNum", IA},
          {"CommonRewardId", IA},
          {"CommonRewadNum", IA},
          {"FailureRewardId", IA},
          {"FailureRewadNum", IA}}},
        {"MonsterRefreshTable",
         true,
         {{"Interval", F},
          {"MonsterId", IA},
          {"MonsterNum", IA},
          {"HPPercent", F},
          {"DamagePercent", F},
          {"SpeedPercent", F},
          {"DropId", IA},
          {"DropProbabilityPercent", FA},
          {"SpecialMonster", I}}},
        {"MonsterTableTable",
         true,
         {{"LifeValue", I},
          {"Damage", I},
          {"CD", F},
          {"Speed", F},
          {"Type", I},
          {"SuperArmorType", B},
          {"DropId", IA},
          {"DropProbabilityPercent", FA},
          {"Mass", F}}},
        {"SpecialMonsterTable",
         true,
         {{"MonsterId", I}, {"ShapeType", I}, {"Duration", I}, {"MonsterCount", I}}},
        {"SpcialMonsterTable",
         false,
         {{"MonsterId", I}, {"RefreshTimeCount", IA}, {"Duration", I}, {"MonsterCount", I}}},
        {"MapRefreshTable", true, {{"RefreshPercentPercent", F}}},
        {"MapItemTable", true, {{"Name", T}, {"DropType", B}, {"LifeValue", I}}},
        {"PropTableTable",
         true,
         {{"Name", I}, {"AudioId", I}, {"Type", I}, {"Description", I}, {"Value", I}}},
        {"PropDropTableTable", true, {{"LuckyValue", I}, {"PropId", IA}, {"ProbabilityPercent", FA}}},
        {"TreasureChestTableTable",
         true,
         {{"LuckyValue", I}, {"SkillNum", IA}, {"ProbabilityPercent", FA}, {"GoldReward", IA}}},
        {"LampDropTableTable",
         false,
         {{"Name", T}, {"Description", T}, {"LifeValue", I}, {"DropTableName", T}}},
        {"RoleLevelTableTable", true, {{"Level", I}, {"LevelExperience", I}, {"SumLevelExperience", I}}},
        {"ActiveSkillTableTable",
         true,
         {{"Name", I},
          {"Show", B},
          {"SkillName", T},
          {"Description", I},
          {"AudioId", I},
          {"EvolutionType", B},
          {"SelfEvolutionLevel", I},
          {"RepelType", B},
          {"PassiveSkillId", I},
          {"PathId", IA},
          {"SkillTableName", T}}},
        {"PassiveSkillTableTable",
         true,
         {{"HF", T},
          {"Name", I},
          {"SkillName", T},
          {"Description", I},
          {"Level", IA},
          {"DataType", B},
          {"GradeValuePercent", FA}}},
        {"SkillEvolutionTableTable",
         false,
         {{"SkillEvolutionId", I},
          {"SkillEvolutionName", T},
          {"Description", T},
          {"NumericalValuePercent", FA}}},
        {"SkillProbabilityTableTable", false, {{"Name", T}}},
        Weapon("WhipTableTable", {{"Penetrate", I}, {"Damage", IA}, {"CD", F}, {"Scope", F}, {"Amount", I}}),
        Weapon("WandTableTable", {{"Penetrate", I}, {"Damage", IA}, {"CD", F}, {"Speed", F}, {"Amount", I}}),
        Weapon("TrackTableTable",
               {{"Penetrate", I}, {"Damage", IA}, {"CD", F}, {"Speed", F}, {"Duration", F}, {"Amount", I}}),
        Weapon("KnifeTableTable",
               {{"Penetrate", I}, {"Damage", IA}, {"CD", F}, {"Speed", F}, {"Duration", F}, {"Amount", I}}),
        Weapon("AxTableTable", {{"Penetrate", I}, {"Damage", IA}, {"CD", F}, {"Scope", F}, {"Amount", I}}),
        Weapon("FireStaffTableTable",
               {{"Damage", IA}, {"CD", F}, {"Speed", F}, {"Duration", F}, {"Scope", F}, {"Amount", I}}),
        Weapon("CrossTableTable", {{"Damage", IA}, {"CD", F}, {"Distance", F}, {"Speed", F}, {"Amount", I}}),
        Weapon("BibleTableTable",
               {{"Damage", IA}, {"CD", F}, {"Duration", F}, {"Scope", F}, {"Speed", F}, {"Amount", I}}),
        Weapon("GarlicTableTable", {{"Damage", IA}, {"CD", F}, {"Scope", F}}),
        Weapon("HolyWaterTableTable", {{"Damage", IA},
                                       {"CD", F},
                                       {"Speed", F},
                                       {"Frequency", F},
                                       {"Duration", F},
                                       {"Scope", F},
                                       {"Amount", I}}),
        Weapon("RingTableTable", {{"Damage", IA}, {"CD", F}, {"Scope", F}, {"Amount", I}}),
        Weapon("BoneTableTable", {{"Damage", IA}, {"CD", F}, {"Duration", F}, {"Speed", F}, {"Amount", I}}),
        Weapon("BombTableTable", {{"Damage", IA},
                                  {"CD", F},
                                  {"Scope", F},
                                  {"Speed", F},
                                  {"Amount", I},
                                  {"Rebound", I},
                                  {"ExplosionChancePercent", F},
                                  {"BombDamage", I}}),
        Weapon("PentagramTableTable", {{"Damage", I}, {"CD", F}, {"DropProbabilityPercent", F}}),
        Weapon("LaurelTableTable", {{"CD", F}, {"Duration", F}, {"RechargeNum", I}}),
        Weapon("LancetTableTable", {{"CD", F}, {"Duration", F}, {"Scope", F}}),
        Weapon("BlackDoveTableTable",
               {{"Damage", IA}, {"CD", F}, {"Duration", F}, {"Scope", F}, {"Speed", F}, {"Amount", I}},
               false),
        Weapon("WhiteDoveTableTable",
               {{"Damage", IA}, {"CD", F}, {"Duration", F}, {"Scope", F}, {"Speed", F}, {"Amount", I}},
               false),
        Weapon("FireRainTable",
               {{"Damage", IA}, {"CD", F}, {"Frequency", F}, {"Duration", F}, {"Scope", F}, {"Amount", I}},
               false),
        Weapon("HighlyToxicTable",
               {{"Damage", IA}, {"CD", F}, {"Frequency", F}, {"Duration", F}, {"Scope", F}, {"Amount", I}},
               false),
        Weapon("IceStormTable",
               {{"Damage", IA},
                {"CD", F},
                {"Frequency", F},
                {"Duration", F},
                {"Scope", F},
                {"Amount", I},
                {"SpeedEffect", F}},
               false),
        Weapon("PoisonRainTable",
               {{"Damage", IA},
                {"CD", F},
                {"Frequency", F},
                {"Duration", F},
                {"Scope", F},
                {"Amount", I},
                {"DotTime", F}},
               false),
        {"RoleTableTable",
         true,
         {{"HF", T},
          {"Name", I},
          {"ShowOrder", I},
          {"Lock", B},
          {"CostType", I},
          {"UnlockCost", I},
          {"DisintegrateFragment", I},
          {"Description", I},
          {"LifeValue", I},
          {"Mass", F},
          {"Speed", F},
          {"PickupRange", F},
          {"ExclusiveSkillId", I},
          {"TalentId", IA},
          {"PassiveEffectPercent", FA},
          {"PassiveDescription", I}}},
        {"RoleFragmentTable",
         true,
         {{"Hf", T},
          {"Lv", IA},
          {"FragmentCost", IA},
          {"CoinCost", IA},
          {"StartAttributePercent", FA},
          {"AttributeType", IA},
          {"CardinalityPercent", F},
          {"LvAttribute", FA}}},
        {"TalentTableTable",
         true,
         {{"HfName", T},
          {"TalentName", I},
          {"Order", I},
          {"Lock", B},
          {"Description", I},
          {"HfDescription", T},
          {"TypeInfo", I},
          {"Level", IA},
          {"DataType", B},
          {"GradeValuePercent", FA},
          {"LevelConsumeGold", IA},
          {"CoinAddition", T}}},
        {"AutoBattleTable",
         true,
         {{"RewardId", IA}, {"RewardNum", IA}, {"PerRoleRewardPercent", F}, {"PerStarRewardPercent", F}}},
        {"RewardItemTable", true, {{"Type", I}, {"Name", T}, {"Description", I}}},
        {"SignTable", true, {{"RewardId", I}, {"RewardNum", I}}},
        {"ShopTable", true, {{"ItemType", I}, {"ExhibitId", IA}}},
        {"GoldShopTable",
         true,
         {{"CostType", I},
          {"CostNum", I},
          {"ShopId", I},
          {"GoldNum", I},
          {"DailyLimit", I},
          {"LimitTime", I}}},
        {"DiamondShopTable",
         true,
         {{"CostType", I}, {"Cost", T}, {"CostId", T}, {"ShopId", I}, {"RewardNum", I}, {"FirstDouble", B}}},
        {"ShopItemTable", false, {{"Type", I}, {"Name", T}}},
        {"DailyGiftTable",
         true,
         {{"Repeat", B},
          {"Name", T},
          {"CostType", I},
          {"RefreshLimit", I},
          {"ItemId", IA},
          {"RandomCount", I},
          {"ItemNum", IA},
          {"Cost", IA}}},
        {"FirstRechargeGiftTable",
         true,
         {{"Repeat", B}, {"Name", T}, {"DailyReward", T}, {"CostType", I}, {"Cost", T}, {"CostId", T}}},
        {"FirstRechargeRewardTable", true, {{"RewardId", IA}, {"RewardNum", IA}}},
        {"NewPlayerGiftTable",
         true,
         {{"Repeat", B},
          {"Name", T},
          {"ItemId", IA},
          {"ItemNum", IA},
          {"CostType", I},
          {"Cost", T},
          {"CostId", T}}},
        {"MonthlyGiftTable",
         false,
         {{"Repeat", B}, {"Name", T}, {"Reward", T}, {"CostType", I}, {"Cost", T}, {"CostId", T}}},
        {"MonthRewardTable", true, {{"ItemId", IA}, {"ItemNum", IA}}},
        {"HuntingFundGiftTable",
         false,
         {{"Repeat", B}, {"Name", T}, {"DailyReward", T}, {"CostType", I}, {"Cost", T}, {"CostId", T}}},
        {"HuntingFundRewardTable",
         true,
         {{"Repeat", B}, {"ReceivingCondition", I}, {"ItemId", I}, {"ItemNum", I}}},
        {"GuideTable",
         true,
         {{"Description", I},
          {"GamePause", B},
          {"HF", T},
          {"GuideMaskShapeType", I},
          {"GuideDataType", I},
          {"GuideType", B},
          {"DecoratorType", I},
          {"Conditions", I}}},
        {"LanguagesTable", true, {{"CN", T}, {"TC", T}, {"EN", T}}},
        {"LanguagesSelectTable", true, {{"Type", T}, {"Description", T}}},
        // Read only by the text service keyed by Chinese text, which nothing starts by itself.
        {"MultiLanguageStrTable", false, {{"CN", T}, {"EN", T}, {"JP", T}}},
        {"ArtResourceTableTable",
         true,
         {{"Name", T},
          {"IconId", T},
          {"ResourceId", T},
          {"AvatarId", T},
          {"ResType", I},
          {"DisplayPriority", T}}},
        {"AudioTable", false, {{"Description", T}}},
        {"AffixTable", false, {{"Name", T}, {"Description", T}, {"ValuePercent", F}}},
        {"NumericalSortTable", false, {{"MinimumUnit", T}}},
        {"TestLTable", false, {{"Description", I}}},
    };
}

}  // namespace

// Null is a normal answer and means that the class has no such column. WeaponLevels depends on it:
// asked for "Damage", LaurelTableTable gives null and its damage check is left out.
const Column* RowClass::Find(std::string_view column) const {
    // c has to be a reference. With a copy, the address returned below would belong to a local
    // that is gone once the loop ends.
    for (const Column& c : columns) {
        if (c.name == column) {
            // The pointer leads into this class's own columns, so it holds only as long as the
            // class lives and its columns are not changed. For the classes from RowClasses() that
            // is the rest of the run.
            return &c;
        }
    }
    return nullptr;
}

const std::vector<RowClass>& RowClasses() {
    // A static inside the function is built when it is first needed, so the list is ready even for
    // a caller that runs during start-up, and the language makes sure that two threads cannot
    // build it twice. Later calls only return it.
    static const std::vector<RowClass> classes = MakeRowClasses();
    return classes;
}

// Null means that the name is not in the list, so callers must test the result before they use it.
// A class that is there but marked as not read is still found; the flag has to be looked at
// separately.
const RowClass* FindRowClass(std::string_view name) {
    // The search ends at the first match, so a second entry with the same name would never be
    // reached. Names in the list must therefore stay unique.
    for (const RowClass& rc : RowClasses()) {
        if (rc.name == name) {
            return &rc;
        }
    }
    return nullptr;
}

// Makes the key from the class name by putting "Array" in place of a final "Table": "MapTable"
// gives "MapArray".
std::string ArrayKey(std::string_view rowClass) {
    constexpr std::string_view suffix = "Table";
    // The view cannot be changed, so the work is done on a string of its own and the caller's name
    // stays as it was.
    std::string key(rowClass);
    // The length is tested first because sizes are unsigned. For a name of three letters, 3 - 5
    // would wrap round to a huge position, and compare would throw out_of_range.
    if (key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
        // Only one "Table" is cut, the last. "WhipTableTable" becomes "WhipTable" and then
        // "WhipTableArray", not "WhipArray".
        key.resize(key.size() - suffix.size());
    }
    // A name without the ending is kept whole and only gets the new one, so "Levels" would give
    // "LevelsArray".
    return key + "Array";
}

// The words carry their own article, so they can be put into a sentence as they are. The views
// point at literals and stay valid for good.
std::string_view TypeName(ColumnType type) {
    // There is no default case, so a compiler that warns about switches over enums can point out a
    // column type added later without words here.
    switch (type) {
        case ColumnType::Int:
            return "a whole number";
        case ColumnType::Float:
            return "a number";
        case ColumnType::Bool:
            return "true or false";
        case ColumnType::Text:
            return "a string";
        case ColumnType::IntArray:
            return "an array of whole numbers";
        case ColumnType::FloatArray:
            return "an array of numbers";
        case ColumnType::TextArray:
            return "an array of strings";
    }
    // Reached only by a value that is none of the named types, such as one made by a cast. Without
    // it the function could end without returning anything, which is undefined behaviour.
    return "?";
}

}  // namespace datacheck
