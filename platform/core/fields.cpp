/*
 * Runs a bound handler, provided its weakly held target still exists.
 */
#include "platform/core/fields.h"

#include "platform/core/object.h"

namespace hy {

bool BoundHandler::Invoke() const {
    Component* c = target.Get();
    if (!c || !call) return false;
    call(c, argument);
    return true;
}

}  // namespace hy
