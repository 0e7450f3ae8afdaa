/*
 * Reads and writes the display options as ints in the settings store, with Key naming the entry
 * and Default supplying the value whenever the store can't. Each Get goes back to the store, so no
 * copy here can go stale, and each Set saves at once. Without a store, reads give the defaults and
 * writes do nothing.
 */
#include "core/PlayOptions.h"

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Settings.h"

namespace Game {

namespace {

// Lies outside 0 and 1, so a missing entry falls into the same default branch as a bad one.
constexpr int kUnset = -1;

}  // namespace

PlayOptions PlayOptions::Current() {
    engine::Engine* e = engine::Engine::TryGet();
    return PlayOptions(e ? &e->GetSettings() : nullptr);
}

std::string_view PlayOptions::Key(Option option) {
    switch (option) {
        case Option::Fullscreen:
            return kFullscreen;
        case Option::ReduceFlashing:
            return kReduceFlashing;
        case Option::ScreenShake:
            return kScreenShake;
        case Option::DamageNumbers:
            return kDamageNumbers;
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

bool PlayOptions::Default(Option option) {
    // Windowed, flashing as designed, the camera shakes and the damage shows.
    return option == Option::ScreenShake || option == Option::DamageNumbers;
}

bool PlayOptions::Get(Option option) const {
    if (!store_)
        return Default(option);
    const int v = store_->GetInt(Key(option), kUnset);
    // A stored 7 gives true for ScreenShake but false for Fullscreen, as each falls back to its
    // own default.
    return v == 0 || v == 1 ? v == 1 : Default(option);
}

void PlayOptions::Set(Option option, bool on) {
    if (!store_)
        return;
    store_->SetInt(Key(option), on ? 1 : 0);
    store_->Save();
}

void PlayOptions::ApplyFullscreen(bool on) {
    Set(Option::Fullscreen, on);
    // Only the running game's own store switches its window.
    if (engine::Engine* e = engine::Engine::TryGet(); e && store_ == &e->GetSettings())
        e->SetFullscreen(on);
}

void PlayOptions::RepairStored() {
    if (!store_)
        return;
    bool changed = false;
    for (Option option : kAll) {
        const std::string_view key = Key(option);
        // A missing entry stays missing, so it keeps following Default instead of being pinned to
        // today's value.
        if (!store_->HasKey(key))
            continue;
        const int v = store_->GetInt(key, kUnset);
        if (v == 0 || v == 1)
            continue;
        // Logged before SetInt, which overwrites the raw text.
        engine::Log::Warning("options: " + std::string(key) + " holds " + store_->GetRawText(key) +
                             ", not 0 or 1; the default is used");
        store_->SetInt(key, Default(option) ? 1 : 0);
        changed = true;
    }
    // One save covers all repairs; an intact store isn't written.
    if (changed)
        store_->Save();
}

}  // namespace Game
