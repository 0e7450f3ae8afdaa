#include "ui/widgets/UIButton.h"

#include "world/AudioMgr.h"

namespace Game {

void UIButton::InjectFields(Injection::Injector& injector) {
    audioMgr = injector.Get<AudioMgr>();
}

}  // namespace Game
