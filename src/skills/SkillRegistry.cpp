/*
 * Fills the name tables through which skills are built from data. RegisterSkills enters models and
 * entities under the names that table rows give, and RegisterSkillComponents enters views, items
 * and strip widgets under the names that templates give. Each must have run before a row or
 * template naming one of its classes is resolved. Particle items go through RegisterItem, which
 * adds a reader for their template properties, while the views are entered without one.
 */
#include "skills/SkillRegistry.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/JsonProps.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"
#include "skills/SkillEntity.h"
#include "skills/display/SkillDisplayComponents.h"
#include "skills/passives/PassiveSkills.h"
#include "skills/weapons/Skill30001.h"
#include "skills/weapons/Skill30002.h"
#include "skills/weapons/Skill30003.h"
#include "skills/weapons/Skill30004.h"
#include "skills/weapons/Skill30005.h"
#include "skills/weapons/Skill30006.h"
#include "skills/weapons/Skill30007.h"
#include "skills/weapons/Skill30008.h"
#include "skills/weapons/Skill30009.h"
#include "skills/weapons/Skill30010.h"
#include "skills/weapons/Skill30011.h"
#include "skills/weapons/Skill30012.h"
#include "skills/weapons/Skill30013.h"
#include "skills/weapons/Skill30016.h"
#include "skills/weapons/Skill30017.h"
#include "skills/weapons/Skill30018.h"
#include "world/EntityRegistry.h"
#include "world/ModelMgr.h"

