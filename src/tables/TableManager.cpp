/*
 * Loads the tables of a world into a map keyed by container type. Init reads TableConfig first,
 * then looks up each listed name in the registry, reads its text into a container, initialises
 * that and stores it. A failure ends the loop but keeps the tables stored so far, while bad cells
 * are only logged.
 */
#include "tables/TableManager.h"

#include <optional>
#include <string_view>

#include "core/PathConfig.h"
#include "engine/log/Log.h"
#include "tables/TableRegistry.h"
#include "world/LoaderAssetMgr.h"
#include "world/ResourcesLoader.h"

namespace Game {
namespace {

std::string TablePath(std::string_view name) {
    return std::string(PathConfig::JSONCONFIG) + std::string(name);
}

void LogProblems(const TableProblems& problems, std::string_view file) {
    for (const std::string& line : problems.Lines())
        engine::Log::Error(line);
    // With 25 problems and a limit of 20 kept lines, twenty are logged and this line reports 5
    // more.
    if (problems.Total() > problems.Lines().size())
        engine::Log::Error(std::string(file) + ": " +
                           std::to_string(problems.Total() - problems.Lines().size()) +
                           " more cells kept their defaults");
}

}  // namespace

void TableManager::InjectFields(Injection::Injector& injector) {
    m_LoaderAssetMgr = injector.Get<LoaderAssetMgr>();
}

void TableManager::Init() {
    if (inited)
        return;
    // Set before anything can fail, so a failed load is not retried until Dispose; it tells that
    // Init ran, not that tables exist.
    inited = true;
    if (!m_LoaderAssetMgr) {
        engine::Log::Error("TableManager: no LoaderAssetMgr, no table is loaded");
        return;
    }
    ResourcesLoader* loader = m_LoaderAssetMgr->GetLoader(LoaderAssetMgr::LoadType::Resource);
    const std::string configPath = TablePath("TableConfig");
    std::optional<std::string> configText = loader->LoadText(configPath);
    if (!configText || configText->empty())
        return;
    TableText config = ReadTableConfig(*configText);
    if (!config.table) {
        engine::Log::Error("Config 初始化失败！");
        engine::Log::Error(configPath + ".json: " + config.error);
        return;
    }
    LogProblems(config.problems, configPath + ".json");
    // This refers into the heap object, which stays put when its unique_ptr moves into the map
    // below.
    const auto& names = static_cast<const TableConfig&>(*config.table).tables;
    allTables.insert_or_assign(std::type_index(typeid(TableConfig)), std::move(config.table));

    for (const std::string& name : names) {
        const TableType* type = FindTableType(name);
        if (!type) {
            engine::Log::Error(name + " 类型转换异常，找不到对应的类！-->" + name);
            return;
        }
        const std::string path = TablePath(name);
        std::optional<std::string> text = loader->LoadText(path);
        if (!text) {
            engine::Log::Error(name + " 初始化失败！");
            return;
        }
        TableText read = type->read(*text);
        if (!read.table) {
            engine::Log::Error(type->containerName + " 反序列化失败！");
            engine::Log::Error(path + ".json: " + read.error);
            return;
        }
        LogProblems(read.problems, path + ".json");
        // Must follow the reading: Init indexes the finished rows by address and position, so rows
        // added later would be missed or leave dangling pointers.
        read.table->Init();
        allTables.insert_or_assign(type->containerType, std::move(read.table));
    }
}

const TableConfig* TableManager::GetConfig() const {
    auto it = allTables.find(std::type_index(typeid(TableConfig)));
    return it == allTables.end() ? nullptr : static_cast<const TableConfig*>(it->second.get());
}

// Destroys the containers, so row pointers handed out earlier dangle from here on.
void TableManager::Dispose() {
    allTables.clear();
    m_LoaderAssetMgr = nullptr;
    inited = false;
}

}  // namespace Game
