/*
 * typeid on the polymorphic *this yields the concrete state's class, not State.
 */
#include "core/State.h"

#include "core/TypeName.h"

namespace Game::Core {

std::string State::Name() const {
    return TypeName(typeid(*this));
}

}  // namespace Game::Core
