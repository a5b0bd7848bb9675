#include "platform/Files.h"

namespace bf::platform {

// A file written on the desktop is on the disk already.
void AfterStored(std::function<void(std::optional<std::string> refusal)> stored) { stored(std::nullopt); }

}  // namespace bf::platform
