/*
 * Turns a plain button click into a signal that carries the item itself.
 */
#include "ui/battle/PreAdItem.h"

namespace Game {

void PreAdItem::Awake() {
    UIButton::Awake();
    click_ = onClick.Connect([this] { OnSelfClickNotify.Emit(this); });
}

void PreAdItem::OnDestroy() {
    click_.Reset();
    OnSelfClickNotify.Clear();
    UIButton::OnDestroy();
}

}  // namespace Game
