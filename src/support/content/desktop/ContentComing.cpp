#include "support/content/ContentFile.h"

namespace bf {

/// The desktop has its content beside the program: a file is either there or missing.
bool ContentComing(std::string_view) { return false; }

bool ContentReplacedWhileRunning() { return true; }

}  // namespace bf
