/*
 * Gives demonstrations their small steps: starting clips, moving actors, and showing blows. Most
 * steps take a cast and treat its actors one by one, and return at once, so the calling routine
 * must wait for as long as the movement lasts. Moves all go through MoveTo, which ties a tween to
 * the actor's node, where StopMoves finds it. Blows are staged: the number shown and the health
 * taken are separate.
 */
#include "preview/Steps.h"

#include "battle/combat/effects/FxManager.h"
#include "config/heroes/HeroConfig.h"
#include "core/QuenUtility.h"
#include "support/log/Log.h"

namespace bf::preview {
namespace {

bool IsOnRealTime(Actor actor) { return actor->skeleton->unscaledTime; }

// An actor without the clip is logged and passed over, and the rest of the cast still start
// theirs.
void StartClip(const Cast& cast, std::string_view clip, bool loop) {
    for (const Actor actor : cast) {
        if (!actor->skeleton->Play(clip, loop)) log::Error("{} has no clip {}", actor->Describe(), clip);
    }
}

}  // namespace

float Atk(Actor actor) { return actor->IsHero() ? HeroConfig::HeroDict.at(actor->HeroType).atk : actor->Row().atk; }

void Play(const Cast& cast, std::string_view clip) { StartClip(cast, clip, false); }

void Loop(const Cast& cast, std::string_view clip) { StartClip(cast, clip, true); }

Vec2 Before(Actor enemy, Vec2 gap) { return enemy->Position() - gap - Vec2{kElbowRoom, 0}; }

void Place(Actor actor, Vec2 point) {
    actor->GetNode().SetPosition(point);
    // MoveTo sets each position through here, so depth keeps up with y all along the way.
    actor->GetNode().depth = point.y;
}

Tween MoveTo(Actor actor, Vec2 point, float seconds) {
    // Both functions hold their own copy of the actor, because the tween calls them after this
    // function has returned.
    const auto get = [actor] { return actor->Position(); };
    const auto set = [actor](Vec2 position) { Place(actor, position); };
    // The clock is chosen once, here, so an actor must be put on real time before its move begins.
    return tween::To(actor->GetNode(), get, set, point, seconds).RealTime(IsOnRealTime(actor));
}

Tween WalkTo(Actor actor, Vec2 point, float seconds) {
    Loop(actor, "walk");
    return MoveTo(actor, point, seconds);
}

void WalkToMarks(const Cast& cast, const Marks& marks, float seconds) {
    for (int i = 0; i < cast.Size(); ++i) WalkTo(cast[i], marks.at(i), seconds);
}

void WalkToX(const Cast& cast, float x, float seconds) {
    for (const Actor actor : cast) WalkTo(actor, {x, actor->Position().y}, seconds);
}

void WalkBy(const Cast& cast, float distance, float seconds, std::string_view clip) {
    Loop(cast, clip);
    for (const Actor actor : cast) MoveTo(actor, actor->Position() + Vec2{distance, 0}, seconds);
}

void StopMoves(const Cast& cast) {
    for (const Actor actor : cast) tween::Kill(actor->GetNode());
}

void ShowHit(const Cast& cast, float damage, Enums::DamageColor color) {
    for (const Actor actor : cast) actor->PlayDamageFx(QuenUtility::RoundToInt(damage), color, IsOnRealTime(actor));
}

// With a full health of 200 and a share of 0.3 this takes 60, whatever number is shown.
void Wound(const Cast& cast, float share, float shownDamage) {
    ShowHit(cast, shownDamage);
    for (const Actor actor : cast) actor->SetDamage_Preview(actor->stat->MaxHp * share);
}

// Health is not touched: the actor is only hidden, so its position and table row can still be read
// afterwards.
void Kill(const Cast& cast, float shownDamage, Enums::DamageColor color) {
    StopMoves(cast);
    ShowHit(cast, shownDamage, color);
    for (const Actor actor : cast) {
        actor->SetActive(false);
        FxManager::Instance()->PlayDeatFx(actor->Position(), IsOnRealTime(actor));
    }
}

void KillBySplash(const Cast& cast, Actor attacker) {
    // This one goes first so that Standing leaves him out below, and the cast must hold at least
    // two. With an attack of 40 and a factor_2 of 0.5 he shows 40 and the others 20.
    Kill(cast[1], Atk(attacker));
    Kill(cast.Standing(), Atk(attacker) * attacker->Row().factor_2);
}

void CutDown(Actor victim, Actor samurai) {
    FxManager::Instance()->PlaySamuraiFx(false, samurai->RealCenter() + Vec2{0.5f, 0});
    Kill(victim, Atk(samurai) * 2, Enums::DamageColor::Red);
}

void ShowBulletHits(const Cast& cast, bool isEnemyBullet) {
    for (const Actor actor : cast) FxManager::Instance()->PlayMusketFx(isEnemyBullet, actor->RealCenter());
}

}  // namespace bf::preview
