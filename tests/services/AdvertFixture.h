#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/EventManager.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedAdProvider.h"
#include "engine/testing/Headless.h"
#include "services/AdMgr.h"

namespace services_test {

// A headless engine with the advert manager on a scene object and scripted adverts (0.5 s to load,
// 1 s on show). Notes every answer with the engine time it came at, every cover raise and release,
// and the tracking messages the host received.
class AdvertFixture : public ::testing::Test {
  protected:
    struct Answer {
        bool granted;
        double at;
    };

    AdvertFixture() {
        cover_ = Game::EventManager::GameIgnoreAllEvent.Subscribe([this](bool ignore, bool wait) {
            covers.push_back({ignore, wait});
        });
    }
    ~AdvertFixture() override { cover_.Release(); }

    engine::Host& Host() { return h.GetEngine().GetHost(); }
    engine::ScriptedAdProvider& Provider() { return *Host().ScriptedAdverts(); }
    Game::AdMgr& Ads() { return Game::AdMgr::Instance(); }

    std::function<void(bool)> Recorder() {
        return [this](bool granted) { answers.push_back({granted, h.GetEngine().UnscaledTime()}); };
    }
    void Play(Game::AdKey key) { Ads().PlayAd(key, Recorder()); }
    std::vector<bool> Granted() const {
        std::vector<bool> out;
        for (const Answer& a : answers)
            out.push_back(a.granted);
        return out;
    }

    // The tracking messages sent so far, as JSON.
    std::vector<nlohmann::json> Messages() {
        std::vector<nlohmann::json> out;
        for (const engine::HostCall& call : Host().Bridge().Outbox())
            if (call.method == "gameCallback" && call.args.size() == 1)
                out.push_back(nlohmann::json::parse(call.args[0]));
        return out;
    }
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const nlohmann::json& m : Messages())
            out.push_back(m["keyEvent"].get<std::string>());
        return out;
    }
    std::vector<std::string> LoadedUnits() const {
        std::vector<std::string> out;
        for (const engine::AdRequest& r : const_cast<AdvertFixture*>(this)->Provider().Outbox())
            if (r.kind == engine::AdRequest::Kind::Load)
                out.push_back(r.unitId);
        return out;
    }
    // Raises minus releases of the waiting cover.
    int CoversHeld() const {
        int held = 0;
        for (auto [ignore, wait] : covers)
            if (wait)
                held += ignore ? 1 : -1;
        return held;
    }

    static std::string Config(const std::string& prefix) {
        nlohmann::json c = nlohmann::json::object();
        for (int k = 1; k < Game::kAdKeyCount; ++k) {
            const std::string name(Game::AdKeyName(static_cast<Game::AdKey>(k)));
            c[name] = prefix + name;
        }
        return c.dump();
    }

    engine::testing::Headless h;
    std::vector<Answer> answers;
    std::vector<std::pair<bool, bool>> covers;

  private:
    Game::EventHandle cover_;
};

}  // namespace services_test
