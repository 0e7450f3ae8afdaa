#include "ui/framework/UIManager.h"

#include "core/Timer.h"
#include "world/PoolMgr.h"

namespace Game {

void UIManager::InjectFields(Injection::Injector& injector) {
    m_Context = injector.Get<Injection::Context>();
    m_PoolMgr = injector.Get<PoolMgr>();
    timer = injector.Get<Core::Timer>();
}

void UIManager::Dispose() {
    m_View.Reset();
    m_Context = nullptr;
    m_PoolMgr = nullptr;
    timer = nullptr;
}

}  // namespace Game
