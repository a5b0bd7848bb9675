"""How an army of monsters is put together: which kinds a battle has, and how a wave spends its budget on them."""

import random

import units as u
from common import troops

WAVE_SECONDS = 12

# The stage index at which each kind first appears.
DEBUTS = {u.GRUNT: 1, u.SKELETON: 2, u.ORC: 4, u.BOAR_RIDER: 6, u.BAT: 8, u.SHAMAN: 11, u.OGRE: 13, u.RAT_GUNNER: 16,
          u.HORNET: 22, u.TOAD: 28, u.SPIDER: 33, u.FLYTRAP: 42, u.DIAMOND_GOLEM: 51, u.VAMPIRE_BAT: 62}
FRONT_LINE = [u.ORC, u.BOAR_RIDER, u.OGRE]
BACK_LINE = [u.SKELETON, u.SHAMAN, u.RAT_GUNNER, u.SPIDER]
STAGES_FEATURED = 2  # a new kind is sure to appear in this many stages in a row


def pick_roster(rank, seed):
    """Grunts, then a front-liner, a shooter, any newcomer and some variety, in the order in which they join the battle."""
    dice = random.Random(seed)
    known = [kind for kind, debut in DEBUTS.items() if debut <= rank]
    roster = [u.GRUNT]

    def draw(candidates):
        left = [kind for kind in candidates if kind in known and kind not in roster]
        if left:
            roster.append(left[int(dice.random() * len(left))])

    draw(FRONT_LINE)
    draw(BACK_LINE)
    draw([kind for kind in known if rank < DEBUTS[kind] + STAGES_FEATURED])
    for _ in range((4 if rank <= 30 else 5) - len(roster)):
        draw(known)
    return sorted(roster, key=lambda kind: kind.threat)


def muster(roster, budgets):
    """One wave per budget. Kinds join one by one and share the budget; what a kind cannot spend, it saves for the next wave."""
    savings = dict.fromkeys(roster, 0.0)
    for number, budget in enumerate(budgets):
        present = roster[: 1 + number * 3 // 4]
        if number == len(budgets) - 1:
            savings = {kind: kind.threat / 2 for kind in roster}  # it repeats, so it is rounded instead
        wave = []
        for kind in present:
            savings[kind] += budget / len(present)
            count = int(savings[kind] / kind.threat + 1e-6)
            savings[kind] -= count * kind.threat
            if count:
                wave.append(troops(kind.id, count))
        yield wave
