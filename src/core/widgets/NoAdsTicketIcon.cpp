/*
 * Picks one of two marks by the ticket balance, once at creation and again whenever the wallet
 * entry reports a refresh.
 */
#include "core/widgets/NoAdsTicketIcon.h"

#include "data/wallet/WalletDataArchive.h"

namespace bf {

void NoAdsTicketIcon::OnCreate() {
    WalletDataArchive::Of(Enums::ItemIndex::Noads_Ticket).OnRefreshWealth.Add(this, &NoAdsTicketIcon::RefreshUI);
    RefreshUI();
}

void NoAdsTicketIcon::RefreshUI() {
    const bool hasTicket = WalletDataArchive::Of(Enums::ItemIndex::Noads_Ticket).Value() > 0;
    adsIcon->SetActive(!hasTicket);
    ticketIcon->SetActive(hasTicket);
}

}  // namespace bf
