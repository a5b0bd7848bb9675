/*
 * Turns offsets from the middle of the stage into points of the world, so that shifting the stage
 * sideways shifts the marks made through `At` with it. Lists are bound by index: `Spawn` puts the
 * actor at index i on mark i, so reordering a list changes who stands where, and a start list and
 * its target list have to keep the same order. Single marks are compile-time constants, while
 * lists are vectors built at run time. The last constant bypasses `At`, because it belongs to the
 * overlay and not to the stage.
 */
#pragma once

#include "preview/Cast.h"

/// Where every demonstration's actors stand and go. The tables measure from the middle of the stage, with the player's
/// side on the left. The picture reaches 2.8 to either side for units and heroes, 5.1 for skills and 1.4 for the
/// patrol; the road is 0.7 deep on either side of the middle.
namespace bf::preview {

/// Out of the battle camera's sight. Some scripts name heights of the world, so y has to stay as it is.
inline constexpr Vec2 kStageCenter{100, 2};

// Both coordinates shift by the centre: `At(0.3f, 0)` gives (100.3, 2).
constexpr Vec2 At(float x, float y) { return {kStageCenter.x + x, kStageCenter.y + y}; }

// Works on its own copy and keeps the order, so index i of the result is still offset i. An offset
// of {-1.5, 0.25} becomes (98.5, 2.25), and an empty list stays empty.
inline Marks At(Marks offsets) {
    for (Vec2& offset : offsets) offset = At(offset.x, offset.y);
    return offsets;
}

// Lies 0.3 to the right of the exact middle, on the enemy's half.
inline constexpr Vec2 meetingTransform = At(0.3f, 0);

// Units that fight hand to hand

inline const Marks hobbitPreview_allyHobbitTransform =
    At({{-1.5f, 0.25f}, {-1.5f, -0.25f}, {-2.1f, 0.45f}, {-2.2f, 0}, {-2.1f, -0.45f}});
// Follows the order of the start marks: index 0 goes from -1.5 to -0.3, a walk of 1.2, and index 3
// from -2.2 to -0.7, a walk of 1.5. The front pair stays ahead of the other three.
inline const Marks hobbitPreview_allyHobbitTargetTransform =
    At({{-0.3f, 0.22f}, {-0.3f, -0.22f}, {-0.55f, 0.48f}, {-0.7f, 0}, {-0.55f, -0.48f}});
inline const Marks hobbitPreview_enemyHobbitTransform = At({{1.8f, 0.38f}, {2, 0}, {1.8f, -0.38f}});
// With the allied front at -0.3 and this one at 0.3, the two lines stop 0.6 apart.
inline const Marks hobbitPreview_enemyHobbitTargetTransform = At({{0.3f, 0.38f}, {0.35f, 0}, {0.3f, -0.38f}});

inline const Marks knightPreview_knightTransform = At({{-1.8f, 0.3f}, {-1.8f, -0.25f}});
inline const Marks knightPreview_knightTargetTransform = At({{-0.35f, 0.3f}, {-0.35f, -0.25f}});
inline const Marks knightPreview_hobbitTransform = At({{1.8f, 0.38f}, {2, 0}, {1.8f, -0.38f}});
// Three marks face only two knights, so the indices of the two sides do not pair up. The front
// marks stop 0.7 from the knights' line at -0.35.
inline const Marks knightPreview_hobbitTargetTransform = At({{0.35f, 0.38f}, {0.45f, 0}, {0.35f, -0.38f}});

inline constexpr Vec2 giantPreview_giantTransform = At(-0.8f, 0);
// The first three marks are the front row and the last two the row behind, half a unit further
// back.
inline const Marks giantPreview_hobbitTransform =
    At({{1.5f, 0.4f}, {1.6f, 0}, {1.5f, -0.4f}, {2.1f, 0.2f}, {2.1f, -0.2f}});
// Keeps both rows: the front goes from 1.5 to 0.15, which is 0.95 from the giant at -0.8, and the
// rear from 2.1 to 0.7.
inline const Marks giantPreview_hobbitTargetTransform =
    At({{0.15f, 0.4f}, {0.3f, 0}, {0.15f, -0.4f}, {0.7f, 0.2f}, {0.7f, -0.2f}});

// The front pair is at indices 2 and 3, not at the start of the list.
inline const Marks goblinPreview_goblinTransform =
    At({{-2.2f, 0.42f}, {-2.3f, 0.14f}, {-1.4f, 0.25f}, {-1.4f, -0.25f}, {-2.1f, -0.14f}, {-2.3f, -0.42f}});
// The walks differ in length: index 2 covers 1.75, from -1.4 to 0.35, while index 5 covers 2.45,
// from -2.3 to 0.15. Moves of equal duration would therefore run at different speeds.
inline const Marks goblinPreview_goblinTargetTransform =
    At({{0.15f, 0.48f}, {0, 0.16f}, {0.35f, 0.25f}, {0.35f, -0.25f}, {0.1f, -0.16f}, {0.15f, -0.48f}});
// Heights of 0.27 and -0.27 nearly match the goblins' front pair at 0.25 and -0.25, which ends
// 0.55 short of this line.
inline const Marks goblinPreview_knightTransform = At({{0.9f, 0.27f}, {0.9f, -0.27f}});

inline constexpr Vec2 samuraiPreview_samuraiTransform = At(-0.5f, 0);
inline constexpr Vec2 samuraiPreview_giantTransform = At(0.55f, 0.02f);

inline constexpr Vec2 lancerPreview_lancerTransform = At(-1.3f, 0);
// Three rows of three, listed row by row from the top. Indices 3 to 5 are the middle row, level
// with the lancer at y 0 and starting 1.0 in front of him; the outer rows at 0.62 stay just inside
// the road's edge at 0.7.
inline const Marks lancerPreview_knightTransform = At({{0.75f, 0.62f},
                                                       {1.5f, 0.62f},
                                                       {2.2f, 0.62f},
                                                       {-0.3f, 0},
                                                       {0.4f, 0},
                                                       {1.1f, 0},
                                                       {0.95f, -0.62f},
                                                       {1.65f, -0.62f},
                                                       {2.3f, -0.62f}});

inline const Marks goblinsapperPreview_goblinsapperTransform = At({{-0.5f, 0.28f}, {-0.55f, -0.28f}});
inline const Marks goblinsapperPreview_hobbitTransform =
    At({{0.25f, 0.28f}, {0.2f, -0.28f}, {0.85f, 0.5f}, {0.9f, 0}, {0.8f, -0.5f}});

inline constexpr Vec2 golemPreview_golemTransform = At(-2, 0);
// A tight group around index 0, the nearest mark, which is 2.6 from the golem.
inline const Marks golemPreview_hobbitTransform =
    At({{0.6f, 0.02f}, {0.75f, 0.38f}, {0.75f, -0.38f}, {1.1f, 0.18f}, {1.1f, -0.18f}});

inline constexpr Vec2 dragonFighterPreview_dragonFighterTransform = At(-1.9f, 0);
inline constexpr Vec2 dragonFighterPreview_dragonFighterTargetTransform = At(-0.6f, 0);
inline constexpr Vec2 dragonFighterPreview_giantTransform = At(1.9f, 0.02f);
// The fighter walks 1.3, from -1.9 to -0.6, and the giant 1.55, from 1.9 to 0.35, which leaves
// 0.95 between them.
inline constexpr Vec2 dragonFighterPreview_giantTargetTransform = At(0.35f, 0.02f);

inline constexpr Vec2 horsePreview_horseTransform = At(-2, -0.05f);
// Index 1 is on the rider's own height of -0.05; the other two lie above and below that line.
inline const Marks horsePreview_archerTransform = At({{1, 0.35f}, {1.15f, -0.05f}, {1.8f, -0.3f}});

inline constexpr Vec2 patrolPreview_knightTransform = At(-0.55f, 0);
// These marks lie beyond the patrol picture's edge at 1.4, so the hobbits start out of view and
// enter from the right.
inline const Marks patrolPreview_hobbitTransform = At({{2.4f, 0}, {2.5f, 0.06f}, {2.6f, -0.06f}});
// Well inside the picture, 0.65 to 0.67 from the knight at -0.55. The small differences in height
// keep the three from covering one another exactly.
inline const Marks patrolPreview_hobbitTargetTransform = At({{0.1f, 0}, {0.12f, 0.06f}, {0.1f, -0.06f}});

// Units that shoot

inline const Marks archerPreview_archerTransform = At({{-1.6f, 0.4f}, {-1.9f, 0}, {-1.6f, -0.4f}});
// Shares the archers' heights index by index, so shots between equal indices fly level: 3.7 for
// the outer rows, from -1.6 to 2.1, and 4.3 for the middle one.
inline const Marks archerPreview_hobbitTransform = At({{2.1f, 0.4f}, {2.4f, 0}, {2.1f, -0.4f}});

inline constexpr Vec2 wizardPreview_wizardTransform = At(-1.5f, 0);
// Index 0 is the middle of the group, 2.7 from the wizard; the others lie within about 0.45 of it.
inline const Marks wizardPreview_hobbitTransform =
    At({{1.2f, 0}, {0.85f, 0.2f}, {0.95f, -0.35f}, {1.45f, 0.4f}, {1.55f, -0.25f}});

inline const Marks musketPreview_musketTransform = At({{-2.3f, 0.28f}, {-2.3f, -0.28f}});
// Mirrors the musketeers: equal heights, 2.3 on either side, hence 4.6 between the lines.
inline const Marks musketPreview_archerTransform = At({{2.3f, 0.28f}, {2.3f, -0.28f}});

inline const Marks hawkPreview_hawkTransform = At({{-1.5f, 0.25f}, {-1.3f, -0.35f}});
// Two files, one behind the other: indices 0 and 1 stand at 1.4, indices 2 and 3 a full unit
// further back.
inline const Marks hawkPreview_hobbitTransform = At({{1.4f, 0.28f}, {1.4f, -0.28f}, {2.4f, 0.28f}, {2.4f, -0.28f}});

inline const Marks wolfRiderPreview_wolfRiderTransform = At({{-2.1f, 0.35f}, {-2.2f, -0.35f}});
// Listed from top to bottom; the inner two stand 0.4 closer to the riders than the outer two.
inline const Marks wolfRiderPreview_archerTransform = At({{2.2f, 0.5f}, {1.8f, 0.18f}, {1.8f, -0.18f}, {2.2f, -0.5f}});

inline constexpr Vec2 dragonPreview_dragonTransform = At(-1.5f, -0.1f);
// Index 0 is again the middle of the group, 2.7 from the dragon, with two marks before it and
// three behind.
inline const Marks dragonPreview_hobbitTransform =
    At({{1.2f, 0}, {0.85f, 0.3f}, {0.85f, -0.3f}, {1.5f, 0.38f}, {1.5f, -0.38f}, {1.75f, 0}});

inline const Marks ninjaPreview_ninjaTransform = At({{-0.3f, 0.3f}, {-0.3f, -0.3f}});
inline const Marks ninjaPreview_knightTransform = At({{1.8f, 0.32f}, {1.8f, -0.28f}});
// Lies 1.6 to the left of the other ninja marks at the same heights, which widens the distance to
// the knights from 2.1 to 3.7.
inline const Marks ninjaSkillPosition = At({{-1.9f, 0.3f}, {-1.9f, -0.3f}});

inline constexpr Vec2 destroyerPreview_destroyerTransform = At(-1.7f, 0);
// Three columns of three, listed from the nearest to the farthest, unlike the lancer's rows:
// indices 0 to 2 are the column at the middle of the stage, 3 to 5 the next one 0.9 behind it. The
// middle of a column is set 0.15 back.
inline const Marks destroyerPreview_knightTransform = At({{0, 0.3f},
                                                          {0.15f, 0},
                                                          {0, -0.3f},
                                                          {0.9f, 0.3f},
                                                          {1.05f, 0},
                                                          {0.9f, -0.3f},
                                                          {1.8f, 0.3f},
                                                          {1.95f, 0},
                                                          {1.8f, -0.3f}});

inline constexpr Vec2 freischutzPreview_freischutzTransform = At(-1.9f, 0);
inline const Marks freischutzPreview_hobbitTransform =
    At({{1.5f, 0.1f}, {1.9f, -0.3f}, {2.2f, 0.4f}, {2.4f, 0}, {2.6f, -0.4f}});
// Keeps the heights of the start marks and shifts them by 2.3 to 2.6, so the hobbits stay strung
// out. Index 0 leads and ends at -1, which is 0.9 from the shooter.
inline const Marks freischutzPreview_hobbitTargetTransform =
    At({{-1, 0.1f}, {-0.7f, -0.3f}, {-0.3f, 0.4f}, {0, 0}, {0.3f, -0.4f}});

// Units that protect and heal

inline constexpr Vec2 shielderPreview_shielderTransform = At(-1.2f, 0);
inline const Marks shielderPreview_archerTransform = At({{1.3f, 0}, {1.6f, 0.45f}, {1.6f, -0.45f}});

inline constexpr Vec2 guardianKnightPreview_guardianKnightTransform = At(-0.8f, 0);
// Places the musketeers 0.9 behind the guardian at -0.8, who thus stands between them and the
// knights.
inline const Marks guardianKnightPreview_musketTransform = At({{-1.7f, 0.3f}, {-1.7f, -0.3f}});
inline const Marks guardianKnightPreview_knightTransform = At({{2, 0.45f}, {2.4f, 0.2f}, {2, -0.1f}, {2.4f, -0.4f}});

inline constexpr Vec2 blacksmithPreview_blacksmithTransform = At(-1.9f, 0.3f);
// Ahead of the blacksmith by 0.4 and below him by 0.6, so the two do not overlap on the narrow
// road.
inline constexpr Vec2 blacksmithPreview_horseTransform = At(-1.5f, -0.3f);
inline const Marks blacksmithPreview_archerTransform = At({{1.2f, 0.45f}, {1.55f, -0.05f}, {1.1f, -0.35f}});

inline constexpr Vec2 priestPreview_allySamuraiTransform = At(0, 0);
// A shallow arc before the samurai, who holds the exact middle; the outer marks are 0.25 closer in
// x than the central one.
inline const Marks priestPreview_enemyKnightTransform = At({{0.8f, 0.42f}, {1.05f, 0}, {0.8f, -0.42f}});
inline constexpr Vec2 priestPreview_priestTransform = At(-1.4f, 0);

inline const Marks templepriestPreview_allyKnightTransform = At({{0, 0.45f}, {-0.15f, 0}, {0, -0.45f}});
inline const Marks templepriestPreview_enemyKnightTransform = At({{0.95f, 0.45f}, {0.8f, 0}, {0.95f, -0.45f}});
inline constexpr Vec2 templepriestPreview_templepriestTransform = At(-1.4f, 0);

// Heroes

inline constexpr Vec2 elianPreview_elianTransform = At(-1.6f, 0);
inline const Marks elianPreview_allyKnightTransform = At({{-0.45f, 0.5f}, {-0.2f, 0}, {-0.45f, -0.5f}});
// The middle pair is closest, 1.5 apart from -0.2 to 1.3, while the outer rows are 1.95 apart.
inline const Marks elianPreview_enemyKnightTransform = At({{1.5f, 0.5f}, {1.3f, 0}, {1.5f, -0.5f}});

inline constexpr Vec2 britaPreview_britaTransform = At(-0.5f, 0);
inline const Marks britaPreview_knightTransform =
    At({{0.5f, 0}, {1.6f, 0.5f}, {1.9f, 0.17f}, {1.9f, -0.17f}, {1.6f, -0.5f}});
// Four marks against five start marks. By height they match start indices 1 to 4: 0.55 here goes
// with 0.5 there, so the index is one lower.
inline const Marks britaPreview_knightMovingTransform =
    At({{0.1f, 0.55f}, {0.65f, 0.2f}, {0.65f, -0.2f}, {0.25f, -0.55f}});

inline constexpr Vec2 sylphPreview_sylphTransform = At(-2.1f, 0);
inline const Marks sylphPreview_allyMusketTransform = At({{-0.5f, 0.55f}, {-0.5f, -0.55f}});
inline const Marks sylphPreview_enemyMusketTransform = At({{1.7f, 0.5f}, {1.7f, -0.5f}});
inline constexpr Vec2 sylphPreview_hobbitTransform = At(2.4f, 0);
// Further left than the common meeting point by 0.4.
inline constexpr Vec2 sylphPreview_meetingTransform = At(-0.1f, 0);

inline constexpr Vec2 zairPreview_zairTransform = At(-2, 0);
// Nine marks in three columns of three, nearest column first, and a tenth one alone behind them.
inline const Marks zairPreview_hobbitTransform = At({{-0.6f, 0.45f},
                                                     {-0.75f, 0},
                                                     {-0.6f, -0.45f},
                                                     {0, 0.45f},
                                                     {-0.15f, 0},
                                                     {0, -0.45f},
                                                     {0.9f, 0.45f},
                                                     {0.75f, 0},
                                                     {0.9f, -0.45f},
                                                     {1.4f, 0}});
inline const Marks zairPreview_archerTransform = At({{1.8f, 0.45f}, {2.15f, 0}, {1.8f, -0.45f}});

inline constexpr Vec2 kreekPreview_kreekTransform = At(-1.9f, 0);
// Index 0 is the middle of the group; indices 1 and 2 lie behind it and 3 and 4 before it, so the
// list does not run from front to back.
inline const Marks kreekPreview_hobbitTransform =
    At({{0.9f, 0}, {1.05f, 0.42f}, {1.05f, -0.42f}, {0.55f, 0.22f}, {0.55f, -0.22f}});
inline constexpr Vec2 kreekPreview_giantTransform = At(1.7f, 0);

inline constexpr Vec2 seraphPreview_seraphTransform = At(-1.7f, 0);
inline const Marks seraphPreview_giantTransform = At({{-0.9f, 0.38f}, {-0.7f, -0.38f}});
// Both giants advance 1.3 at their own height: -0.9 to 0.4 and -0.7 to 0.6.
inline const Marks seraphPreview_giantTargetTransform = At({{0.4f, 0.38f}, {0.6f, -0.38f}});
inline const Marks seraphPreview_archerTransform =
    At({{1.35f, 0.55f}, {1.85f, 0.5f}, {1.45f, 0.2f}, {1.95f, 0.1f}, {1.55f, -0.25f}, {1.9f, -0.5f}});

// Skills. When the hand lets go, the armies have come two thirds of their way, and must stand under its circle.

inline const Marks skillPreview_allyHobbitTransform =
    At({{-3.5f, 0.5f}, {-3.2f, 0}, {-3.5f, -0.5f}, {-4, 0.25f}, {-4, -0.25f}});
// These marks lie beyond the skill picture's edge at 5.1, so the archers come into view only as
// they march.
inline const Marks skillPreview_allyArcherTransform = At({{-5.6f, 0.45f}, {-5.9f, 0}, {-5.6f, -0.45f}});
inline const Marks skillPreview_enemyHobbitTransform = At({{2.2f, 0.5f}, {1.9f, 0}, {2.2f, -0.5f}});
inline const Marks skillPreview_enemyArcherTransform = At({{4.6f, 0.45f}, {5.2f, 0}, {4.6f, -0.45f}});
// The first three entries form a full line across the road at x 0, so a cast of three can use the
// list as well as one of five.
inline const Marks skillPreview_hobbitMeetingTransform =
    At({{0, 0.5f}, {0, 0}, {0, -0.5f}, {-0.45f, 0.25f}, {-0.45f, -0.25f}});
// An even walk from 4.6 to 0 stands at about 1.53 after two thirds, and one from 5.2 at about
// 1.73. Changing a start mark therefore also moves the point reached by then.
inline const Marks skillPreview_archerMeetingTransform = At({{0, 0.45f}, {0, 0}, {0, -0.45f}});
inline constexpr Vec2 meteorPreview_skillPosition = At(2.3f, 0.1f);
inline constexpr Vec2 attackPreview_oakStartPosition = At(-4.8f, 0);
// The oak's path is 7.15 long, from -4.8 to 2.35, and both ends are inside the picture.
inline constexpr Vec2 attackPreview_oakEndPosition = At(2.35f, 0);
// Surrounds the end of the oak's path, with the middle mark 0.25 beyond it.
inline const Marks attackPreview_summonHobbitTransform = At({{2.3f, 0.45f}, {2.6f, 0}, {2.3f, -0.45f}});
/// In the overlay: the skill button, where the hand starts.
inline constexpr Vec2 defaultSkillPosition{-8, -15};

}  // namespace bf::preview
