#pragma once

#include <string>

namespace Game {

// Where the game's tracking events go. The advert manager, which sends them to the host, installs
// itself while it exists; until then (and in tests without one) events go nowhere.
class TrackingSink {
  public:
    virtual ~TrackingSink() = default;
    virtual void ToSendEvent(const std::string& name, const std::string& des) = 0;
    virtual void SendSceneInfo(int level) = 0;

    static TrackingSink* Current() { return current_; }
    static void Install(TrackingSink* sink) { current_ = sink; }
    static void Uninstall(TrackingSink* sink) {
        if (current_ == sink)
            current_ = nullptr;
    }

  private:
    static inline TrackingSink* current_ = nullptr;
};

namespace Tracking {
inline void Send(const std::string& name, const std::string& des) {
    if (TrackingSink* s = TrackingSink::Current())
        s->ToSendEvent(name, des);
}
inline void SendSceneInfo(int level) {
    if (TrackingSink* s = TrackingSink::Current())
        s->SendSceneInfo(level);
}
}  // namespace Tracking

}  // namespace Game
