/*
 * Joins the tables of all areas into one map from name to opener, then adds the panels found in
 * the scene. The public functions rebuild that map on each call, so names and openers follow the
 * scene as it is at that moment.
 */
#include "drive/openers/Openers.h"

#include "core/panel/PanelController.h"

namespace bf {
namespace {

Openers AllOpeners() {
    Openers all;
    for (const auto area : {SharedOpeners, BattleOpeners, LobbyOpeners, ArmyOpeners, ProgressionOpeners, PassOpeners,
                            ShopOpeners, OfferOpeners, GachaOpeners, EventOpeners, DungeonOpeners, OnboardingOpeners}) {
        // merge leaves a name that is already present untouched, so if two areas list the same
        // name, the earlier one in this order wins.
        all.merge(area());
    }
    for (const auto& panel : scene::Root().GetAllInChildren<PanelController>(true)) {
        // try_emplace does nothing for a class that already has an entry, so a listed opener with
        // proper arguments takes precedence over the plain SetOnUI(). This is why the scene is
        // searched last.
        all.try_emplace(ClassName(*panel), [panel] { panel->SetOnUI(); });
    }
    return all;
}

}  // namespace

std::vector<std::string> ScreenNames() {
    std::vector<std::string> names;
    for (const auto& [name, opener] : AllOpeners()) names.push_back(name);
    return names;
}

Action OpenerOf(const std::string& name) {
    const Openers openers = AllOpeners();
    // Checked here so that a mistyped name gives a message that names it, where at() would throw a
    // bare out_of_range.
    if (!openers.contains(name)) throw std::runtime_error("there is no screen '" + name + "'; 'screens' lists them");
    return openers.at(name);
}

void OpenScreen(const std::string& name) { OpenerOf(name)(); }

}  // namespace bf
