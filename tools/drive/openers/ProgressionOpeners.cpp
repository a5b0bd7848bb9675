/*
 * Supplies an empty table, so this area adds no names of its own.
 */
#include "drive/openers/Openers.h"

namespace bf {

Openers ProgressionOpeners() { return {}; }

}  // namespace bf
