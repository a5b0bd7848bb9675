/*
 * Refuses every request for the operator's database by throwing, whatever the address.
 */
#include "drive/OperatorDatabase.h"

#include <stdexcept>

namespace bf {

std::unique_ptr<platform::Database> OpenOperatorDatabase(const std::string&) {
    throw std::runtime_error("a browser reaches no database server, only the game server");
}

}  // namespace bf
