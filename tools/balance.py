#!/usr/bin/python3
"""Lets the driver's bot play the campaign on several seeds, and prints how it fared as a Markdown table."""

import argparse
import hashlib
import json
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

STAGES_PER_CHAPTER = 20
BUILD = Path(__file__).resolve().parent.parent / "build"
DRIVER = BUILD / "brackenfell-drive"
RECORDS = BUILD / "balance-records"
# The driver's choice policies, the bot's first.
POLICIES = ["worth", "random", "leftmost", "reversed"]
BOSS_CHAPTERS = [2, 4, 6, 8]
# Bounds a single run of the driver, in seconds: the bot to the ninth stage of chapter 8 takes a few minutes.
LONGEST_RUN = 1500
NEAR_MISS = 0.2  # the enemy fortress's share of HP left, below which a loss was nearly a win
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


def row(name, runs):
    """`runs` holds each seed's battles on one stretch of the road."""
    wins = [battle["seconds"] for run in runs for battle in run if battle["victory"]]
    return [name, len(runs), spread([sum(not battle["victory"] for battle in run) for run in runs]), spread(wins),
            f"{sum(120 <= seconds <= 240 for seconds in wins) / len(wins):.0%}", spread([run[-1]["days"] for run in runs], 1),
            spread([run[-1]["card_level"] for run in runs], 1), spread([run[-1]["trait_grade"] for run in runs])]


def print_table(head, rows):
    for cells in [head, ["---"] * len(head), *rows]:
        print("|", " | ".join(map(str, cells)), "|")