namespace Game {

namespace {

// Registers an item type together with the function that copies its template properties onto a new
// instance. TItem must offer loop, playOnAwake and the collider accessors, which is why a class
// that is no particle item cannot come through here.
template <class TItem>
void RegisterItem(engine::ComponentRegistry& r, const char* name) {
    r.Register<TItem>(name, [](TItem& v, const nlohmann::json& p, engine::TemplateContext& ctx) {
        engine::props::Bool(p, "loop", v.loop, ctx);
        engine::props::Bool(p, "playOnAwake", v.playOnAwake, ctx);
        // The collider flag sits behind a getter and a setter, so it is read into a local first.
        // The local starts from the item's present value, and the setter runs only when Bool
        // returns true.
        bool collider = v.IsCollider();
        if (engine::props::Bool(p, "isCollider", collider, ctx))
            v.SetIsCollider(collider);
    });
}

}  // namespace

// The string is the lookup key and the class is what gets built. Renaming a class is harmless as
// long as its string still matches the rows, but changing a string breaks each row that uses it.
void RegisterSkills() {
    ModelRegistry::Register<Skill30001>("Skill30001");
    ModelRegistry::Register<Skill30002>("Skill30002");
    ModelRegistry::Register<Skill30003>("Skill30003");
    ModelRegistry::Register<Skill30004>("Skill30004");
    ModelRegistry::Register<Skill30005>("Skill30005");
    ModelRegistry::Register<Skill30006>("Skill30006");
    ModelRegistry::Register<Skill30007>("Skill30007");
    ModelRegistry::Register<Skill30008>("Skill30008");
    ModelRegistry::Register<Skill30009>("Skill30009");
    ModelRegistry::Register<Skill30010>("Skill30010");
    ModelRegistry::Register<Skill30011>("Skill30011");
    ModelRegistry::Register<Skill30012>("Skill30012");
    ModelRegistry::Register<Skill30013>("Skill30013");
    ModelRegistry::Register<Skill30016>("Skill30016");
    ModelRegistry::Register<Skill30017>("Skill30017");
    ModelRegistry::Register<Skill30018>("Skill30018");

    // These share one registry with the models above, so a name has to be unique across both runs.
    ModelRegistry::Register<Skill40001>("Skill40001");
    ModelRegistry::Register<Skill40002>("Skill40002");
    ModelRegistry::Register<Skill40003>("Skill40003");
    ModelRegistry::Register<Skill40004>("Skill40004");
    ModelRegistry::Register<Skill40005>("Skill40005");
    ModelRegistry::Register<Skill40006>("Skill40006");
    ModelRegistry::Register<Skill40007>("Skill40007");
    ModelRegistry::Register<Skill40008>("Skill40008");
    ModelRegistry::Register<Skill40009>("Skill40009");
    ModelRegistry::Register<Skill40010>("Skill40010");
    ModelRegistry::Register<Skill40011>("Skill40011");
    ModelRegistry::Register<Skill40012>("Skill40012");
    ModelRegistry::Register<Skill40013>("Skill40013");
    ModelRegistry::Register<Skill40014>("Skill40014");

    // Entities have a registry of their own, so an entity name is never looked up among the
    // models. Skill30010 is the one skill here that brings its own entity class.
    EntityRegistry::Register<ActiveSkillEntity>("ActiveSkillEntity");
    EntityRegistry::Register<Skill30010Entity>("Skill30010Entity");
}

// A new weapon needs its view and each of its item types entered here, as well as its model in
// RegisterSkills. The strings must match the component names in the templates exactly.
void RegisterSkillComponents(engine::ComponentRegistry& r) {
    r.Register<Skill01View>("Skill01View");
    r.Register<Skill30001View>("Skill30001View");
    // A flip-book, not a particle item: no particle properties to read.
    r.Register<Skill30001ItemView>("Skill30001ItemView");
    r.Register<Skill30002View>("Skill30002View");
    RegisterItem<Skill30002ItemView>(r, "Skill30002ItemView");
    r.Register<Skill30003View>("Skill30003View");
    RegisterItem<Skill30003ItemView>(r, "Skill30003ItemView");
    r.Register<Skill30004View>("Skill30004View");
    RegisterItem<Skill30004ItemView>(r, "Skill30004ItemView");
    r.Register<Skill30005View>("Skill30005View");
    RegisterItem<Skill30005ItemView>(r, "Skill30005ItemView");
    r.Register<Skill30007View>("Skill30007View");
    RegisterItem<Skill30007ItemView>(r, "Skill30007ItemView");
    r.Register<Skill30010View>("Skill30010View");
    RegisterItem<Skill30010ItemView>(r, "Skill30010ItemView");
    r.Register<Skill30008View>("Skill30008View");
    RegisterItem<Skill30008ItemView>(r, "Skill30008ItemView");
    // The holy-water pool inside each flask is a plain item.
    RegisterItem<SkillItemView>(r, "SkillItemView");
    r.Register<Skill30009View>("Skill30009View");
    RegisterItem<Skill30009ItemView>(r, "Skill30009ItemView");
    r.Register<Skill30006View>("Skill30006View");
    RegisterItem<Skill30006ItemView>(r, "Skill30006ItemView");
    r.Register<Skill30011View>("Skill30011View");
    RegisterItem<Skill30011ItemView>(r, "Skill30011ItemView");
    r.Register<Skill30012View>("Skill30012View");
    RegisterItem<Skill30012ItemView>(r, "Skill30012ItemView");
    r.Register<Skill30013View>("Skill30013View");
    RegisterItem<Skill30013ItemView>(r, "Skill30013ItemView");
    // This weapon has a second item type, and it reads the same three properties as the first.
    RegisterItem<Skill30013BombView>(r, "Skill30013BombView");
    r.Register<Skill30016View>("Skill30016View");
    RegisterItem<Skill30016ItemView>(r, "Skill30016ItemView");
    r.Register<Skill30017View>("Skill30017View");
    RegisterItem<Skill30017ItemView>(r, "Skill30017ItemView");
    r.Register<Skill30018View>("Skill30018View");
    RegisterItem<Skill30018ItemView>(r, "Skill30018ItemView");
    RegisterSkillDisplayComponents(r);
}

}  // namespace Game
