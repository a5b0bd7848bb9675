/*
 * Ties nodes to the developer switches: a refresh is added to all three switches under its owner,
 * then run once so that the node starts out right.
 */
#include "battle/flow/debug/CheatManager.h"

namespace bf {

void CheatManager::Watch(Owner owner, const Action& refresh) {
    for (auto* flag : {&IsCheatable, &IsMarketingCheat, &IsCheatShow}) flag->OnChange.Add(owner, refresh);
    refresh();
}

void CheatManager::ShowToDevelopers(Ref<Node> node) {
    Watch(node, [this, node] { node->SetActive(ShowsDeveloperButtons()); });
}

void CheatManager::ShowToMarketing(Ref<Node> node) {
    Watch(node, [this, node] { node->SetActive(ShowsMarketingButtons()); });
}

}  // namespace bf
