/*
 * Keeps live properties in a doubly linked list, newest first, joined on construction and left on
 * destruction.
 */
#include "core/DataWithObserver.h"

namespace bf {

IProperty::IProperty() : older(newest) {
    if (older) older->newer = this;
    newest = this;
}

IProperty::~IProperty() {
    if (older) older->newer = newer;
    (newer ? newer->older : newest) = older;
}

}  // namespace bf
