/*
 * Writes the settings.json that points a driven game at its backend; File leaves it an empty
 * object. The operator address is static state shared by all folders, so the destructor clears it
 * for whichever game comes next.
 */
#include "server/GameFolder.h"

#include "drive/Backstage.h"
#include "platform/Files.h"
#include "platform/database/TestServer.h"
#include "support/record/Json.h"

namespace bf::bench {

GameFolder::GameFolder(Backend backend) {
    Json settings = Json::object();
    if (backend == Backend::Server) {
        server = std::make_unique<test::TestGameServer>();
        settings["server_url"] = server->Url();
        Backstage::operatorAddress = server->Db().operatorAddress;
    }
    platform::WriteFileAtomically(folder / "settings.json", settings.dump());
}

GameFolder::~GameFolder() { Backstage::operatorAddress.clear(); }

DriverOptions GameFolder::Options() const {
    DriverOptions options;
    options.dataFolder = folder.path;
    return options;
}

}  // namespace bf::bench
