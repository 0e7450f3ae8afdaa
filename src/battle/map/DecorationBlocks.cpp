/*
 * Keeps a map from block key to entries holding a place, a type row and an entity, and refreshes
 * it as the hero changes block. UpdateDecoration lets RefreshBlocks do the bookkeeping and creates
 * a model for each block that needs a view; GenerateDecoration requests the entity, and its
 * callback hands the result to Attach. Waiting and WaitingGuid tie an entry to the one entity it
 * expects, so a view that comes too late goes to GiveBack. Without Bind the bookkeeping still
 * runs, but nothing is created.
 */
#include "battle/map/DecorationBlocks.h"

#include <algorithm>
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

// Each number must fill its side of the comma exactly: "3,-2" gives 3 and -2, while "3", " 3,1"
// and "3,-2x" fail. On failure x may already have been written.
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

// The two lists stay parallel, because an index drawn from the percents picks the row at the same
// place; a null row is therefore left out of both.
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

// "2,-1" gives (38.4, -10.8, 0).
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

// The pointer leads into a vector, so it must not be kept across anything that adds to, erases
// from or clears that key's list.
DecorationMapHelp* DecorationBlocks::Find(const std::string& key, int mapIndex) {
    auto it = decorationDics.find(key);
    if (it == decorationDics.end() || mapIndex < 0 || static_cast<size_t>(mapIndex) >= it->second.size())
        return nullptr;
    return &it->second[static_cast<size_t>(mapIndex)];
}

std::vector<DecorationBlocks::Pending> DecorationBlocks::RefreshBlocks(int x, int y) {
    std::vector<std::string> next = RefreshDecorationKeys(x, y);
    for (const std::string& key : decorationKeys) {
        auto it = decorationDics.find(key);
        if (it == decorationDics.end())
            continue;
        // Hidden blocks holding their views are what ran the pool dry on long walks.
        const bool leaves = std::find(next.begin(), next.end(), key) == next.end();
        for (DecorationMapHelp& help : it->second) {
            // Every block of the old nine is hidden here, and those that stay are shown again
            // below. Going from (0,0) to (1,0), only the three keys with x = -1 leave and are
            // released.
            help.Hide();
            if (leaves)
                Release(help);
        }
    }
    decorationKeys = std::move(next);
    std::vector<Pending> pending;
    for (const std::string& key : decorationKeys) {
        if (auto it = decorationDics.find(key); it != decorationDics.end()) {
            std::vector<DecorationMapHelp>& list = it->second;
            // Never seen: nothing to keep, the key is drawn again as if it were empty.
            std::erase_if(list, [](const DecorationMapHelp& h) {
                // An entry that has an entity or waits for one is kept, and so is one that was
                // seen and has a row: its type must survive the walk away and back.
                return !h.HasEntity() && !h.Waiting && (!h.Seen || !h.Row);
            });
            for (size_t i = 0; i < list.size(); ++i) {
                DecorationMapHelp& help = list[i];
                help.Show();
                // A block coming back: its view was given up when it left, so its stored row goes
                // out as a new request.
                if (!help.HasEntity() && !help.Waiting) {
                    help.Waiting = true;
                    pending.push_back({key, help.Row, static_cast<int>(i)});
                }
            }
            // A surviving entry means the key already has its type; only an empty list goes on to
            // the draw.
            if (!list.empty())
                continue;
        }
        const int index = draw_ ? draw_(refreshMapPercents) : Tools::GetRandomIndex(refreshMapPercents);
        if (index < 0 || static_cast<size_t>(index) >= refreshMaps.size())
            continue;  // no type this time: tried again when the key next comes near
        const MapRefreshTable* row = refreshMaps[static_cast<size_t>(index)];
        // The entry exists from now on, shown, so the key is not drawn again while its view loads.
        DecorationMapHelp& help = decorationDics[key].emplace_back(GetMapKeyPos(key), row);
        help.Waiting = true;
        pending.push_back({key, row, 0});
    }
    return pending;
}

// A block with an entity gives it back at once, one still loading only stops waiting, and one with
// neither is left alone.
void DecorationBlocks::Release(DecorationMapHelp& help) {
    if (DecorationEntity* entity = help.TakeEntity()) {
        GiveBack(entity);
        return;
    }
    if (!help.Waiting)
        return;
    // Its view, when it comes, finds nobody waiting and goes straight back.
    help.Waiting = false;
    // Zero means that no model has claimed the entry, so the next request for this block can claim
    // it.
    help.WaitingGuid = 0;
}

