/*
 * Checks the shipped skeletons against what the code asks of them by name. Names come from the
 * skeleton index or from a fixed table, each is looked up with Find, and its clips are searched
 * for an "attack" event, the moment a blow lands. Expectations carry the name, so a failed run
 * lists the figures at fault.
 */
#include <gmock/gmock.h>

#include "engine/skeleton/SkeletonData.h"
#include "support/log/Log.h"

namespace bf {
namespace {

TEST(RigContent, EverySkeletonLoadsWithAllItsSprites) {
    const auto names = SkeletonData::Names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_TRUE(SkeletonData::Find(name)) << name;
    // A load that returns a skeleton but reports an error on the way fails here too.
    EXPECT_THAT(log::TakeErrors(), testing::IsEmpty());
}

TEST(RigContent, EveryFighterIdlesWalksAndLandsItsBlow) {
    for (const char* prefix : {"unit_", "hero_"}) {
        for (const std::string& name : SkeletonData::Names(prefix)) {
            // Both prefixes are five characters long, so at(5) is the first character of what
            // follows them.
            if (name == "unit_502" || !std::isdigit(name.at(5))) continue;  // the ninja's log; art that is no figure
            const SkeletonData& figure = *SkeletonData::Find(name);
            EXPECT_TRUE(figure.HasClip("idle") && figure.HasClip("walk")) << name;
            const SkeletonClip* attack = figure.FindClip("attack");
            EXPECT_TRUE(attack && attack->HasEvent("attack")) << name;
            // The portrait is named after the first skin: unit_3 with a first skin "A" needs
            // "portrait/unit_3_A".
            EXPECT_TRUE(Sprite::Exists("portrait/" + name + "_" + figure.skins.front().name)) << name;
        }
    }
}

TEST(RigContent, SpecialAttacksLandTheirBlows) {
    const std::pair<const char*, std::vector<const char*>> attacks[] = {
        {"unit_4", {"attack1", "attack2"}},
        {"unit_1004", {"attack1"}},
        {"unit_5004", {"attack1"}},
        {"unit_10007", {"attack1"}},
        {"unit_9", {"attack_l"}},
        {"unit_12", {"attack_long"}},
        {"unit_13", {"attack_man", "attack_wolf"}},
        {"unit_16", {"flame_attack"}},
        {"unit_23", {"weapon_FX_attack"}},
        {"unit_30", {"attack_A", "attack_B"}},
        {"unit_32", {"attack_A", "attack_B"}},
        {"unit_35", {"attack_A", "attack_B"}},
        {"hero_2", {"skill"}},
        {"hero_4", {"skill"}},
        {"hero_5", {"attack_1", "attack_2"}},
        {"hero_8", {"heal", "skill1"}},
    };
    for (const auto& [name, clips] : attacks) {
        const SkeletonData* figure = SkeletonData::Find(name);
        // An assertion, because the loop below dereferences the figure.
        ASSERT_TRUE(figure) << name;
        for (const char* clipName : clips) {
            const SkeletonClip* clip = figure->FindClip(clipName);
            EXPECT_TRUE(clip && clip->HasEvent("attack")) << name << " " << clipName;
        }
    }
}

}  // namespace
}  // namespace bf
