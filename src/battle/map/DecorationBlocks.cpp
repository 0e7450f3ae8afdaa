#include "battle/map/DecorationBlocks.h"

#include <charconv>

#include "battle/map/DecorationEntity.h"
#include "battle/map/DecorationModel.h"
#include "battle/map/DecorationView.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "tables/AllTables.h"
#include "world/EntityMgr.h"
#include "world/ModelMgr.h"
#include "world/injection/Injector.h"

namespace Game {

namespace {

std::string Key(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

bool ParseKey(const std::string& key, int& x, int& y) {
    const size_t comma = key.find(',');
    if (comma == std::string::npos)
        return false;
    const char* b = key.data();
    const char* e = b + key.size();
    auto rx = std::from_chars(b, b + comma, x);
    auto ry = std::from_chars(b + comma + 1, e, y);
    return rx.ec == std::errc{} && rx.ptr == b + comma && ry.ec == std::errc{} && ry.ptr == e;
}

}  // namespace

void DecorationBlocks::Bind(ModelMgr* models, EntityMgr* entities, Injection::Injector* inj,
                            std::function<engine::Transform*()> parent) {
    modelMgr = models;
    entityMgr = entities;
    injector = inj;
    parent_ = std::move(parent);
    createHandle_ = EventManager::ModelCreateEvent.Subscribe([this](Model* m) { GenerateDecoration(m); });
}

void DecorationBlocks::SetRefreshMaps(std::vector<const MapRefreshTable*> rows) {
    refreshMaps.clear();
    refreshMapPercents.clear();
    for (const MapRefreshTable* r : rows)
        if (r) {
            refreshMaps.push_back(r);
            refreshMapPercents.push_back(r->RefreshPercentPercent);
        }
}

std::vector<std::string> DecorationBlocks::RefreshDecorationKeys(int x, int y) {
    std::vector<std::string> keys;
    keys.reserve(9);
    for (int dx : {0, -1, 1})
        for (int dy : {0, -1, 1})
            keys.push_back(Key(x + dx, y + dy));
    return keys;
}

engine::Vec3 DecorationBlocks::GetMapKeyPos(const std::string& key) {
    int x = 0;
    int y = 0;
    if (!ParseKey(key, x, y)) {
        engine::Log::Error("decoration block key \"" + key + "\" is not \"x,y\"");
        return {};
    }
    // The same grid the hero's block index counts in, whatever the screen's shape.
    return {static_cast<float>(x) * kBlockW, static_cast<float>(y) * kBlockH, 0.f};
}

DecorationMapHelp* DecorationBlocks::Find(const std::string& key, int mapIndex) {
    auto it = decorationDics.find(key);
    if (it == decorationDics.end() || mapIndex < 0 || static_cast<size_t>(mapIndex) >= it->second.size())
        return nullptr;
    return &it->second[static_cast<size_t>(mapIndex)];
}

std::vector<DecorationBlocks::Pending> DecorationBlocks::RefreshBlocks(int x, int y) {
    for (const std::string& key : decorationKeys)
        if (auto it = decorationDics.find(key); it != decorationDics.end())
            for (DecorationMapHelp& help : it->second)
                help.Hide();
    decorationKeys = RefreshDecorationKeys(x, y);
    std::vector<Pending> pending;
    for (const std::string& key : decorationKeys) {
        if (auto it = decorationDics.find(key); it != decorationDics.end() && !it->second.empty()) {
            for (DecorationMapHelp& help : it->second)
                help.Show();
            continue;
        }
        const int index = draw_ ? draw_(refreshMapPercents) : Tools::GetRandomIndex(refreshMapPercents);
        if (index < 0 || static_cast<size_t>(index) >= refreshMaps.size())
            continue;  // no type this time: tried again when the key next comes near
        // The entry exists from now on, shown, so the key is not drawn again while its view loads.
        decorationDics[key].emplace_back(GetMapKeyPos(key));
        pending.push_back({key, refreshMaps[static_cast<size_t>(index)]});
    }
    return pending;
}

void DecorationBlocks::UpdateDecoration(int x, int y) {
    for (const Pending& p : RefreshBlocks(x, y)) {
        if (!modelMgr)
            continue;
        DecorationModelInitProp prop(p.row, p.key, 0);
        if (Model* m = modelMgr->CreateModel<DecorationModel>(&prop))
            GenerateDecoration(m);
    }
}

void DecorationBlocks::GenerateDecoration(Model* model) {
    auto* deco = dynamic_cast<DecorationModel*>(model);
    if (!deco || !entityMgr || !generated_.insert(deco->Guid()).second)
        return;
    if (injector)
        injector->Inject(deco);
    deco->Init();
    if (!deco->ArtResTable || deco->ArtResTable->ResourceId.empty()) {
        engine::Log::Error("decoration block " + deco->MapKey() + " has no template");
        return;
    }
    const std::string key = deco->MapKey();
    const int index = deco->MapIndex();
    entityMgr->CreateEntity<DecorationEntity, DecorationView>(
        deco->Guid(), GlobalEnum::PoolType::DecorationEntity, deco->ArtResTable->ResourceId,
        [this, alive = std::weak_ptr<bool>(alive_), key, index](DecorationEntity* entity) {
            if (!entity || alive.expired())
                return;
            if (parent_)
                if (engine::Transform* p = parent_())
                    entity->SetParent(p);
            // A second view for a placed block would stay on the field with nobody hiding it.
            if (!Attach(key, index, entity) && entityMgr)
                entityMgr->RemoveEntity(entity->Guid(), true);
        });
}

bool DecorationBlocks::Attach(const std::string& key, int mapIndex, DecorationEntity* entity) {
    DecorationMapHelp* help = Find(key, mapIndex);
    if (help && help->HasEntity())
        return false;
    if (!help) {
        decorationDics[key].emplace_back(GetMapKeyPos(key));
        help = &decorationDics[key].back();
    }
    if (ViewBase* v = entity ? entity->View() : nullptr) {
        v->GetObject().SetName(key);
        v->SetPosition(help->Position);
    }
    help->ChangeEntity(entity);
    return true;
}

void DecorationBlocks::Clear() {
    createHandle_.Release();
    decorationDics.clear();
    decorationKeys.clear();
    generated_.clear();
    modelMgr = nullptr;
    entityMgr = nullptr;
    injector = nullptr;
    parent_ = nullptr;
}

}  // namespace Game
