/*
 * Sets an effect's flash child active or inactive from the current option; an effect without that
 * child is left alone.
 */
#include "battle/views/FlashOption.h"

#include "core/PlayOptions.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void ApplyFlashOption(engine::SceneObject& effect, std::string_view flashChild) {
    if (engine::SceneObject* flash = effect.FindChild(flashChild))
        flash->SetActive(!PlayOptions::Current().ReduceFlashing());
}

}  // namespace Game
