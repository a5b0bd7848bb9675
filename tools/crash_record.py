#!/usr/bin/python3
"""Kills the driver at random moments of a player's day and checks the record that the next start finds.

A day is a list of errands, each played in a run of its own from the lobby: battles won and lost, quests, mail, the
chapter pass, the patrol, the shop's purchases, the roulette, the gacha, the upgrades of a trait, a unit, a hero and a
skill, a drop box, a dungeon, the raid and a rename. Each errand is
first played whole, and the record is read after each of its commands: what a command saves is stored before it
answers, since the driver's services answer within the frame. Then the errand is played again from the same folder,
with the same seed and clock, and the process is killed a random time into a random command that runs frames. The
record found after the kill must be the one that the whole run held before that command or after it, so that each
action is whole or absent and nothing saved before is lost, and the game must start on it with no error popup (such
as that of a record that could not be read) and no logged error.

The whole run also names the keys of the record that the game held, at rest, differently from what it had saved (the
driver's `unsaved`): what a kill at that moment takes away, which the next save would have written.

    tools/crash_record.py build/brackenfell-drive --instants 300 --seed 5

With `--new-player C-S` it kills a new player instead, a random time into the first start and the guided stages up to
that one, which the driver's bot plays by the tutorials' hands; each next start, an hour later, must play on to that
stage from what was left, so that no guide points at a screen that is not there and no battle fails to start.

    tools/crash_record.py build/brackenfell-drive --instants 100 --new-player 1-12
"""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

START = "2026-03-02T09:30:00Z"

# A mail of 30 diamonds for the box, written before the day starts, as an operator sends one.
MAIL = {"id": "gift", "title": "text_rewards", "body": "A gift", "created_at": "2026-03-01T00:00:00Z",
        "send_at": "2026-03-01T00:00:00Z", "expired_at": "2026-03-09T00:00:00Z",
        "reward": [{"idx": 50, "cnt": 30}]}

# `back to PANEL` presses back, or a close button, until the panel is on top; `tap any ENDING` taps the first item
# that a tap reaches whose path ends so. The whole run finds what they take, and a killed one repeats it.
LOBBY = "back to MainMenuUIController"

