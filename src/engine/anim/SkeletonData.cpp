/*
 * Reads a rig from JSON into bones, slots and animations linked by index, and samples the key
 * tracks. Bones are read first, then slots, then animations, because each stage resolves names
 * against what the earlier ones stored. A rejected value throws, and Parse turns that into a null
 * result with a message, so the caller gets a whole rig or none. Key lists are sorted by time
 * while reading, which the binary search in sampling depends on.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

struct RigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Only an absent key takes the fallback. A value of another type throws, and that includes an
// explicit null.
float Number(const json& o, const char* key, float fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end())
        return fallback;
    if (!it->is_number())
        throw RigError(where + ": '" + key + "' is not a number");
    return it->get<float>();
}

// Null counts as absent here, unlike in Number. `required` asks only for presence, so an empty
// string still passes.
std::string Text(const json& o, const char* key, const std::string& where, bool required) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) {
        if (required)
            throw RigError(where + ": '" + key + "' is missing");
        return {};
    }
    if (!it->is_string())
        throw RigError(where + ": '" + key + "' is not a text");
    return it->get<std::string>();
}

// Absent, null and empty all give white, which leaves the sprite unchanged when colours are
// multiplied.
Color ColorOf(const json& o, const char* key, const std::string& where) {
    std::string text = Text(o, key, where, false);
    if (text.empty())
        return Color::White();
    Color c;
    if (!Color::Parse(text.c_str(), c))
        throw RigError(where + ": '" + key + "' is not a #RRGGBB(AA) colour");
    return c;
}

// The result refers either into `o`, which must outlive its use, or to the static empty list,
// which is static so that the reference stays valid after the return.
const json& ArrayOf(const json& o, const char* key, const std::string& where) {
    static const json kEmpty = json::array();
    auto it = o.find(key);
    if (it == o.end())
        return kEmpty;
    if (!it->is_array())
        throw RigError(where + ": '" + key + "' is not a list");
    return *it;
}

bool Stepped(const json& k, const std::string& where) {
    std::string curve = Text(k, "curve", where, false);
    if (curve.empty() || curve == "linear")
        return false;
    if (curve == "stepped")
        return true;
    throw RigError(where + ": unknown curve '" + curve + "'");
}

// `fallback` is the neutral value of the channel: 0 for rotate and translate, 1 for scale. A scale
// key that gives only x = 2 thus reads as (2, 1) and does not flatten the bone.
std::vector<Key> ReadKeys(const json& list, bool pair, float fallback, const std::string& where) {
    if (!list.is_array())
        throw RigError(where + " is not a list of keys");
    std::vector<Key> keys;
    for (const json& k : list) {
        if (!k.is_object())
            throw RigError(where + ": a key is not an object");
        Key key;
        key.time = Number(k, "time", 0.f, where);
        if (pair) {
            key.v0 = Number(k, "x", fallback, where);
            key.v1 = Number(k, "y", fallback, where);
        } else {
            key.v0 = Number(k, "value", fallback, where);
        }
        key.stepped = Stepped(k, where);
        keys.push_back(key);
    }
    // The sort is stable, so two keys at the same time keep their document order. Later in a track
    // such a pair makes a jump: times just before it blend towards the first key, and from that
    // time on the second one counts.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    return keys;
}

// Needs keys already sorted, since it looks only at the last one; an empty track leaves the
// running maximum as it was.
float LastTime(float t, const auto& keys) {
    return keys.empty() ? t : std::max(t, keys.back().time);
}

// Bone and slot names become indices here, so posing needs no name lookups. A name the rig does
// not have rejects the whole rig, not just this animation.
AnimationData ReadAnimation(const SkeletonData& rig, const std::string& name, const json& a) {
    std::string where = "animation " + name;
    if (!a.is_object())
        throw RigError(where + " is not an object");
    AnimationData anim;
    anim.name = name;
    float end = 0.f;
    if (auto it = a.find("bones"); it != a.end()) {
        if (!it->is_object())
            throw RigError(where + ": 'bones' is not an object");
        for (auto& [boneName, channels] : it->items()) {
            std::string w = where + ", bone " + boneName;
            int bone = rig.FindBone(boneName);
            if (bone < 0)
                throw RigError(w + ": no such bone");
            if (!channels.is_object())
                throw RigError(w + " is not an object");
            BoneTimeline tl;
            tl.bone = bone;
            if (channels.contains("rotate"))
                tl.rotate = ReadKeys(channels["rotate"], false, 0.f, w + " rotate");
            if (channels.contains("translate"))
                tl.translate = ReadKeys(channels["translate"], true, 0.f, w + " translate");
            if (channels.contains("scale"))
                tl.scale = ReadKeys(channels["scale"], true, 1.f, w + " scale");
            end = LastTime(LastTime(LastTime(end, tl.rotate), tl.translate), tl.scale);
            anim.bones.push_back(std::move(tl));
        }
    }
    if (auto it = a.find("slots"); it != a.end()) {
        if (!it->is_object())
            throw RigError(where + ": 'slots' is not an object");
        for (auto& [slotName, channels] : it->items()) {
            std::string w = where + ", slot " + slotName;
            int slot = rig.FindSlot(slotName);
            if (slot < 0)
                throw RigError(w + ": no such slot");
            SlotTimeline tl;
            tl.slot = slot;
            for (const json& k : ArrayOf(channels, "color", w)) {
                if (!k.is_object())
                    throw RigError(w + ": a key is not an object");
                tl.color.push_back({Number(k, "time", 0.f, w), ColorOf(k, "color", w), Stepped(k, w)});
            }
            std::stable_sort(tl.color.begin(), tl.color.end(),
                             [](const ColorKey& x, const ColorKey& y) { return x.time < y.time; });
            end = LastTime(end, tl.color);
            anim.slots.push_back(std::move(tl));
        }
    }
    for (const json& e : ArrayOf(a, "events", where)) {
        if (!e.is_object())
            throw RigError(where + ": an event is not an object");
        anim.events.push_back({Number(e, "time", 0.f, where), Text(e, "name", where + " event", true)});
    }
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const auto& x, const auto& y) { return x.time < y.time; });
    // A written duration wins even when it is shorter than the keys. The default counts bone and
    // slot keys but not events: with keys up to 1.5 and an event at 2, it is 1.5.
    anim.duration = Number(a, "duration", end, where);
    if (anim.duration < 0.f)
        throw RigError(where + ": negative duration");
    return anim;
}

template <class K, class V, class Lerp>
V Sample(const std::vector<K>& keys, float time, V fallback, auto value, Lerp lerp) {
    if (keys.empty())
        return fallback;
    // Besides holding the first value, this return means the search below cannot yield begin(), so
    // `next - 1` is a valid key.
    if (time <= keys.front().time)
        return value(keys.front());
    // First key after `time`.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
    if (next == keys.end())
        return value(keys.back());
    const K& prev = *(next - 1);
    // The step belongs to the key being left: its value holds until the next key's time, whatever
    // curve that next key has.
    if (prev.stepped)
        return value(prev);
    float span = next->time - prev.time;
    // Keys at 1 and 3 sampled at 1.5 give f = 0.5 / 2 = 0.25, so values 10 and 20 blend to 12.5.
    float f = span > 0.f ? (time - prev.time) / span : 1.f;
    return lerp(value(prev), value(*next), f);
}

}  // namespace

// The pointer leads into `animations`, so it holds only while this rig lives and that vector is
// unchanged.
const AnimationData* SkeletonData::FindAnimation(std::string_view animation) const {
    for (const auto& a : animations)
        if (a.name == animation)
            return &a;
    return nullptr;
}

int SkeletonData::FindBone(std::string_view bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone)
            return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view slot) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slot)
            return static_cast<int>(i);
    return -1;
}

// `error` is written only on failure. Catching std::exception also covers what the JSON library
// throws, not just RigError.
std::unique_ptr<SkeletonData> SkeletonData::Parse(const json& doc, std::string& error) {
    try {
        if (!doc.is_object())
            throw RigError("the document is not an object");
        auto rig = std::make_unique<SkeletonData>();
        rig->name = Text(doc, "name", "rig", false);
        const json& bones = ArrayOf(doc, "bones", "rig");
        if (bones.empty())
            throw RigError("the rig has no bones");
        for (const json& b : bones) {
            if (!b.is_object())
                throw RigError("a bone is not an object");
            BoneData bone;
            bone.name = Text(b, "name", "bone", true);
            std::string where = "bone " + bone.name;
            // Name lookup returns the first match, so a second bone of the same name could never
            // be reached as a parent or a target.
            if (rig->FindBone(bone.name) >= 0)
                throw RigError(where + " is defined twice");
            std::string parent = Text(b, "parent", where, false);
            if (!parent.empty()) {
                // Only bones already stored can be found, which forces parents before children.
                // That rules out cycles and self-parenting, and lets UpdateWorldTransform finish
                // in a single forward pass.
                bone.parent = rig->FindBone(parent);
                if (bone.parent < 0)
                    throw RigError(where + ": parent '" + parent + "' is not defined before it");
            }
            bone.x = Number(b, "x", 0.f, where);
            bone.y = Number(b, "y", 0.f, where);
            bone.rotation = Number(b, "rotation", 0.f, where);
            bone.scaleX = Number(b, "scaleX", 1.f, where);
            bone.scaleY = Number(b, "scaleY", 1.f, where);
            rig->bones.push_back(std::move(bone));
        }
        for (const json& s : ArrayOf(doc, "slots", "rig")) {
            if (!s.is_object())
                throw RigError("a slot is not an object");
            SlotData slot;
            slot.name = Text(s, "name", "slot", true);
            std::string where = "slot " + slot.name;
            std::string bone = Text(s, "bone", where, true);
            slot.bone = rig->FindBone(bone);
            if (slot.bone < 0)
                throw RigError(where + ": no bone '" + bone + "'");
            slot.sprite = Text(s, "sprite", where, false);
            slot.color = ColorOf(s, "color", where);
            rig->slots.push_back(std::move(slot));
        }
        if (auto it = doc.find("animations"); it != doc.end()) {
            if (!it->is_object())
                throw RigError("'animations' is not an object");
            for (auto& [name, a] : it->items())
                rig->animations.push_back(ReadAnimation(*rig, name, a));
        }
        return rig;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// Rotation tracks leave the second component at 0. Angles blend as plain numbers, not along the
// shorter arc: halfway from 350 to 10 is 180.
Vec2 SampleKeys(const std::vector<Key>& keys, float time) {
    return Sample(
        keys, time, Vec2{},
        [](const Key& k) {
            return Vec2{k.v0, k.v1};
        },
        [](Vec2 a, Vec2 b, float f) { return a + (b - a) * f; });
}

Color SampleColorKeys(const std::vector<ColorKey>& keys, float time) {
    return Sample(
        keys, time, Color::White(), [](const ColorKey& k) { return k.color; },
        [](Color a, Color b, float f) {
            return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                         a.a + (b.a - a.a) * f};
        });
}

}  // namespace engine
