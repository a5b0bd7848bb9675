#!/usr/bin/python3
"""Lets the driver's bot play the campaign on several seeds, and prints how it fared as a Markdown table."""

import argparse
import json
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

STAGES_PER_CHAPTER = 20
DRIVER = Path(__file__).resolve().parent.parent / "build" / "brackenfell-drive"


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


def main():
    flags = argparse.ArgumentParser(description=__doc__)
    flags.add_argument("goal", help="the last Normal stage, such as 1-20; 'units', to compare the units; or 'modes', to "
                       "try the first level of each dungeon, the raid and Hard 1-1 when they open")
    flags.add_argument("--seeds", type=int, default=10, help="plays seeds 1 to this; for units, the rounds to average")
    flags.add_argument("--jobs", type=int, default=2, help="games at a time")
    flags.add_argument("--stages", action="store_true", help="a row per stage instead of per chapter")
    flags.add_argument("--driver", default=DRIVER)
    flags.add_argument("--log", type=Path, help="also writes every seed's battles to this file, as JSON")
    options = flags.parse_args()
    if options.goal == "units":
        return compare_units(options.driver, options.seeds)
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