void DecorationBlocks::GiveBack(DecorationEntity* entity) {
    if (!entity)
        return;
    // Read first, because the entity may be gone after RemoveEntity while the guid is still needed
    // for the model and for generated_.
    const int guid = entity->Guid();
    if (entityMgr)
        entityMgr->RemoveEntity(guid, true);
    if (modelMgr)
        modelMgr->RemoveModel(guid);
    generated_.erase(guid);
}

void DecorationBlocks::UpdateDecoration(int x, int y) {
    for (const Pending& p : RefreshBlocks(x, y)) {
        if (!modelMgr)
            continue;
        DecorationModelInitProp prop(p.row, p.key, p.mapIndex);
        if (Model* m = modelMgr->CreateModel<DecorationModel>(&prop))
            GenerateDecoration(m);
    }
}

void DecorationBlocks::GenerateDecoration(Model* model) {
    auto* deco = dynamic_cast<DecorationModel*>(model);
    // A model can come here twice, through the created event and through UpdateDecoration;
    // inserting its guid succeeds only the first time, so the second call ends here.
    if (!deco || !entityMgr || !generated_.insert(deco->Guid()).second)
        return;
    if (injector)
        injector->Inject(deco);
    deco->Init();
    const std::string key = deco->MapKey();
    const int index = deco->MapIndex();
    DecorationMapHelp* help = Find(key, index);
    const bool near = std::find(decorationKeys.begin(), decorationKeys.end(), key) != decorationKeys.end();
    if (!help && near && Find(key, 0) == nullptr) {
        // A model for a near key that has no block: its block is placed at the key.
        help = &decorationDics[key].emplace_back(GetMapKeyPos(key), deco->Table());
        help->Waiting = true;
    }
    // Only an entry that waits, is unclaimed and has no entity can be claimed. The guid is stored
    // before CreateEntity is called, so that Attach finds it even if the entity is ready at once.
    // A model without a claim still gets its entity, which Attach refuses.
    const bool claims = help && help->Waiting && help->WaitingGuid == 0 && !help->HasEntity();
    if (claims)
        help->WaitingGuid = deco->Guid();
    if (!deco->ArtResTable || deco->ArtResTable->ResourceId.empty()) {
        engine::Log::Error("decoration block " + deco->MapKey() + " has no template");
        // Undoes the claim: no entity will be requested, and an entry left waiting would block
        // later requests for its key.
        if (claims) {
            help->Waiting = false;
            help->WaitingGuid = 0;
        }
        return;
    }
    entityMgr->CreateEntity<DecorationEntity, DecorationView>(
        deco->Guid(), GlobalEnum::PoolType::DecorationEntity, deco->ArtResTable->ResourceId,
        [this, alive = std::weak_ptr<bool>(alive_), key, index](DecorationEntity* entity) {
            // The callback may run after this object is destroyed, so the token is tested before
            // any member is used. It captures key and index because a pointer to the entry could
            // be stale by now.
            if (!entity || alive.expired())
                return;
            if (parent_)
                if (engine::Transform* p = parent_())
                    entity->SetParent(p);
            // A view nobody waits for would stay on the field, or hidden, holding a pool instance.
            if (!Attach(key, index, entity))
                GiveBack(entity);
        });
}

bool DecorationBlocks::Attach(const std::string& key, int mapIndex, DecorationEntity* entity) {
    DecorationMapHelp* help = Find(key, mapIndex);
    // The guid tells an old request from a new one for the same block. If a block leaves while
    // model 7 loads and returns with model 8, the entity of 7 is refused and that of 8 attached,
    // whichever comes first.
    if (!entity || !help || help->HasEntity() || !help->Waiting || help->WaitingGuid != entity->Guid())
        return false;
    if (ViewBase* v = entity->View()) {
        v->GetObject().SetName(key);
        v->SetPosition(help->Position);
    }
    help->ChangeEntity(entity);
    return true;
}

// The event handle goes first, so no new model enters while the books are emptied. The refresh
// rows, their percents and the draw function are kept, but Bind is needed again before blocks can
// be created.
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
