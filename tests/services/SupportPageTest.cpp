#include <gmock/gmock.h>

#include "platform/Platform.h"
#include "services/publisher/Tessaline.h"

namespace bf {
namespace {

// The splash screen's support button can be pressed before anyone has signed in.
TEST(SupportPage, NamesThePlayerOnlyOnceSignedIn) {
    std::vector<std::string> opened;
    platform::Platform platform({.browser = [&](const std::string& url) { opened.push_back(url); }});
    platform.settings.supportPage = "https://help.example/ask";
    Tessaline::OpenSupportPage("");
    Tessaline::OpenSupportPage("user 7&x");
    EXPECT_THAT(opened,
                testing::ElementsAre("https://help.example/ask", "https://help.example/ask?extra=user%207%26x"));
}

}  // namespace
}  // namespace bf