ERRANDS = {
    "battle won": ["tap MainMenuUIController/play", "wait 2", "win", "result", "wait 1", LOBBY],
    "battle lost": ["tap MainMenuUIController/play", "wait 2", "lose", "result", "wait 1", LOBBY],
    "quests": ["tap MainMenuUIController/features/quests", "wait 1", "back to ChallengeUIController", "wait 3",
               "tap ChallengeUIController/daily", "wait 0.5", "tap dailyView/list/quest/claim", "wait 1", LOBBY],
    "mail": ["tap menu/open", "wait 0.5", "tap menu/mail", "wait 1", "tap MailPopupUIController/mail", "wait 0.5",
             "tap MailContentsPopupUIController/receive", "wait 1", LOBBY],
    "chapter pass": ["tap MainMenuUIController/ChapterPassIcon/chapterPass", "wait 3", "tap any /free",
                     "wait 1", LOBBY],
    "patrol": ["skip 10800", "wait 1", LOBBY, "tap MainMenuUIController/patrol", "wait 1",
               "tap PatrolUIController/receive", "wait 0.5", "tap PatrolClaimUIController/claim", "wait 1", LOBBY],
    "shop": ["open ShopUIController:gold", "wait 1", "tap gold_gift/free", "wait 1", "back to ShopUIController",
             "wait 0.5", "tap gold/buy", "wait 0.5", "tap ConfirmPurchaseUIController/buy", "wait 1",
             "back to ShopUIController", "wait 0.5", "open ShopUIController:diamonds", "wait 1", "tap diamonds/buy",
             "wait 0.5", "tap StoreSheet/buy", "wait 2", "back to ShopUIController", "tap BottomTabUIController/battle",
             "wait 1", LOBBY],
    "roulette": ["tap MainMenuUIController/features/roulette", "wait 1", "tap spin1", "wait 6",
                 "back to RouletteUIController", "tap spin1", "wait 6", "back to RouletteUIController",
                 "tap RouletteUIController/close", "wait 1", LOBBY],
    "gacha": ["open ShopUIController", "wait 1", "tap premium_box/diamonds_10", "wait 3", "back to ShopUIController",
              "tap BottomTabUIController/battle", "wait 1", LOBBY],
    "trait upgrade": ["open EnhanceUIController", "wait 1", "tap traits/upgrade", "wait 2"],
    # The day's setting gives card 3 the cards, the first hero the pieces and the first skill the experience to grow.
    "unit upgrade": ["tap BottomTabUIController/units", "wait 1", "tap card_3", "wait 1",
                     "tap UnitInfoUIController_New/upgrade", "wait 2", LOBBY],
    "hero upgrade": ["tap BottomTabUIController/units", "wait 1", "tap heroTab", "wait 1", "tap hero_1", "wait 1",
                     "tap HeroInfoUIController_New/upgrade", "wait 2", LOBBY],
    "skill upgrade": ["tap BottomTabUIController/units", "wait 1", "tap skillTab", "wait 1", "tap skill_1", "wait 1",
                      "tap SkillInfoUIController/upgrade", "wait 2", LOBBY],
    "drop box": ["open ShopUIController", "wait 1", "tap normal_box/key", "wait 3", "back to ShopUIController",
                 "tap BottomTabUIController/battle", "wait 1", LOBBY],
    # A ticket is spent, and the dungeon's reward paid, as its battle ends.
    "dungeon": ["tap BottomTabUIController/dungeon", "wait 1", "tap DungeonTabUIController/enter#1", "wait 1",
                "tap DungeonEnterUIController/enter", "wait 1", "tap DeployUIController/battle", "wait 2", "win",
                "wait 4", "tap DungeonResultUIController/receive", "wait 3", "tap BottomTabUIController/battle",
                "wait 1", LOBBY],
    # Opening the raid joins the week's board; its battle ends when the army falls.
    "raid": ["tap MainMenuUIController/raid", "wait 2", "tap PVE_DungeonEnterPopupUIController/ticket", "wait 1",
             "tap DeployUIController/battle", "wait 0.5", "play", "result", "wait 2", LOBBY],
    # The tap puts the caret inside the old name, whose first letters make way for the new one.
    "rename": ["open ChangeNickNameUIController", "wait 1", "tap ChangeNickNameUIController/name",
               "type \\b\\b\\b\\bRowan\\n", "wait 0.5", "tap ChangeNickNameUIController/change", "wait 1", LOBBY],
}


