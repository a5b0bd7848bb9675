#include "platform/Files.h"

namespace bf::platform {

// A file written on the desktop is on the disk already.
void AfterStored(std::function<void(std::optional<std::string> refusal)> stored) { stored(std::nullopt); }

// The desktop's files are read where they are.
std::optional<std::string> StoredUnread() { return std::nullopt; }

void ReadStoredAgain(std::function<void(std::string reason)>) {}

}  // namespace bf::platform
