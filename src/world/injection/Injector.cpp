/*
 * Starts injection; the object's own InjectFields then pulls each field.
 */
#include "world/injection/Injector.h"

namespace Injection {

void Injector::Inject(Injectable* object) {
    if (!object)
        return;
    object->InjectFields(*this);
}

}  // namespace Injection
