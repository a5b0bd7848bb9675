#pragma once

#include "engine/scene/Node.h"

namespace bf {

/// Keeps the label that names the server environment out of players' sight.
class EndPointTextController : public Component {
public:
    explicit EndPointTextController(Ref<Node> endpointText) : endpointText(endpointText) {}

private:
    void OnCreate() override { endpointText->SetActive(false); }

    Ref<Node> endpointText;
};

}  // namespace bf
