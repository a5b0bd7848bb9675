#pragma once

#include "harness/GameTest.h"
#include "support/record/Json.h"

namespace bf {

/// For stories in which a network step fails.
class NetworkErrorTest : public GameTest {
protected:
    /// Waits for the network-error popup and gives the code that it reported to analytics.
    int AwaitError() {
        WaitForPanel("NetworkErrorUIController");
        const std::string tag = TakeEvents("network_error_code").back().at("tag");
        return std::stoi(tag.substr(tag.size() - 3));
    }

    void Retry() { TapWhenReady("NetworkErrorUIController/retry"); }
};

}  // namespace bf
