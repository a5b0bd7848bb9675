#pragma once

#include "engine/scene/Node.h"

namespace bf {

/// The mark on a rewarded-ad button: a ticket while the player has one that skips the ad, and the ad mark otherwise.
class NoAdsTicketIcon : public Component {
public:
    /// Takes over the ad mark of a button: `NoAdsTicketIcon::Build(row.AdButton("ad").icon)`.
    static NoAdsTicketIcon& Build(Node& adMark);

    Ref<Node> adsIcon;
    Ref<Node> ticketIcon;

    void RefreshUI();

protected:
    void OnCreate() override;
};

}  // namespace bf
