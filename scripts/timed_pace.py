#!/usr/bin/env python3
"""Plays Timed levels in the headless game by their stored solutions at a fixed pace and measures
game seconds per pour, pour animation included.

The game is driven through its script on standard input, one command at a time, so the player
can watch the tubes: a brisk player taps a pour's two tubes as soon as the game takes them (the
sending tube idle, the receiving one idle or already receiving), a beginner waits for the board to
come to rest and thinks before each pour. Seconds come from the game's own countdown
(play.timeLeft), frozen at the win.

    scripts/timed_pace.py --pace brisk --levels 1,10,100
    scripts/timed_pace.py --pace beginner --think 3 --levels 1-20
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Game:
    """The headless game on a pipe: commands in, dump and event lines out."""

    def __init__(self, binary, content, data_dir):
        args = [binary, "--script", "-", "--data-dir", data_dir]
        if content:
            args += ["--content", content]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.events = []

    def send(self, *commands):
        for command in commands:
            self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()

    def dump(self):
        self.send({"dump": {}})
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("the game ended before its dump")
            try:
                parsed = json.loads(line)
            except ValueError:
                continue
            if isinstance(parsed, dict) and "event" in parsed:
                self.events.append(parsed)
            else:
                return parsed

    def close(self):
        try:
            self.send({"quit": True})
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        self.proc.wait(timeout=30)


def stages(dump):
    return [tube["stage"] for tube in dump["tubes"]]


def won(game, level):
    return any(e.get("event") == "won" and e.get("level") == level for e in game.events)


def play(binary, content, level, pace, think, reaction):
    """One Timed level by its solution; returns (elapsed seconds, pours, stars, won)."""
    solution = level["solution"]
    number = int(level["name"].split()[-1])
    with tempfile.TemporaryDirectory(prefix="watersort-pace-") as data:
        game = Game(binary, content, data)
        try:
            game.send({"setPref": {"IsTutorialPlayed": 1, "CurrModeNum": 2, "CurrLvlNum": number}},
                      {"restartLevel": True})
            start = game.dump()
            if start["level"]["mode"] != 2 or start["level"]["number"] != number:
                raise RuntimeError("the game did not start Timed level %d" % number)
            total = 4 * level["minTimeToSort"]
            for source, target in solution:
                if pace == "beginner":
                    game.send({"waitUntilRest": 10})
                    if think > 0:
                        game.send({"waitSeconds": think})
                else:
                    # Frame by frame until the game takes both taps.
                    for _ in range(600):
                        now = stages(game.dump())
                        if now[source] == "Idle" and now[target] in ("Idle", "Receiving"):
                            break
                        game.send({"waitFrames": 1})
                if reaction > 0:
                    game.send({"waitSeconds": reaction})
                game.send({"tapTube": source}, {"tapTube": target})
            for _ in range(60):
                end = game.dump()
                if won(game, number):
                    break
                game.send({"waitSeconds": 0.5})
            end = game.dump()
        finally:
            game.close()
    elapsed = total - end["play"]["timeLeft"] if end.get("play") else float("nan")
    return elapsed, len(solution), end["play"]["stars"] if end.get("play") else 0, won(game, number)


def level_numbers(text, count):
    numbers = []
    for part in text.split(","):
        if "-" in part:
            first, last = part.split("-")
            numbers.extend(range(int(first), int(last) + 1))
        elif part:
            numbers.append(int(part))
    return [n for n in numbers if 1 <= n <= count]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "debug", "watersort"))
    parser.add_argument("--content", default="", help="content folder (default: the game's own)")
    parser.add_argument("--levels", default="1,10,25,50,100,200,400,750",
                        help="Timed level numbers: 1,10,20-30 (default: a spread)")
    parser.add_argument("--pace", choices=["brisk", "beginner"], default="brisk")
    parser.add_argument("--think", type=float, default=3.0,
                        help="beginner: seconds of thought before each pour, once the board rests")
    parser.add_argument("--reaction", type=float, default=0.0,
                        help="seconds between the game taking a tap and the tap")
    args = parser.parse_args()

    content = args.content or os.path.join(ROOT, "content")
    with open(os.path.join(content, "levels", "Timed.json")) as f:
        levels = json.load(f)["levels"]
    numbers = level_numbers(args.levels, len(levels))
    if not numbers:
        print("timed_pace: no such Timed level: %s" % args.levels, file=sys.stderr)
        return 2
    seconds = pours = 0
    status = 0
    for number in numbers:
        level = levels[number - 1]
        elapsed, count, stars, ok = play(args.binary, args.content, level, args.pace, args.think, args.reaction)
        ref = level["minTimeToSort"]
        print("Timed %s: %d pours, %s in %.2f s (%.2f s a pour), %d stars; minTimeToSort %g s (%.2f s a pour), limit %g s"
              % (level["name"], count, "won" if ok else "NOT won", elapsed, elapsed / max(1, count), stars, ref,
                 ref / max(1, count), 4 * ref), flush=True)
        if not ok:
            status = 1
        seconds += elapsed
        pours += count
    extra = " (think %g s, reaction %g s)" % (args.think, args.reaction) if args.pace == "beginner" else \
        " (reaction %g s)" % args.reaction
    print("%s%s: %.2f s a pour over %d pours of %d levels" % (args.pace, extra, seconds / max(1, pours), pours,
                                                              len(numbers)))
    return status


if __name__ == "__main__":
    sys.exit(main())
