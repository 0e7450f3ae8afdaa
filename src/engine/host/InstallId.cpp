/*
 * Get returns the stored id when IsValid accepts it, and otherwise stores what Generate makes. The
 * two must agree on the format, or each run would replace the id.
 */
#include "engine/host/InstallId.h"

#include <cstdio>
#include <random>

#include "engine/log/Log.h"
#include "engine/storage/Settings.h"

namespace engine {

std::string InstallId::Generate() {
    std::random_device device;
    std::string id;
    id.reserve(32);
    for (int i = 0; i < 4; ++i) {
        char part[9];
        // The zero padding keeps each part at eight digits, so four parts make 32: the value 42
        // gives "0000002a".
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

bool InstallId::IsValid(std::string_view id) {
    if (id.size() != 32)
        return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::string InstallId::Get(Settings& settings) {
    std::string id = settings.GetString(kSettingsKey);
    if (IsValid(id))
        return id;
    // A missing key is a normal first run and logs nothing.
    if (!id.empty() || settings.HasKey(kSettingsKey))
        Log::Warning("host: the stored install id is malformed; a new one is made");
    id = Generate();
    settings.SetString(kSettingsKey, id);
    // Saved now: a run that never saves its profile must still keep the same id next time.
    settings.Save();
    return id;
}

}  // namespace engine
