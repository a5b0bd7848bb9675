#include "pollenbrook_services/gameserver/Views.h"

#include <fmt/format.h>

namespace pollenbrook::gameserver {

std::string ApiUser::ToString() const {
    const std::pair<const char*, Text> fields[] = {{"AppleId", AppleId},
                                                   {"AvatarUrl", AvatarUrl},
                                                   {"CreateTime", CreateTime},
                                                   {"DisplayName", DisplayName},
                                                   {"EdgeCount", std::to_string(EdgeCount)},
                                                   {"FacebookId", FacebookId},
                                                   {"FacebookInstantGameId", FacebookInstantGameId},
                                                   {"GamecenterId", GameCenterId},
                                                   {"GoogleId", GoogleId},
                                                   {"Id", Id},
                                                   {"LangTag", LangTag},
                                                   {"Location", Location},
                                                   {"Metadata", Metadata},
                                                   {"Online", Online ? "True" : "False"},
                                                   {"SteamId", SteamId},
                                                   {"Timezone", Timezone},
                                                   {"UpdateTime", UpdateTime},
                                                   {"Username", Username}};
    std::string text;
    for (const auto& [label, value] : fields) text += fmt::format("{}: {}, ", label, value.value_or(""));
    return text;
}

std::string GroupUserListGroupUser::ToString() const {
    return fmt::format("State: {}, User: {}, ", State, User ? User->ToString() : "");
}

std::string ApiGroupUserList::ToString() const {
    const Strings members = Mapped(GroupUsers, std::mem_fn(&GroupUserListGroupUser::ToString));
    return fmt::format("Cursor: {}, GroupUsers: [{}], ", Cursor.value_or(""), fmt::join(members, ", "));
}

GiveawayList::GiveawayList(const List<Giveaway>& giveaways) {
    for (const Giveaway& giveaway : ViewsOf<Giveaway>(giveaways)) {
        if (giveaway.Details) Giveaways.emplace_back(giveaway);
    }
}

LeaderboardStateModel::LeaderboardStateModel(const std::optional<LeaderboardState>& state)
    : LeaderboardState(state ? *state : throw ArgumentMissingException("state", "Leaderboard state cannot be null")) {}

}  // namespace pollenbrook::gameserver
