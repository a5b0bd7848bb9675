/*
 * Opens the operator's database at the given address as a `PgDatabase`.
 */
#include "drive/OperatorDatabase.h"

#include "platform/database/PgDatabase.h"

namespace bf {

std::unique_ptr<platform::Database> OpenOperatorDatabase(const std::string& address) {
    return std::make_unique<platform::PgDatabase>(address, nullptr);
}

}  // namespace bf
