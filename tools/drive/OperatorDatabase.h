#pragma once

#include <memory>
#include <string>

#include "platform/database/Database.h"

namespace bf {

/// The operator's own connection to the shared server's database at this address.
std::unique_ptr<platform::Database> OpenOperatorDatabase(const std::string& address);

}  // namespace bf
