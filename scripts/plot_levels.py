#!/usr/bin/env python3
"""The shipped level curve: figures per 100 levels per mode, and an SVG plot.

Reads content/levels/{Classic,Timed,Hard}.json (or the files given), prints for each mode and each
block of 100 levels the mean colours, proven minimum, limit, difficulty, the player measure (the
good player's wins within the limit, the dead-end share of the reachable boards and the fatal
share of first pours, in percent) and the boards with one and three empty tubes, then the largest
fall of the difficulty's rolling mean (window 100) from its highest point so far, and the good
player's wins in the last tenth of the mode against 70-80 % of it. With --svg FILE it also draws,
per mode, the colours, the difficulty of every level with its rolling mean, and the rolling
means of the good player's losses and of the dead-end share. Python 3 standard library only.

    scripts/plot_levels.py [--svg levels.svg] [FILE ...]
"""
import argparse
import json
import os
import sys

MODES = ("Classic", "Timed", "Hard")
WINDOW = 100


def load(path):
    with open(path, encoding="utf-8") as f:
        book = json.load(f)
    levels = []
    for level in book["levels"]:
        colours = level["tubesToSort"]
        levels.append({
            "colours": colours,
            "empties": len(level["tubes"]) - colours,
            "proven": level.get("provenMinMoves", level["minMovesToSort"]),
            "limit": level["minMovesToSort"],
            "perfect": level.get("perfectPlay", False),
            "difficulty": level.get("difficulty", 0),
            "measure": measure_of(level.get("measure")),
        })
    return book["mode"], levels


def measure_of(m):
    """The player measure in percent, or None when the level carries none."""
    if not m or not m.get("games"):
        return None
    share = lambda part, whole: 100.0 * part / whole if whole else 0.0
    return {"wins": share(m["wins"], m["games"]), "dead": share(m["deadEnds"], m["boards"]),
            "fatal": share(m["fatalFirst"], m["firstPours"])}


def mean_measure(levels, key):
    values = [l["measure"][key] for l in levels if l["measure"]]
    return sum(values) / len(values) if values else float("nan")


def rolling(values, window=WINDOW):
    out, total = [], 0
    for i, v in enumerate(values):
        total += v
        if i >= window:
            total -= values[i - window]
        out.append(total / min(i + 1, window))
    return out


def largest_fall(means, start):
    """The largest drop, in percent, of the rolling mean below its highest value so far."""
    best, fall = None, 0.0
    for m in means[start:]:
        best = m if best is None else max(best, m)
        if best > 0:
            fall = max(fall, 100.0 * (best - m) / best)
    return fall


def report(mode, levels):
    mean = lambda xs: sum(xs) / len(xs)
    print(f"{mode}: {len(levels)} levels, perfectPlay {sum(l['perfect'] for l in levels)}")
    print("  levels       colours  proven  limit  difficulty  wins %  dead ends %  fatal %  one-empty  three-empty")
    for i in range(0, len(levels), 100):
        block = levels[i:i + 100]
        print(f"  {i + 1:5}-{i + len(block):<5}  {mean([l['colours'] for l in block]):6.2f}  "
              f"{mean([l['proven'] for l in block]):6.1f}  {mean([l['limit'] for l in block]):5.1f}  "
              f"{mean([l['difficulty'] for l in block]):10.1f}  {mean_measure(block, 'wins'):6.1f}  "
              f"{mean_measure(block, 'dead'):11.1f}  {mean_measure(block, 'fatal'):7.1f}  "
              f"{sum(l['empties'] == 1 for l in block):9}  {sum(l['empties'] == 3 for l in block):11}")
    means = rolling([l["difficulty"] for l in levels])
    print(f"  rolling mean ({WINDOW}) of difficulty: {means[min(WINDOW, len(means)) - 1]:.1f} at level "
          f"{min(WINDOW, len(means))}, {means[-1]:.1f} at the end; largest fall below its best so far "
          f"{largest_fall(means, min(WINDOW, len(means)) - 1):.1f} %")
    n = len(levels)
    late, last = levels[int(0.7 * n):int(0.8 * n)], levels[int(0.9 * n):]
    if late and last:
        print(f"  good player's wins: {mean_measure(late, 'wins'):.1f} % at 70-80 % of the mode, "
              f"{mean_measure(last, 'wins'):.1f} % in its last tenth; dead ends {mean_measure(late, 'dead'):.1f} % "
              f"and {mean_measure(last, 'dead'):.1f} %")


def polyline(points, colour, width):
    text = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polyline fill="none" stroke="{colour}" stroke-width="{width}" points="{text}"/>'


def svg(books, path):
    width, height, margin = 1000, 260, 50
    parts = []
    for row, (mode, levels) in enumerate(books):
        top = row * (height + 30) + 30
        n = len(levels)
        top_difficulty = max(1, max(l["difficulty"] for l in levels))
        x = lambda i: margin + (width - 2 * margin) * i / max(1, n - 1)
        y_colours = lambda c: top + height - height * c / 18
        y_difficulty = lambda d: top + height - height * d / (top_difficulty * 1.05)
        y_share = lambda p: top + height - height * p / 100
        parts.append(f'<text x="{margin}" y="{top - 8}" font-size="14" font-family="sans-serif">{mode}: '
                     f'colours (blue, 0-18), difficulty (dots, mean red, 0-{top_difficulty}), '
                     f'good player\'s losses (green), dead ends (orange), 0-100 %</text>')
        parts.append(f'<rect x="{margin}" y="{top}" width="{width - 2 * margin}" height="{height}" '
                     f'fill="none" stroke="#999"/>')
        for i, l in enumerate(levels):
            parts.append(f'<circle cx="{x(i):.1f}" cy="{y_difficulty(l["difficulty"]):.1f}" r="1" fill="#bbb"/>')
        parts.append(polyline([(x(i), y_colours(l["colours"])) for i, l in enumerate(levels)], "#2060c0", 1))
        means = rolling([l["difficulty"] for l in levels])
        parts.append(polyline([(x(i), y_difficulty(m)) for i, m in enumerate(means)], "#d02020", 2))
        if all(l["measure"] for l in levels):
            losses = rolling([100 - l["measure"]["wins"] for l in levels])
            parts.append(polyline([(x(i), y_share(m)) for i, m in enumerate(losses)], "#20a040", 2))
            dead = rolling([l["measure"]["dead"] for l in levels])
            parts.append(polyline([(x(i), y_share(m)) for i, m in enumerate(dead)], "#e08020", 2))
        for k in range(0, n + 1, 250):
            parts.append(f'<text x="{x(min(k, n - 1)):.1f}" y="{top + height + 14}" font-size="10" '
                         f'font-family="sans-serif" text-anchor="middle">{max(k, 1)}</text>')
    total = len(books) * (height + 30) + 20
    with open(path, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{total}">\n')
        f.write('<rect width="100%" height="100%" fill="white"/>\n')
        f.write("\n".join(parts))
        f.write("\n</svg>\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("files", nargs="*")
    parser.add_argument("--svg", help="write the plot there")
    args = parser.parse_args()
    files = args.files or [os.path.join(os.path.dirname(__file__), "..", "content", "levels", m + ".json")
                           for m in MODES]
    books = [load(f) for f in files]
    for mode, levels in books:
        report(mode, levels)
    if args.svg:
        svg(books, args.svg)
        print(f"plot written to {args.svg}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
