#pragma once

#include "battle/units/unit/BaseUnit.h"
#include "core/sound/SfxController.h"
#include "preview/Cast.h"

/// The steps that demonstrations are written in. Whatever a step does to an actor runs on the clock of that actor's
/// skeleton, and ends when the actor leaves the stage.
namespace bf::preview {

using Sfx = SfxController;

// Unit ids
inline constexpr int kHobbit = 1, kArcher = 2, kKnight = 3, kHorseRider = 4, kWizard = 5, kGiant = 6, kMusketeer = 7,
                     kGoblin = 8, kHawk = 9, kSamurai = 11, kLancer = 12, kWolfRider = 13, kSapper = 14, kShielder = 15,
                     kGolem = 16, kPriest = 18, kDragon = 19, kNinja = 20, kDestroyer = 21, kGuardian = 22,
                     kBlacksmith = 23, kTemplePriest = 28, kFreischutz = 30, kDragonFighter = 32, kGoldenKnight = 36;
inline constexpr int kEnemyHobbit = 1001, kEnemyArcher = 1002, kEnemyKnight = 1003, kEnemyGiant = 1006,
                     kEnemyMusketeer = 1007;

/// The attack in the table of units or heroes, whatever the player's levels.
float Atk(Actor actor);

// Clips. One that a figure lacks is logged as an error.

void Play(const Cast& cast, std::string_view clip);
void Loop(const Cast& cast, std::string_view clip);
inline void Attack(const Cast& cast) { Play(cast, "attack"); }
inline void Idle(const Cast& cast) { Loop(cast, "idle"); }

// Moves

/// Added to the distance between two who come to blows, so that neither figure hides the other.
inline constexpr float kElbowRoom = 0.3f;
/// Where one stands to strike an enemy: the gap and elbow room short of him.
Vec2 Before(Actor enemy, Vec2 gap);
void Place(Actor actor, Vec2 point);
/// Leaves the clip as it is.
Tween MoveTo(Actor actor, Vec2 point, float seconds);
Tween WalkTo(Actor actor, Vec2 point, float seconds);
/// Each to the mark of its own index.
void WalkToMarks(const Cast& cast, const Marks& marks, float seconds);
/// These two keep each actor's y.
void WalkToX(const Cast& cast, float x, float seconds);
void WalkBy(const Cast& cast, float distance, float seconds, std::string_view clip = "walk");
void StopMoves(const Cast& cast);

// Blows

/// Only the number.
void ShowHit(const Cast& cast, float damage, Enums::DamageColor color = Enums::DamageColor::White);
/// Takes this share of each one's full HP, and shows the number if there is one.
void Wound(const Cast& cast, float share, float shownDamage = 0);
/// They stop and vanish in a puff, under the number if there is one.
void Kill(const Cast& cast, float shownDamage = 0, Enums::DamageColor color = Enums::DamageColor::White);
/// A blast that kills them all: the one at index 1 takes the attack in full, and the others its splash.
void KillBySplash(const Cast& cast, Actor attacker);
/// The samurai's critical stroke.
void CutDown(Actor victim, Actor samurai);
void ShowBulletHits(const Cast& cast, bool isEnemyBullet);

}  // namespace bf::preview
