#include "core/GameEntry.h"

#include "core/Random.h"
#include "engine/Engine.h"
#include "engine/time/Clock.h"
#include "world/GameWorld.h"

namespace Game {
namespace {

// Local date-time in 100 ns ticks since 0001-01-01, the clock the generator was always seeded from.
uint32_t LocalTicksLow32() {
    const engine::Clock& clock = engine::Clock::Current();
    int64_t utc = clock.UtcSeconds();
    engine::CivilDateTime local = engine::ToLocal(utc);
    int64_t days = engine::DaysFromCivil(local.year, local.month, local.day) - engine::DaysFromCivil(1, 1, 1);
    int64_t seconds = days * 86400 + local.hour * 3600 + local.minute * 60 + local.second;
    double fraction = clock.MonotonicSeconds() - static_cast<int64_t>(clock.MonotonicSeconds());
    int64_t ticks = seconds * 10'000'000 + static_cast<int64_t>(fraction * 10'000'000);
    return static_cast<uint32_t>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
}

}  // namespace

GameEntry::GameEntry() = default;
GameEntry::~GameEntry() = default;

void GameEntry::Awake() {
    UpdateFrameCount = FrameCount;
    LateUpdateFrameCount = FrameCount;
    FixedUpdateFrameCount = FrameCount;

    Random::Seed(SeedOverride ? *SeedOverride : LocalTicksLow32());

    engine::Engine& e = engine::Engine::Get();
    e.targetFrameRate = 60;
    e.vSyncCount = 0;
    e.runInBackground = true;

    engine::SceneObject::DontDestroyOnLoad(GetObject());

    CurScreenPixel = {static_cast<float>(e.ScreenWidth()), static_cast<float>(e.ScreenHeight())};
    ScreenRatio = CurScreenPixel.x / CurScreenPixel.y / 1.7777778f;

    m_GameWorld = std::make_unique<GameWorld>();
    if (worldStarter_)
        worldStarter_(*m_GameWorld);
    else
        m_GameWorld->StartWorld();
}

// Counts one engine call; true on every FrameCount-th one.
bool GameEntry::Due(int& counter) const {
    if (++counter < FrameCount)
        return false;
    counter = 0;
    return true;
}

void GameEntry::Update() {
    if (!dispose && Due(UpdateFrameCount) && m_GameWorld)
        m_GameWorld->Update();
}

void GameEntry::LateUpdate() {
    if (!dispose && Due(LateUpdateFrameCount) && m_GameWorld)
        m_GameWorld->LateUpdate();
}

// Fixed ticks go on after Dispose while the object lives; the world's lists are empty by then.
void GameEntry::FixedUpdate() {
    if (Due(FixedUpdateFrameCount) && m_GameWorld)
        m_GameWorld->FixedUpdate();
}

void GameEntry::Dispose() {
    if (dispose)
        return;
    if (m_GameWorld)
        m_GameWorld->Dispose();
    dispose = true;
    // The world's memory goes with this component at the end of the frame.
    engine::SceneObject::Destroy(GetObject());
}

}  // namespace Game
