#!/usr/bin/python3
"""Lets the driver's bot play the campaign on several seeds, and prints how it fared as a Markdown table."""

import argparse
import hashlib
import itertools
import json
import math
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

STAGES_PER_CHAPTER = 20
BUILD = Path(__file__).resolve().parent.parent / "build"
DRIVER = BUILD / "brackenfell-drive"
RECORDS = BUILD / "balance-records"
# The driver's choice policies, the bot's first.
POLICIES = ["worth", "random", "leftmost", "reversed"]
BOSS_CHAPTERS = range(2, 10)
# The boss stage whose first try `bosses` plays from each record: chapter 1's two, and the first of each of BOSS_CHAPTERS.
BOSS_AFTER = {"1-9": "1-10", "1-19": "1-20"} | {f"{chapter}-9": f"{chapter}-10" for chapter in BOSS_CHAPTERS}
CHOICE_CHAPTERS = [2, 4, 6, 8]  # where `bosses` also tries the other policies
# Bounds a single run of the driver, in seconds: the bot to the ninth stage of chapter 8 takes a few minutes.
LONGEST_RUN = 1500
NEAR_MISS = 0.2  # the enemy fortress's share of HP left, below which a loss was nearly a win
CLOSE_WIN = 0.7  # the player's wall's share of HP left, below which a win was a close one
EARLY_HIT = 0.6  # the share of a lost battle's length before which its wall was hit early, danger seen coming
# Seconds of battle between two choices, below which the second followed the first without battle between them: the
# clock stands still while a popup is open.
NO_BATTLE_BETWEEN = 0.5
# Seconds of battle between two choices, below which the second interrupted the battle that the first had just given
# back: fewer than this is a choice that cuts into the last one's decision.
CLOSE_CHOICES = 5
# The battle's clock by which the prescribed choices of the start have come (the first and a trait's), which follow one
# another by the game's rules; the gaps between choices are counted from the last of them.
START_CHOICES = 2
BOT_ROSTERS = Path(__file__).resolve().parent / "drive" / "bot" / "rosters.json"
# Where `progress` takes the bot's roster from: every fifth stage, and the one before each boss.
ROSTER_STAGES = [f"{chapter}-{number}" for chapter in range(1, 11) for number in (5, 9, 10, 15, 19, 20)]


def place(stage):
    return tuple(map(int, stage.split("-")))