class Driver:
    def __init__(self, program, folder, seed, now):
        self.process = subprocess.Popen([program, "--data", folder, "--seed", str(seed), "--now", now],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError(f"the driver ended at {command!r}")
        return json.loads(line)

    def end(self):
        self.process.stdin.close()
        return self.process.wait()


def record(folder):
    """Every node of the database as one tree, read from a copy so that the folder stays as the game left it."""
    with tempfile.TemporaryDirectory() as copy:
        for name in os.listdir(folder):
            if name.startswith("database.sqlite"):
                shutil.copy(os.path.join(folder, name), copy)
        connection = sqlite3.connect(os.path.join(copy, "database.sqlite"))
        try:
            rows = connection.execute("SELECT path, json FROM nodes").fetchall()
        finally:
            connection.close()
    tree = {}
    for path, value in rows:
        place = tree
        names = [name for name in path.split("/") if name]
        for name in names[:-1]:
            place = place.setdefault(name, {})
        if names:
            place[names[-1]] = json.loads(value)
    return tree


def differences(a, b, path=""):
    """Each path at which the two trees differ, with both values."""
    if isinstance(a, dict) and isinstance(b, dict):
        found = []
        for key in sorted(set(a) | set(b)):
            found += differences(a.get(key), b.get(key), f"{path}/{key}")
        return found
    return [] if a == b else [f"{path}: {json.dumps(a)[:80]} -> {json.dumps(b)[:80]}"]


def play_whole(program, folder, seed, now, commands):
    """Plays the errand to its end; gives the commands played, the records after each (the first before any), how
    long each took and the clock after them."""
    records = [record(folder)]
    game = Driver(program, folder, seed, now)
    played = []
    seconds = []
    unsaved = set()

    def play(command):
        asked = time.monotonic()
        answer = game.ask(command)
        seconds.append(time.monotonic() - asked)
        if not answer["ok"]:
            raise RuntimeError(f"{command}: {answer.get('error')}")
        played.append(command)
        records.append(record(folder))
        unsaved.update(game.ask("unsaved")["unsaved"] or [])
        return answer

    for command in ["launch"] + commands:
        if command.startswith("tap any "):
            # Such as the first reward of a pass that is not yet taken.
            ending = command.removeprefix("tap any ")
            items = [item for item in play("ui")["items"] if item["tappable"] and
                     item["path"].split("#")[0].endswith(ending)]
            if not items:
                raise RuntimeError(f"{command}: none to tap")
            x, y, width, height = items[0]["rect"]
            play(f"tap {x + width // 2} {y + height // 2}")
            continue
        if not command.startswith("back to "):
            play(command)
            continue
        for _ in range(12):
            panels = play("ui")["panels"]
            if panels[-1] == command.removeprefix("back to "):
                break
            play("back")
            play("wait 0.5")
            if play("ui")["panels"] == panels:
                # A result that the back key leaves open has a close button; a tab is left by the battle tab.
                for button in (f"{panels[-1]}/close", f"{panels[-1]}/outside", "BottomTabUIController/battle"):
                    if game.ask(f"tap {button}")["ok"]:
                        played.append(f"tap {button}")
                        seconds.append(0)
                        records.append(record(folder))
                        break
                play("wait 1")
        else:
            raise RuntimeError(f"{command}: still {game.ask('ui')['panels']}")
    later = game.ask("state")["now"]
    if game.end() != 0:
        raise RuntimeError("the driver logged an error")
    return played, records, seconds, later, sorted(unsaved)


def play_and_kill(program, folder, seed, now, commands, last, after):
    """Plays the errand up to the command `last` and kills the game `after` seconds into that one."""
    game = Driver(program, folder, seed, now)
    for command in commands[:last]:
        game.ask(command)
    game.process.stdin.write(commands[last] + "\n")
    game.process.stdin.flush()
    time.sleep(after)
    os.kill(game.process.pid, signal.SIGKILL)
    game.process.wait()


def starts_cleanly(program, folder, seed, now):
    """Whether the game starts on the folder into the lobby, with no error popup and no logged error."""
    game = Driver(program, folder, seed, now)
    launched = game.ask("launch")
    panels = game.ask("ui").get("panels", [])
    code = game.end()
    return launched["ok"] and "NetworkErrorUIController" not in panels and code == 0, f"{launched} {panels} {code}"


def new_player(program, scratch, draw, kills, seed, target):
    """Kills a new player a random time into the first start and the guided stages up to `target`; each next start
    must play on from what is left, by the hand's guides, to that stage, with no error. Gives the faults found."""
    def run(folder, now, stop_after=None):
        game = Driver(program, folder, seed, now)
        if stop_after is not None:
            game.process.stdin.write(f"launch\nbot {target}\n")
            game.process.stdin.flush()
            time.sleep(stop_after)
            os.kill(game.process.pid, signal.SIGKILL)
            game.process.wait()
            return None
        launched = game.ask("launch")
        panels = game.ask("ui").get("panels", [])
        played = game.ask(f"bot {target}")
        code = game.end()
        clean = launched["ok"] and played["ok"] and "NetworkErrorUIController" not in panels and code == 0
        return clean, f"{launched} {panels} {played.get('error', played.get('battles'))} {code}"

    folder = os.path.join(scratch, "new")
    asked = time.monotonic()
    clean, how = run(folder, START)
    whole = time.monotonic() - asked
    if not clean:
        raise RuntimeError(f"a new player cannot reach {target} unkilled: {how}")
    print(f"a new player to {target}: {whole:.1f} s, {kills} kills", flush=True)
    faults = 0
    for _ in range(kills):
        shutil.rmtree(folder, ignore_errors=True)
        after = draw.uniform(0, whole)
        run(folder, START, after)
        # An hour on, as a player comes back.
        clean, how = run(folder, "2026-03-02T10:30:00Z")
        if not clean:
            faults += 1
            print(f"  killed {after:.3f} s into the first start: the next start was {how}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("driver")
    parser.add_argument("--instants", type=int, default=220, help="kills over the whole day")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--errands", nargs="*", default=list(ERRANDS))
    parser.add_argument("--new-player", metavar="C-S",
                        help="instead of the day, a new player killed on the way to Normal stage C-S")
    options = parser.parse_args()
    draw = random.Random(options.seed)
    faults = 0
    if options.new_player:
        with tempfile.TemporaryDirectory() as scratch:
            faults = new_player(options.driver, scratch, draw, options.instants, options.seed, options.new_player)
        print(f"{faults} faults")
        sys.exit(1 if faults else 0)
    with tempfile.TemporaryDirectory() as scratch:
        day = os.path.join(scratch, "day")
        game = Driver(options.driver, day, options.seed, START)
        for command in ["progress 4-10 Gold=50000 Diamond=5000 TraitPoint=5000 Token=5 Silver_key=5",
                        "db set user_data_live/mail_data/gift " + json.dumps(MAIL),
                        "db set user_data_live/$user/new_card/2/gauge 500",
                        "db set user_data_live/$user/hero/hero_data/0/piece 500",
                        "db set user_data_live/$user/skill/0/exp 5000",
                        "wait 1"]:
            if not game.ask(command)["ok"]:
                raise RuntimeError(command)
        now = game.ask("state")["now"]
        game.end()
        for name in options.errands:
            commands = ERRANDS[name]
            before = os.path.join(scratch, "before")
            shutil.rmtree(before, ignore_errors=True)
            shutil.copytree(day, before)
            played, records, seconds, later, unsaved = play_whole(options.driver, day, options.seed, now, commands)
            kills = options.instants // len(options.errands)
            print(f"{name}: {len(played)} commands, {sum(seconds):.1f} s, {kills} kills", flush=True)
            if unsaved:
                # Shown at rest in the game, and taken away by a kill until some later save writes it.
                print(f"  held at rest but not saved, after some command: {', '.join(unsaved)}")
            # The moments are spread over the commands that run frames, each within its own time.
            framed = [index for index, command in enumerate(played) if command.split()[0] not in ("ui", "state")]
            landed = []
            for _ in range(kills):
                killed = os.path.join(scratch, "killed")
                shutil.rmtree(killed, ignore_errors=True)
                shutil.copytree(before, killed)
                last = draw.choice(framed)
                after = draw.uniform(0, seconds[last] * 1.2)
                play_and_kill(options.driver, killed, options.seed, now, played, last, after)
                landed.append(last)
                found = record(killed)
                moment = f"killed {after:.3f} s into {played[last]!r} (command {last})"
                # records[last] is the one before the command, records[last + 1] the one after it.
                if found not in records[last:last + 2]:
                    faults += 1
                    print(f"  {moment}: a record that the whole run did not hold then, against the one")
                    for when, kept in (("before", records[last]), ("after", records[last + 1])):
                        for line in differences(kept, found)[:12]:
                            print(f"    {when} it: {line}")
                    continue
                clean, how = starts_cleanly(options.driver, killed, options.seed, later)
                if not clean:
                    faults += 1
                    print(f"  {moment}: the next start was {how}")
            if landed:
                print(f"  killed within {len(set(landed))} of the {len(framed)} commands that run frames")
            now = later
    print(f"{faults} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
