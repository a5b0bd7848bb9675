#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/ScratchFolder.h"
#include "platform/publisher/Publisher.h"
#include "services/publisher/Tessaline.h"
#include "support/record/Record.h"

namespace bf {
namespace {

// A remote configuration that holds no game settings switches nothing on and replaces no table.
TEST(RemoteSettings, WithoutGameSettingsEveryTextIsEmptyAndEveryNumberNought) {
    for (const char* remote : {"{}", R"({"settings": {"banner_timing": 4, "config_unit": "{\"unit\": []}"}})"}) {
        platform::ScratchFolder folder;
        platform::Platform platform({.dataFolder = folder.path, .packagedRemoteConfig = remote});
        platform.publisher->Start("", false);
        EXPECT_EQ(ToJsonText(Tessaline::gameConfig()), ToJsonText(TessalineGameConfig{})) << remote;
    }
}

}  // namespace
}  // namespace bf