def print_road(runs, stretch_of):
    stretches = {}
    for seed, battles in enumerate(runs):
        for battle in battles:
            stretches.setdefault(stretch_of(battle["stage"]), {}).setdefault(seed, []).append(battle)
    print_table(["", "Seeds", "Defeats", "Seconds to win", "Wins in 2-4 min", "Day", "Card level", "Trait grade"],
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
    holds the game's data and the virtual time it reached."""
    if (folder / "now").exists():
        return folder
    shutil.rmtree(folder, ignore_errors=True)
    work = folder.with_name(folder.name + ".partial")
    shutil.rmtree(work, ignore_errors=True)
    if before:
        shutil.copytree(before / "data", work / "data")
    else:
        (work / "data").mkdir(parents=True)
    _, now = run_driver(driver, seed, work / "data", [f"bot {goal}"], before and (before / "now").read_text())
    (work / "now").write_text(now)
    work.rename(folder)
    print(f"seed {seed}: the bot has cleared {goal}", file=sys.stderr)
    return folder


def first_try(driver, seed, record, stage, policy):
    """The bot's first battle at this stage from its record, picking choices by this policy."""
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copytree(record / "data", Path(scratch) / "data")
        [answer], _ = run_driver(driver, seed, Path(scratch) / "data", [f"bot {stage} choices={policy} tries=1"],
                                 (record / "now").read_text())
    battle = next(battle for battle in answer["log"] if battle["stage"] == stage)
    return dict(battle, seed=seed, policy=policy)


def boss_battles(driver, seeds, jobs):
    """The first try of each boss stage in BOSS_CHAPTERS under each policy, from the bot's own record on each seed. The
    record of each stretch is kept under RECORDS and goes on to the next, so that the bot plays each stretch once."""
    folder = RECORDS / records_key(driver)
    with ThreadPoolExecutor(jobs) as pool:
        tries = []

        def walk(seed):
            record = None
            for chapter in BOSS_CHAPTERS:
                record = bot_record(driver, seed, f"{chapter}-9", record, folder / f"seed-{seed}" / f"{chapter}-9")
                tries.extend(pool.submit(first_try, driver, seed, record, f"{chapter}-10", policy) for policy in POLICIES)

        for walked in [pool.submit(walk, seed) for seed in seeds]:
            walked.result()
        return [attempt.result() for attempt in tries]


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
    """The same boss stages, each played once by a player that `progress` makes at the stage before, with the bot's
    choices: a check that such a player fares as the bot's own does."""
    def fight(seed, chapter):
        with tempfile.TemporaryDirectory() as scratch:
            commands = [f"progress {chapter}-9", f"battle {chapter}-10", "play"]
            answers, _ = run_driver(driver, seed, scratch, commands)
        return dict(answers[-1], stage=f"{chapter}-10", seed=seed, policy="worth")

    with ThreadPoolExecutor(jobs) as pool:
        return list(pool.map(lambda job: fight(*job), [(seed, chapter) for seed in seeds for chapter in BOSS_CHAPTERS]))


def share(count, total):
    return f"{count / total:.0%}" if total else "-"


def print_bosses(battles):
    stages = [f"{chapter}-10" for chapter in BOSS_CHAPTERS]
    won = {(stage, policy): [battle["victory"] for battle in battles if (battle["stage"], battle["policy"]) == (stage, policy)]
           for stage in stages for policy in POLICIES}
    print_table(["Wins", *POLICIES], [[stage, *(f"{sum(won[stage, policy])} of {len(won[stage, policy])}"
                                                 for policy in POLICIES)] for stage in stages] +
                [["All", *(share(sum(sum(won[stage, policy]) for stage in stages),
                                 sum(len(won[stage, policy]) for stage in stages)) for policy in POLICIES)]])
    print()
    rows = []
    for name, chosen in [("The bot's choices", ["worth"]), ("Every policy", POLICIES)]:
        picked = [battle for battle in battles if battle["policy"] in chosen]
        wins = [battle["fortresses"] for battle in picked if battle["victory"]]
        losses = [battle for battle in picked if not battle["victory"]]
        def moment(key):
            """The median share of a lost battle's length at which the player's fortress took the first hit or blow."""
            shares = [battle["fortresses"][key] / battle["seconds"] for battle in losses if battle["fortresses"][key] is not None]
            return f"{statistics.median(shares):.0%}" if shares else "-"

        enemy = [battle["fortresses"]["enemy"] for battle in losses]
        rows.append([name, len(wins), share(sum(win["first_hit"] is not None for win in wins), len(wins)),
                     share(sum(win["first_blow"] is not None for win in wins), len(wins)),
                     f"{statistics.median(win['mine'] for win in wins):.0%}" if wins else "-",
                     share(sum(win["mine"] < 0.5 for win in wins), len(wins)), len(losses), moment("first_hit"),
                     moment("first_blow"), f"{statistics.median(enemy):.0%}" if enemy else "-",
                     share(sum(left < NEAR_MISS for left in enemy), len(enemy))])
    print_table(["", "Wins", "Fortress hit", "A blow", "Fortress left", "Below half", "Losses", "First hit at", "First blow at",
                 "Enemy fortress left", "Near misses"], rows)


def main():
    flags = argparse.ArgumentParser(description=__doc__)
    flags.add_argument("goal", help="the last Normal stage, such as 1-20; 'units', to compare the units; 'modes', to "
                       "try the first level of each dungeon, the raid and Hard 1-1 when they open; or 'bosses', to try "
                       "the boss stages 2-10 to 8-10 once under each choice policy, each from the bot's own record; "
                       "'rosters', to write down what the bot owns along the campaign, which `progress` gives a player; or "
                       "'progress', to play the same boss stages once as a player that `progress` makes")
    flags.add_argument("--seeds", type=int, default=10, help="plays seeds 1 to this; for units, the rounds to average")
    flags.add_argument("--jobs", type=int, default=2, help="games at a time")
    flags.add_argument("--stages", action="store_true", help="a row per stage instead of per chapter")
    flags.add_argument("--driver", default=DRIVER)
    flags.add_argument("--log", type=Path, help="also writes every seed's battles to this file, as JSON")
    options = flags.parse_args()
    if options.goal == "units":
        return compare_units(options.driver, options.seeds)
    if options.goal == "progress":
        battles = progress_battles(options.driver, range(1, options.seeds + 1), options.jobs)
        won = {f"{chapter}-10": [battle["victory"] for battle in battles if battle["stage"] == f"{chapter}-10"]
               for chapter in BOSS_CHAPTERS}
        return print_table(["Wins", "From progress"], [[stage, f"{sum(wins)} of {len(wins)}"] for stage, wins in won.items()])
    if options.goal == "rosters":
        return write_rosters(options.driver, 1)
    if options.goal == "bosses":
        battles = boss_battles(options.driver, range(1, options.seeds + 1), options.jobs)
        if options.log:
            options.log.write_text(json.dumps(battles))
        return print_bosses(battles)
    if options.goal == "modes":
        with ThreadPoolExecutor(options.jobs) as pool:
            results = list(pool.map(lambda seed: try_modes(options.driver, seed), range(1, options.seeds + 1)))
        print_modes([outcomes for outcomes, _ in results])
        sys.exit("\n".join(error for _, error in results if error) or None)

    with ThreadPoolExecutor(options.jobs) as pool:
        results = list(pool.map(lambda seed: play(options.driver, seed, options.goal), range(1, options.seeds + 1)))
    if options.log:
        options.log.write_text(json.dumps([battles for battles, _ in results]))
    print_road([battles for battles, _ in results], str if options.stages else lambda stage: f"Chapter {place(stage)[0]}")
    sys.exit("\n".join(error for _, error in results if error) or None)


if __name__ == "__main__":
    main()