def play(driver, seed, goal):
    """The battles of one new player, and what went wrong, if anything. One command a chapter keeps what came before a fault."""
    goals = [f"{chapter}-{STAGES_PER_CHAPTER}" for chapter in range(1, place(goal)[0])] + [goal]
    battles, days = [], 0
    with subprocess.Popen([driver, "--seed", str(seed)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True) as game:
        for stage in goals:
            print("bot", stage, file=game.stdin, flush=True)
            answer = json.loads(game.stdout.readline() or '{"ok": false, "error": "the driver ended"}')
            if not answer["ok"]:
                return battles, f"seed {seed}: {answer['error']}"
            battles += [dict(battle, days=days + battle["days"]) for battle in answer["log"]]
            days += answer["days"]
            print(f"seed {seed}: {stage} on day {days:.1f}, {answer['defeats']} defeats", file=sys.stderr)
    return battles, f"seed {seed}: the game logged an error" if game.returncode else None


def spread(values, digits=0):
    low, middle, high = (f"{value:.{digits}f}" for value in (min(values), statistics.median(values), max(values)))
    return middle if low == high else f"{middle} ({low}-{high})"


def in_a_row(moments):
    """The most choices that followed each other without battle between them."""
    longest = run = 0
    for before, moment in zip([None] + moments, moments):
        run = run + 1 if before is not None and moment - before < NO_BATTLE_BETWEEN else 1
        longest = max(longest, run)
    return longest


def gaps(moments, boss_choice=None):
    """The seconds of battle between each choice and the one before, leaving out the prescribed pair at the start, and
    those beside the boss choice when its moment is given: the first champion's fall brings it whenever that comes."""
    return [moment - before for before, moment in zip(moments, moments[1:])
            if moment >= START_CHOICES and boss_choice not in (before, moment)]


def choice_cells(battles):
    """The median seconds between two choices and the share of them that came within CLOSE_CHOICES of the one before."""
    between = [gap for battle in battles for gap in gaps(battle["choices"])]
    if not between:
        return ["-", "-"]
    return [f"{statistics.median(between):.1f}", f"{sum(gap < CLOSE_CHOICES for gap in between) / len(between):.0%}"]


def row(name, runs):
    """`runs` holds each seed's battles on one stretch of the road."""
    won = [battle for run in runs for battle in run if battle["victory"]]
    wins = [battle["seconds"] for battle in won]
    return [name, len(runs), spread([sum(not battle["victory"] for battle in run) for run in runs]), spread(wins),
            f"{sum(120 <= seconds <= 240 for seconds in wins) / len(wins):.0%}", spread([run[-1]["days"] for run in runs], 1),
            spread([run[-1]["card_level"] for run in runs], 1), spread([run[-1]["trait_grade"] for run in runs]),
            spread([len(battle["choices"]) for battle in won]),
            spread([battle["seconds"] / len(battle["choices"]) for battle in won if battle["choices"]]),
            max(in_a_row(battle["choices"]) for run in runs for battle in run),
            *choice_cells([battle for run in runs for battle in run])]


def print_table(head, rows):
    for cells in [head, ["---"] * len(head), *rows]:
        print("|", " | ".join(map(str, cells)), "|")


# The names of the modes into which a guide may lead the bot, for its rows of the road.
MODE_NAMES = {"GoldRushMode": "Gold rush", "ConquerorMode": "Conqueror", "BossMode": "Boss dungeon", "RaidMode": "Raid"}


def print_road(runs, stretch_of):
    stretches = {}
    for seed, battles in enumerate(runs):
        for battle in battles:
            name = MODE_NAMES.get(battle.get("mode"), None) or stretch_of(battle["stage"])
            stretches.setdefault(name, {}).setdefault(seed, []).append(battle)
    print_table(["", "Seeds", "Defeats", "Seconds to win", "Wins in 2-4 min", "Day", "Card level", "Trait grade",
                 "Choices in a win", "Seconds a choice", "Most in a row", "Seconds between choices",
                 f"Within {CLOSE_CHOICES} s"],
                [row(name, list(seeds.values())) for name, seeds in stretches.items()])


def compare_units(driver, rounds):
    """How much longer than without it a small army holds with each unit, and with each hero."""
    game = subprocess.run([driver], input=f"compare {rounds}\n", stdout=subprocess.PIPE, text=True, check=True)
    answer = json.loads(game.stdout)
    hordes = list(map(str.capitalize, answer["without"]))

    def gains(trial):
        each = [trial["held"][horde] / without - 1 for horde, without in answer["without"].items()]
        return [f"{gain:+.0%}" for gain in [*each, statistics.mean(each)]]

    print_table(["Unit", "Tier", *hordes, "Mean"], [[unit["name"], unit["tier"], *gains(unit)] for unit in answer["units"]])
    print()
    print_table(["Hero", *hordes, "Mean"], [[hero["name"].removeprefix("Hero_"), *gains(hero)] for hero in answer["heroes"]])


# Each mode that opens in chapter 1, in the order they open: the Normal stage that opens it, and the taps that start its
# first level once the bot has cleared that stage. `battle` plays with the player's own deck.
MODES = {
    "Gold rush": ("1-5", ["tap BottomTabUIController/dungeon", "tap DungeonTabUIController/enter#1",
                          "tap DungeonEnterUIController/enter", "tap DeployUIController/battle"]),
    "Conqueror": ("1-7", ["tap BottomTabUIController/dungeon", "tap DungeonTabUIController/enter#2",
                          "tap DungeonEnterUIController/enter", "tap DeployUIController/battle"]),
    "Boss dungeon": ("1-10", ["tap BottomTabUIController/dungeon", "tap DungeonTabUIController/enter#3",
                              "tap DungeonEnterUIController/enter", "tap DeployUIController/battle"]),
    "Raid": ("1-15", ["tap MainMenuUIController/raid", "tap PVE_DungeonEnterPopupUIController/ticket",
                      "tap DeployUIController/battle"]),
    "Hard 1-1": ("2-20", ["battle 1-1 hard"]),  # Hard keeps a chapter behind Normal
}


def ask(game, command):
    print(command, file=game.stdin, flush=True)
    answer = json.loads(game.stdout.readline() or '{"ok": false, "error": "the driver ended"}')
    if not answer["ok"]:
        raise RuntimeError(f"{command}: {answer['error']}")
    return answer


def try_modes(driver, seed):
    """Plays the first level of each mode as soon as the bot has opened it, with the bot's own record."""
    outcomes = {}
    with subprocess.Popen([driver, "--seed", str(seed)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True) as game:
        try:
            for mode, (stage, taps) in MODES.items():
                ask(game, f"bot {stage}")
                for tap in taps:
                    ask(game, tap)
                    ask(game, "wait 1")
                outcomes[mode] = ask(game, "play")
                ask(game, "result")
        except RuntimeError as error:
            return outcomes, f"seed {seed}: {error}"
        finally:
            game.stdin.close()
    print(f"seed {seed}: modes played", file=sys.stderr)
    return outcomes, None


def print_modes(runs):
    rows = []
    for mode in MODES:
        played = [run[mode] for run in runs if mode in run]
        wins = [outcome["seconds"] for outcome in played if outcome["victory"] or outcome.get("bosses_beaten", 0) > 0]
        rows.append([mode, MODES[mode][0], f"{len(wins)} of {len(played)}", spread(wins) if wins else "-",
                     spread([outcome["bosses_beaten"] for outcome in played]) if mode == "Raid" else ""])
    print_table(["", "Opens after", "Won", "Seconds to win", "Bosses beaten"], rows)


def run_driver(driver, seed, data, commands, now=None):
    """The answers to these commands of one driver on this data folder, and the virtual time at the end."""
    flags = [driver, "--seed", str(seed), "--data", str(data)] + (["--now", now] if now else [])
    game = subprocess.run(flags, input="\n".join(commands + ["state"]) + "\n", stdout=subprocess.PIPE, text=True,
                          timeout=LONGEST_RUN)
    answers = [json.loads(line) for line in game.stdout.splitlines()]
    failed = [answer.get("error", "no answer") for answer in answers if not answer["ok"]]
    if failed or len(answers) != len(commands) + 1 or game.returncode:
        raise RuntimeError(f"seed {seed}, {' / '.join(commands)}: {failed or 'the game logged an error'}")
    return answers[:-1], answers[-1]["now"]


def records_key(driver):
    """Records made by another build of the driver or another design are played again."""
    digest = hashlib.sha256(Path(driver).read_bytes())
    digest.update((Path(driver).parent / "content" / "design.json").read_bytes())
    return digest.hexdigest()[:12]


def bot_record(driver, seed, goal, before, folder):
    """The bot's record once it has cleared `goal`, going on from the record `before` (or an empty one): a folder that
    holds the game's data, the virtual time it reached and the battles on the way, each with its day on this road."""
    if (folder / "now").exists():
        return folder
    shutil.rmtree(folder, ignore_errors=True)
    work = folder.with_name(folder.name + ".partial")
    shutil.rmtree(work, ignore_errors=True)
    if before:
        shutil.copytree(before / "data", work / "data")
    else:
        (work / "data").mkdir(parents=True)
    [answer], now = run_driver(driver, seed, work / "data", [f"bot {goal}"], before and (before / "now").read_text())
    days = float((before / "days").read_text()) if before else 0
    (work / "log.json").write_text(json.dumps([dict(battle, days=days + battle["days"]) for battle in answer["log"]]))
    (work / "days").write_text(str(days + answer["days"]))
    (work / "now").write_text(now)
    work.rename(folder)
    print(f"seed {seed}: the bot has cleared {goal}", file=sys.stderr)
    return folder


def kept(work):
    """`work`, whose answer is kept in the JSON file named by its first argument, so that a run cut short and started
    again plays only what it had not played."""
    def keeping(kept_in, *arguments):
        if kept_in.exists():
            return json.loads(kept_in.read_text())
        answer = work(*arguments)
        kept_in.parent.mkdir(parents=True, exist_ok=True)
        kept_in.with_suffix(".partial").write_text(json.dumps(answer))
        kept_in.with_suffix(".partial").rename(kept_in)
        return answer
    return keeping


@kept
def first_try(driver, seed, record, stage, policy):
    """The bot's first battle at this stage from its record (or an empty one), picking choices by this policy."""
    with tempfile.TemporaryDirectory() as scratch:
        if record:
            shutil.copytree(record / "data", Path(scratch) / "data")
        else:
            (Path(scratch) / "data").mkdir()
        [answer], _ = run_driver(driver, seed, Path(scratch) / "data", [f"bot {stage} choices={policy} tries=1"],
                                 record and (record / "now").read_text())
    battle = next(battle for battle in answer["log"] if battle["stage"] == stage)
    return dict(battle, seed=seed, policy=policy)


@kept
def mode_try(driver, seed, record, mode):
    """The first level of a mode, played once from the record of the stage that opens it."""
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copytree(record / "data", Path(scratch) / "data")
        answers, _ = run_driver(driver, seed, Path(scratch) / "data",
                                # The bot's own command, with the stage already cleared, brings the lobby to rest.
                                [f"bot {MODES[mode][0]}"] + [command for tap in MODES[mode][1] for command in (tap, "wait 1")]
                                + ["play"],
                                (record / "now").read_text())
    return dict(answers[-1], seed=seed, mode=mode)


# Where the road of `bosses` keeps a record: where each mode opens, before each boss stage measured, and the campaign's end.
ROAD = sorted({stage for stage, _ in MODES.values()} | set(BOSS_AFTER) | {"10-20"}, key=place)


def boss_battles(driver, seeds, jobs):
    """Each seed's road from an empty record to the end of the Normal campaign, and from records along it the first try of
    1-1 and of each boss stage in BOSS_CHAPTERS under each policy (the other policies at CHOICE_CHAPTERS only) and the
    first level of each mode. The records are kept under RECORDS, so that the bot plays each stretch once. `jobs` roads
    are walked at a time, and their tries run as soon as their records are made, `jobs` driver processes in all."""
    folder = RECORDS / records_key(driver)
    drivers = threading.Semaphore(jobs)

    def limited(work, *arguments):
        with drivers:
            return work(driver, *arguments)

    def tried(work, seed, name, *arguments):
        with drivers:
            return work(folder / f"seed-{seed}" / "tries" / f"{name}.json", driver, seed, *arguments)

    with ThreadPoolExecutor(jobs) as walkers, ThreadPoolExecutor(jobs) as triers:
        tries, modes, roads = [], [], {}

        def walk(seed):
            tries.extend(triers.submit(tried, first_try, seed, f"1-1 {policy}", None, "1-1", policy) for policy in POLICIES)
            record, road = None, []
            for goal in ROAD:
                record = limited(bot_record, seed, goal, record, folder / f"seed-{seed}" / goal)
                road += json.loads((record / "log.json").read_text())
                modes.extend(triers.submit(tried, mode_try, seed, mode, record, mode)
                             for mode, (opens, _) in MODES.items() if opens == goal)
                if goal in BOSS_AFTER:
                    stage = BOSS_AFTER[goal]
                    tries.extend(triers.submit(tried, first_try, seed, f"{stage} {policy}", record, stage, policy)
                                 for policy in POLICIES if policy == POLICIES[0] or place(goal)[0] in CHOICE_CHAPTERS)
            roads[seed] = road

        for walked in [walkers.submit(walk, seed) for seed in seeds]:
            walked.result()
        return [attempt.result() for attempt in tries], [attempt.result() for attempt in modes], roads


def replayed_battles(driver, road, seeds, jobs):
    """The first tries of `boss_battles`, played by this driver from the records of another road (a key of RECORDS):
    a change to the boss stages alone leaves the road before each of them as it was, so its tries tell the change apart
    from the roads' own chances, in a minute where a road takes half an hour."""
    records, kept_in = RECORDS / road, RECORDS / records_key(driver) / "replays" / road
    if not records.is_dir():
        sys.exit(f"no road's records under {records}")
    tries = [(seed, BOSS_AFTER[goal], policy) for seed in seeds for goal in BOSS_AFTER for policy in POLICIES
             if policy == POLICIES[0] or place(goal)[0] in CHOICE_CHAPTERS]
    missing = sorted({f"seed {seed} before {stage}" for seed, stage, _ in tries
                      if not (records / f"seed-{seed}" / before(stage) / "now").exists()})
    if missing:
        sys.exit(f"the road {road} has no record of {', '.join(missing[:5])}")

    def replay(attempt):
        seed, stage, policy = attempt
        return first_try(kept_in / f"seed-{seed}" / f"{stage} {policy}.json", driver, seed,
                         records / f"seed-{seed}" / before(stage), stage, policy)

    with ThreadPoolExecutor(jobs) as pool:
        return list(pool.map(replay, tries))


def before(stage):
    return next(goal for goal, boss_stage in BOSS_AFTER.items() if boss_stage == stage)


def seed_list(text):
    """'128' for seeds 1 to 128, or ranges such as '1-32,65-96'."""
    if text.isdigit():
        return list(range(1, int(text) + 1))
    return [seed for part in text.split(",") for seed in range(place(part)[0], place(part)[-1] + 1)]


def write_rosters(driver, seed):
    """What the bot owns and has grown at each of ROSTER_STAGES, for `progress` to give a player."""
    commands = [command for stage in ROSTER_STAGES for command in (f"bot {stage}", "roster")]
    with tempfile.TemporaryDirectory() as scratch:
        answers, _ = run_driver(driver, seed, scratch, commands)
    rosters = {stage: answer["roster"] for stage, answer in zip(ROSTER_STAGES, answers[1::2])}
    BOT_ROSTERS.write_text("{\n" + ",\n".join(f'"{stage}": {json.dumps(roster)}' for stage, roster in rosters.items())
                           + "\n}\n")
    print(f"{BOT_ROSTERS.name}: the bot's roster at {len(rosters)} stages on seed {seed}", file=sys.stderr)


def progress_battles(driver, seeds, jobs):
    """The same boss stages as `bosses` plays, each once by a player that `progress` makes at the stage before, with the
    bot's choices and at CHOICE_CHAPTERS with random ones too: a check that such a player fares as the bot's own does,
    and a quick trial of a change to the boss stages, since it walks no road."""
    def fight(seed, before, stage, policy):
        with tempfile.TemporaryDirectory() as scratch:
            commands = [f"progress {before}", f"battle {stage}", f"play choices={policy}"]
            answers, _ = run_driver(driver, seed, scratch, commands)
        return dict(answers[-1], stage=stage, seed=seed, policy=policy)

    fights = [(seed, before, stage, policy) for seed in seeds for before, stage in BOSS_AFTER.items()
              for policy in POLICIES[:2] if policy == POLICIES[0] or place(before)[0] in CHOICE_CHAPTERS]
    with ThreadPoolExecutor(jobs) as pool:
        return list(pool.map(lambda job: fight(*job), fights))


def share(count, total):
    return f"{count / total:.0%}" if total else "-"


# The 90% intervals: a proportion's by Wilson's score, a median's by the order statistics that cover it.
Z90 = 1.645


def proportion(count, total):
    """As 'k of n (p%, lo-hi%)'."""
    if not total:
        return "-"
    p, z2n = count / total, Z90 * Z90 / total
    middle = (p + z2n / 2) / (1 + z2n)
    half = Z90 * math.sqrt(p * (1 - p) / total + z2n / (4 * total)) / (1 + z2n)
    return f"{count} of {total} ({p:.0%}, {max(0, middle - half):.0%}-{min(1, middle + half):.0%})"


def median(values, form="{:.0f}"):
    """As 'm (lo-hi)'."""
    values = sorted(values)
    if not values:
        return "-"
    n = len(values)
    below = max(0, math.floor(n / 2 - Z90 * math.sqrt(n) / 2))
    above = min(n - 1, math.ceil(n / 2 + Z90 * math.sqrt(n) / 2) - 1)
    return f"{form.format(statistics.median(values))} ({form.format(values[below])}-{form.format(values[above])})"


def print_bosses(battles):
    stages = sorted({battle["stage"] for battle in battles}, key=place)
    won = {(stage, policy): [battle["victory"] for battle in battles if (battle["stage"], battle["policy"]) == (stage, policy)]
           for stage in stages for policy in POLICIES}
    print_table(["First try", *POLICIES], [[stage, *(proportion(sum(won[stage, policy]), len(won[stage, policy]))
                                                      for policy in POLICIES)] for stage in stages])
    print()
    # The other policies are tried at CHOICE_CHAPTERS only; the bot's is set beside them on the same stages.
    compared = [f"{chapter}-10" for chapter in CHOICE_CHAPTERS]
    print_table(["At " + ", ".join(compared), *POLICIES],
                [["All", *(proportion(sum(sum(won[stage, policy]) for stage in compared),
                                      sum(len(won[stage, policy]) for stage in compared)) for policy in POLICIES)]])
    print()
    picked = [battle for battle in battles if battle["policy"] == POLICIES[0] and battle["stage"] != "1-1"]
    wins = [battle for battle in picked if battle["victory"]]
    losses = [battle for battle in picked if not battle["victory"]]
    hit = [battle["fortresses"]["first_hit"] / battle["seconds"] for battle in losses
           if battle["fortresses"]["first_hit"] is not None]
    print_table(["The bot's choices at every boss stage", "Figure"], [
        ["Wins in which the fortress was hit", proportion(sum(win["fortresses"]["first_hit"] is not None for win in wins),
                                                           len(wins))],
        ["Wins in which it lost a tenth", proportion(sum(win["fortresses"]["first_blow"] is not None for win in wins),
                                                      len(wins))],
        [f"Wins in which it fell below {CLOSE_WIN:.0%}", proportion(sum(win["fortresses"]["mine"] < CLOSE_WIN
                                                                     for win in wins), len(wins))],
        ["Fortress left in a win", median([win["fortresses"]["mine"] * 100 for win in wins], "{:.0f}%")],
        ["Losses that were near misses", proportion(sum(loss["fortresses"]["enemy"] < NEAR_MISS for loss in losses),
                                                    len(losses))],
        ["A loss's first hit, of its length", median([share_ * 100 for share_ in hit], "{:.0f}%")],
        [f"Losses first hit before {EARLY_HIT:.0%} of it", proportion(sum(share_ < EARLY_HIT for share_ in hit), len(losses))],
        ["Enemy fortress left in a loss", median([loss["fortresses"]["enemy"] * 100 for loss in losses], "{:.0f}%")]])
    print()

    def moments(stage, key, among):
        return median([battle["fortresses"][key] for battle in among if battle["stage"] == stage
                       and battle["fortresses"].get(key) is not None])

    print_table(["Seconds (bot's choices)", "The boss came", "A win turned (the wall at its lowest)", "A loss ended"],
                [[stage, moments(stage, "boss", picked), moments(stage, "lowest", wins),
                  median([loss["seconds"] for loss in losses if loss["stage"] == stage])] for stage in stages])


def print_journey(roads, first_tries):
    """1-1 under each policy, chapter 1, the campaign, and the longest run of defeats at one stage."""
    opening = [battle for battle in first_tries if battle["stage"] == "1-1"]
    rows = [[f"1-1 with {policy} choices", proportion(sum(b["victory"] for b in opening if b["policy"] == policy),
                                                       sum(b["policy"] == policy for b in opening)),
             median([b["seconds"] for b in opening if b["policy"] == policy and b["victory"]])] for policy in POLICIES]

    def cleared(stage):
        return {seed: next((b["days"] for b in road if b["stage"] == stage and b["victory"]), None)
                for seed, road in roads.items()}

    for stage, name in [("1-20", "Chapter 1 cleared, on day"), ("10-20", "Normal campaign cleared, on day")]:
        days = [day for day in cleared(stage).values() if day is not None]
        rows.append([name, f"{len(days)} of {len(roads)}", median(days, "{:.1f}")])
    runs = {}
    for seed, road in roads.items():
        run, longest = 0, (0, "-")
        for before, battle in zip([None] + road, road):
            run = 0 if battle["victory"] else run + 1 if before and before["stage"] == battle["stage"] else 1
            longest = max(longest, (run, battle["stage"]))
        runs[seed] = longest
    worst = max(runs, key=lambda seed: runs[seed][0])
    rows.append(["Most defeats in a row at one stage", f"{sum(run > 20 for run, _ in runs.values())} seeds above 20",
                 f"{runs[worst][0]} (seed {worst} at {runs[worst][1]})"])
    defeats = [sum(not b["victory"] for b in road) for road in roads.values()]
    rows.append(["Defeats on the whole road", "", median(defeats)])
    print_table(["The road", "Seeds", "Median (90%) or worst"], rows)


def print_choices(roads):
    """How often a choice stopped the battle on each chapter's stages but its boss stages, and on its boss stages, on
    the whole road."""
    battles = [battle for road in roads.values() for battle in road if battle.get("mode", "NormalMode") == "NormalMode"]

    def cells(among):
        between = [gap for battle in among for gap in gaps(battle["choices"])]
        levels = [gap for battle in among for gap in gaps(battle["choices"], battle.get("boss_choice", -1))]
        won = [battle for battle in among if battle["victory"]]
        return [median(between, "{:.1f}"), proportion(sum(gap < CLOSE_CHOICES for gap in between), len(between)),
                proportion(sum(gap < CLOSE_CHOICES for gap in levels), len(levels)),
                median([len(battle["choices"]) for battle in won])]

    chapters = sorted({place(battle["stage"])[0] for battle in battles})
    close, aside = f"Within {CLOSE_CHOICES} s", f"Within {CLOSE_CHOICES} s, the boss choice aside"
    print_table(["Choices on the road", "Seconds between two, normal stages", close, aside, "Choices in a win",
                 "Seconds between two, boss stages", close, aside, "Choices in a win"],
                [[f"Chapter {chapter}", *cells([b for b in battles if place(b["stage"])[0] == chapter
                                                and place(b["stage"])[1] % 10]),
                  *cells([b for b in battles if place(b["stage"])[0] == chapter and not place(b["stage"])[1] % 10])]
                 for chapter in chapters]
                + [["All", *cells([b for b in battles if place(b["stage"])[1] % 10]),
                    *cells([b for b in battles if not place(b["stage"])[1] % 10])]])


THIRD_LEVEL = "the third level beside the second"


def close_levels(battle):
    """What brought each choice that came within CLOSE_CHOICES of the one before, the boss choice aside: the third level
    beside the second, or else the half minute of battle in which the second of the two came."""
    moments, boss_choice = battle["choices"], battle.get("boss_choice", -1)
    prescribed = sum(moment < START_CHOICES for moment in moments)
    for index, (before, moment) in enumerate(zip(moments, moments[1:]), 1):
        if moment < START_CHOICES or moment - before >= CLOSE_CHOICES or boss_choice in (before, moment):
            continue
        window = int(moment // 30) * 30
        yield THIRD_LEVEL if index - prescribed == 1 else f"{window}-{window + 30} s"  # the first choice is the first level's


def print_close_levels(roads):
    """Where two levels came within CLOSE_CHOICES of each other at the normal stages, on the whole road."""
    counts = {}
    for road in roads.values():
        for battle in road:
            if battle.get("mode", "NormalMode") == "NormalMode" and place(battle["stage"])[1] % 10:
                for kind in close_levels(battle):
                    counts[kind] = counts.get(kind, 0) + 1
    in_order = sorted(counts, key=lambda kind: -1 if kind == THIRD_LEVEL else int(kind.split("-")[0]))
    print_table([f"Two levels within {CLOSE_CHOICES} s, normal stages", "Pairs"], [[kind, counts[kind]] for kind in in_order])


def print_tried_modes(tried):
    rows = []
    for mode in MODES:
        played = [outcome for outcome in tried if outcome["mode"] == mode]
        won = [outcome for outcome in played if outcome.get("victory") or outcome.get("bosses_beaten", 0) > 0]
        rows.append([mode, MODES[mode][0], proportion(len(won), len(played)),
                     median([outcome["seconds"] for outcome in won]),
                     median([outcome["bosses_beaten"] for outcome in played]) if mode == "Raid" else ""])
    print_table(["", "Opens after", "First level won", "Seconds to win", "Bosses beaten"], rows)


def print_measure(battles, tried, roads, halves):
    for name, seeds in halves:
        chosen = set(seeds)
        print(f"### {name}: seeds {seeds[0]} to {seeds[-1]}\n")
        print_bosses([battle for battle in battles if battle["seed"] in chosen])
        print()
        print_journey({seed: road for seed, road in roads.items() if seed in chosen},
                   [battle for battle in battles if battle["seed"] in chosen])
        print()
        print_choices({seed: road for seed, road in roads.items() if seed in chosen})
        print()
        print_close_levels({seed: road for seed, road in roads.items() if seed in chosen})
        print()
        print_tried_modes([outcome for outcome in tried if outcome["seed"] in chosen])
        print()


def main():
    flags = argparse.ArgumentParser(description=__doc__)
    flags.add_argument("goal", help="the last Normal stage, such as 1-20; 'units', to compare the units; 'modes', to "
                       "try the first level of each dungeon, the raid and Hard 1-1 when they open; 'bosses', to try 1-1 "
                       "under each choice policy, the boss stages 2-10 to 9-10 with the bot's choices and the even ones "
                       "under the other policies too, each from the bot's own record, and each mode's first level; "
                       "'rosters', to write down what the bot owns along the campaign, which `progress` gives a player; "
                       "'progress', to play the same boss stages once as a player that `progress` makes; or 'replay', to "
                       "play the boss stages' first tries of 'bosses' again from the records of the road that --road names")
    flags.add_argument("--seeds", default="10", help="plays seeds 1 to this, or for bosses ranges such as 1-32,65-96; "
                       "for units, the rounds to average")
    flags.add_argument("--tune", type=int, default=0, help="for bosses: the seeds up to this are those tuned on, and "
                       "each figure is given for them and for the others apart, which the tuning never looks at")
    flags.add_argument("--jobs", type=int, default=2, help="games at a time")
    flags.add_argument("--stages", action="store_true", help="a row per stage instead of per chapter")
    flags.add_argument("--driver", default=DRIVER)
    flags.add_argument("--log", type=Path, help="also writes every seed's battles to this file, as JSON")
    flags.add_argument("--road", help="for replay: the folder under build/balance-records whose records the tries start "
                       "from, that of another design's 'bosses'")
    options = flags.parse_args()
    if options.goal == "units":
        return compare_units(options.driver, int(options.seeds))
    if options.goal == "progress":
        battles = progress_battles(options.driver, seed_list(options.seeds), options.jobs)
        if options.log:
            options.log.write_text(json.dumps(battles))
        return print_bosses(battles)
    if options.goal == "rosters":
        return write_rosters(options.driver, 1)
    seeds = seed_list(options.seeds) if options.goal in ("bosses", "replay") else []
    tuned, untuned = [seed for seed in seeds if seed <= options.tune], [seed for seed in seeds if seed > options.tune]
    halves = [(name, half) for name, half in [("Tuned on", tuned), ("Never tuned on", untuned)] if half]
    if options.goal == "replay":
        if not options.road:
            sys.exit("replay needs --road, the records' folder of the road to start from")
        battles = replayed_battles(options.driver, options.road, seeds, options.jobs)
        if options.log:
            options.log.write_text(json.dumps(battles))
        for name, half in halves:
            print(f"### {name}: seeds {half[0]} to {half[-1]}\n")
            print_bosses([battle for battle in battles if battle["seed"] in set(half)])
        return None
    if options.goal == "bosses":
        # The two halves in turn, so that a run cut short has played as many seeds of each.
        order = [seed for pair in itertools.zip_longest(tuned, untuned) for seed in pair if seed is not None]
        battles, tried, roads = boss_battles(options.driver, order, options.jobs)
        if options.log:
            options.log.write_text(json.dumps(dict(tries=battles, modes=tried, roads=roads)))
        return print_measure(battles, tried, roads, halves)
    if options.goal == "modes":
        with ThreadPoolExecutor(options.jobs) as pool:
            results = list(pool.map(lambda seed: try_modes(options.driver, seed), range(1, int(options.seeds) + 1)))
        print_modes([outcomes for outcomes, _ in results])
        sys.exit("\n".join(error for _, error in results if error) or None)

    with ThreadPoolExecutor(options.jobs) as pool:
        results = list(pool.map(lambda seed: play(options.driver, seed, options.goal), range(1, int(options.seeds) + 1)))
    if options.log:
        options.log.write_text(json.dumps([battles for battles, _ in results]))
    print_road([battles for battles, _ in results], str if options.stages else lambda stage: f"Chapter {place(stage)[0]}")
    sys.exit("\n".join(error for _, error in results if error) or None)


if __name__ == "__main__":
    main()
