#!/usr/bin/env python3
"""Makes the shipped level set with level-gen: six chapters of ten, one model theme each.

    tools/make_levels.py build/level-gen [first [last]]

Each level is a target for the generator (size, ids, group sizes, off cells and holes,
diagonals, dice, large numbers, dead ends that play on) and a rating to aim at; the generator
makes boards from the level's own seeds and keeps the one rated nearest. The first three levels
are drawn by hand, with tutorial hands. Writes assets/levels/levelNN.json, the winning script
tests/sim/levelNN.jsonl and the scene list assets/build.json.
"""
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TRIES = 120

# The models of each chapter, in the order the chains tell their story (id k makes what id k + 1
# uses); the second order starts with the other chain.
THEMES = [
    (["TweenBee", "TweenFlowerBee", "TweenTree", "TweenHoney", "TweenPotPlant", "TweenBucket", "TweenWateringPot", "TweenBall"],
     ["TweenPotPlant", "TweenBucket", "TweenWateringPot", "TweenBall", "TweenBee", "TweenFlowerBee", "TweenTree", "TweenHoney"]),
    (["TweenBrush", "TweenPallete", "TweenPainting", "TweenSaw", "TweenWood", "TweenSawMill", "TweenHammer"],
     ["TweenSaw", "TweenWood", "TweenSawMill", "TweenHammer", "TweenBrush", "TweenPallete", "TweenPainting"]),
    (["TweenKnife", "TweenWatermelon", "TweenBlender", "TweenGlassJuice", "TweenEgg", "TweenWoodenBoard", "TweenSpoon", "TweenOven", "TweenPlate"],
     ["TweenEgg", "TweenWoodenBoard", "TweenSpoon", "TweenOven", "TweenPlate", "TweenKnife", "TweenWatermelon", "TweenBlender", "TweenGlassJuice"]),
    (["TweenTier2", "TweenPumper", "TweenRim", "TweenCar", "TweenTier"],
     ["TweenTier2", "TweenTier", "TweenRim", "TweenCar", "TweenPumper"]),
    (["TweenKnifeFlower", "TweenFlower", "TweenVase", "TweenTable", "TweenStick", "TweenMatchBox", "TweenChickenWood"],
     ["TweenStick", "TweenMatchBox", "TweenChickenWood", "TweenKnifeFlower", "TweenFlower", "TweenVase", "TweenTable"]),
    (["TweenPen", "TweenPaper", "TweenBook", "TweenCow", "TweenMilkExtractProcess", "TweenMilkBottlePacking", "TweenMilkShop"],
     ["TweenCow", "TweenMilkExtractProcess", "TweenMilkBottlePacking", "TweenMilkShop", "TweenPen", "TweenPaper", "TweenBook"]),
]

# The teaching levels: a board, its hands, and what it teaches.
TAUGHT = {
    # Either way round, the first pair ends beside a 2: the first move cannot lose.
    1: ("1 1/2 2/3 3", "0,0 0,1;0,1 1,1 1,0;1,0 2,0 2,1",
        "Join a pair: slide from one cell of the glowing number to its twin and lift. The merged cell takes the next number."),
    2: ("1 1 1/3 2 1/3 2 2", "0,0 0,1 0,2 1,2;1,2 2,2 2,1 1,1;1,1 1,0 2,0",
        "Draw a longer path: one slide through every cell of the number, ending next to the next number."),
    3: ("1 1 1/3 1 1/3 2 2", "0,0 0,1 1,1 0,1 0,2 1,2 1,1;2,2 2,1 1,1;1,1 1,0 2,0",
        "Cut back: slide back onto the cell before the last to take a step back, then go the other way round."),
}

# level: (generator options, rating to aim at, what it teaches)
PLAN = {
    # Honey and garden: plain boards that grow.
    4: ("--rows 3 --cols 3 --ids 3 --max-group 4", 0.0, "Three numbers on a square: each path ends beside the next number."),
    5: ("--rows 3 --cols 4 --ids 4 --max-group 4", 0.4, "Look where a path ends before you lift: the next number must touch it."),
    6: ("--rows 4 --cols 4 --ids 4 --min-group 3 --max-group 6", 0.6, "Longer groups that fold around each other."),
    7: ("--rows 4 --cols 4 --ids 5 --max-group 5", 0.8, "Five numbers: plan the end of each path one merge ahead."),
    8: ("--rows 4 --cols 5 --ids 6 --max-group 5", 1.0, "A wider board: one way of drawing an early group strands a later one."),
    9: ("--rows 4 --cols 5 --ids 6 --max-group 5", 1.3, "Two choices of ending matter here; think two merges ahead."),
    10: ("--rows 5 --cols 5 --ids 7 --max-group 5", 1.6, "The garden's big board: seven numbers, traps that show a merge late."),
    # Painting and woodwork: diagonals.
    11: ("--rows 4 --cols 4 --ids 4 --max-group 6 --diagonal", 0.0, "Diagonals: on this tighter board, cells that meet at a corner are neighbours."),
    12: ("--rows 4 --cols 4 --ids 5 --max-group 5 --diagonal", 0.4, "Corner steps open new ways round; use them to end in the right place."),
    13: ("--rows 4 --cols 5 --ids 6 --max-group 5", 0.8, "Back to side steps only: the wide board from the garden, harder."),
    14: ("--rows 5 --cols 5 --ids 6 --max-group 7 --diagonal", 1.0, "A tight 5 × 5: many ways to draw, and one of them goes wrong."),
    15: ("--rows 4 --cols 5 --ids 6 --max-group 5", 1.2, "Side steps only: every ending counts."),
    16: ("--rows 5 --cols 5 --ids 7 --max-group 5", 1.4, "Seven numbers, side steps only."),
    17: ("--rows 6 --cols 6 --ids 9 --max-group 6 --diagonal", 1.6, "A tight 6 × 6: diagonals everywhere, and traps among them."),
    18: ("--rows 5 --cols 5 --ids 7 --max-group 5", 1.8, "Side steps again: seven numbers, and a first group that can be drawn the wrong way round."),
    19: ("--rows 6 --cols 6 --ids 10 --max-group 5 --diagonal", 2.0, "Ten numbers on a tight board: small groups, many corners."),
    20: ("--rows 5 --cols 6 --ids 8 --max-group 5", 2.2, "The workshop's last board: eight numbers, side steps, few safe lines."),
    # Kitchen: off cells and holes.
    21: ("--rows 4 --cols 4 --ids 4 --max-group 5 --off 1 --holes 1", 0.6, "Pockets and holes: an empty pocket or a gap is no cell; paths go round them."),
    22: ("--rows 4 --cols 5 --ids 5 --max-group 5 --off 1 --holes 1", 0.9, "A gap in the middle splits the ways round."),
    23: ("--rows 5 --cols 5 --ids 6 --max-group 5 --off 2", 1.2, "Two empty pockets make corridors."),
    24: ("--rows 5 --cols 5 --ids 6 --max-group 6 --holes 2 --diagonal", 1.3, "Holes on a tight board: corners lead past them."),
    25: ("--rows 5 --cols 5 --ids 7 --max-group 5 --off 1 --holes 1", 1.5, "Seven numbers around a pocket and a hole."),
    26: ("--rows 5 --cols 5 --ids 7 --max-group 5 --off 2 --holes 1", 1.7, "Three gaps: some cells have one way in and out."),
    27: ("--rows 5 --cols 6 --ids 8 --max-group 5 --off 1 --holes 1", 2.0, "A wider kitchen: dead ends hide behind the pockets."),
    28: ("--rows 6 --cols 6 --ids 9 --max-group 5 --off 2 --holes 1", 2.3, "Nine numbers, three gaps."),
    29: ("--rows 6 --cols 6 --ids 9 --max-group 6 --off 1 --holes 2", 2.6, "The gaps decide which ending survives."),
    30: ("--rows 6 --cols 6 --ids 10 --max-group 5 --off 2 --holes 2", 2.9, "The kitchen's last board: ten numbers around four gaps."),
    # Garage: dice.
    31: ("--rows 4 --cols 4 --ids 4 --max-group 5 --dice", 0.6, "Dice: every cell shows its number on a die; the rules stay the same."),
    32: ("--rows 4 --cols 5 --ids 6 --max-group 4 --dice", 1.0, "Dice on a wider board."),
    33: ("--rows 5 --cols 5 --ids 6 --max-group 6 --dice --diagonal", 1.2, "Dice on a tight board: corners count."),
    34: ("--rows 5 --cols 5 --ids 7 --max-group 5 --dice --holes 1", 1.5, "Dice around a hole."),
    35: ("--rows 5 --cols 5 --ids 7 --max-group 5 --dice", 1.8, "Seven dice numbers, side steps only."),
    36: ("--rows 5 --cols 6 --ids 8 --max-group 5 --dice --off 1", 2.1, "A pocket on the long board."),
    37: ("--rows 6 --cols 6 --ids 9 --max-group 6 --dice", 2.4, "Nine numbers on the big board."),
    38: ("--rows 6 --cols 6 --ids 9 --max-group 6 --dice --off 1 --holes 1", 2.7, "Big board, two gaps."),
    39: ("--rows 6 --cols 6 --ids 10 --max-group 5 --dice", 3.0, "Ten small groups: every ending matters."),
    40: ("--rows 6 --cols 6 --ids 10 --max-group 5 --dice --holes 2", 3.3, "The garage's last board."),
    # Flowers and fire: large numbers, and dead ends that play on.
    41: ("--rows 4 --cols 4 --ids 4 --max-group 5 --large", 1.0, "Large numbers: a merged cell shows the sum of the cells merged into it."),
    42: ("--rows 5 --cols 5 --ids 6 --max-group 5 --large", 1.4, "Sums grow fast from merge to merge."),
    43: ("--rows 5 --cols 5 --ids 6 --max-group 6 --large --holes 1 --off 1", 1.7, "Large numbers around a pocket and a hole."),
    44: ("--rows 5 --cols 5 --ids 7 --max-group 5 --non-instant", 2.0, "A dead end no longer ends the level at once: the next number lights up, but the stranded cell can never join it. Spot it and start again."),
    45: ("--rows 5 --cols 6 --ids 7 --max-group 5 --large", 2.2, "Large numbers on a longer board."),
    46: ("--rows 5 --cols 6 --ids 8 --max-group 5 --non-instant --off 1", 2.5, "Dead ends play on: know when a level is already lost."),
    47: ("--rows 6 --cols 6 --ids 7 --max-group 6 --large", 2.7, "Large numbers on the big board."),
    48: ("--rows 6 --cols 6 --ids 9 --max-group 6 --non-instant --holes 1", 3.0, "Play on after a dead end, or restart: nine numbers, one gap."),
    49: ("--rows 6 --cols 6 --ids 7 --max-group 6 --large --dice --off 1", 3.2, "Large numbers on dice."),
    50: ("--rows 6 --cols 6 --ids 10 --max-group 5 --non-instant --off 1 --holes 1", 3.5, "The garden-and-fire finale: ten numbers, dead ends that play on."),
    # Stationery and dairy: the big boards, everything together.
    51: ("--rows 7 --cols 7 --ids 10 --max-group 8 --diagonal --holes 1", 2.0, "The big boards begin: 7 × 7, tight, with the widest choice of paths."),
    52: ("--rows 6 --cols 6 --ids 9 --max-group 6", 2.6, "6 × 6 with side steps only."),
    53: ("--rows 6 --cols 7 --ids 10 --max-group 6 --off 1", 2.9, "Seven columns."),
    54: ("--rows 7 --cols 6 --ids 10 --max-group 6 --holes 2 --dice", 3.1, "Seven rows of dice."),
    55: ("--rows 7 --cols 7 --ids 7 --max-group 9 --large --off 2", 3.3, "Large numbers on the full board."),
    56: ("--rows 7 --cols 7 --ids 11 --max-group 7 --off 2 --holes 1", 3.52, "Seven by seven: eleven numbers, three gaps."),
    57: ("--rows 7 --cols 7 --ids 11 --max-group 7 --non-instant", 3.6, "The full board with dead ends that play on."),
    58: ("--rows 7 --cols 7 --ids 12 --min-group 3 --max-group 6 --holes 1", 3.75, "Twelve numbers."),
    59: ("--rows 7 --cols 7 --ids 12 --min-group 3 --max-group 6 --dice --off 1", 4.0, "Twelve numbers on dice."),
    60: ("--rows 7 --cols 7 --ids 12 --max-group 6 --off 2 --holes 1", 4.5, "The last board: everything you have learnt, few lines that win."),
}


# Said with level 1's first hand: the goal.
WORDS = {1: "Merge up to 3 to win!"}
# The first level of each new rule opens with its teaching card.
CARDS = {11: "diagonals", 21: "holes", 31: "dice", 41: "large-numbers", 44: "dead-ends"}


def chapter(level):
    return (level - 1) // 10


def models(level):
    first, second = THEMES[chapter(level)]
    return ",".join(first if level % 2 else second)


def make(gen, level):
    name = f"level{level:02d}"
    out = os.path.join(ROOT, "assets", "levels", name + ".json")
    script = os.path.join(ROOT, "tests", "sim", name + ".jsonl")
    args = [gen, "make", "--name", name, "--models", models(level), "--out", out, "--script", script]
    if level in TAUGHT:
        board, hands, idea = TAUGHT[level]
        args += ["--board", board, "--hands", hands]
    else:
        options, rating, idea = PLAN[level]
        args += options.split() + ["--seed", str(level * 1000), "--tries", str(TRIES), "--rating", str(rating)]
    if level in WORDS:
        args += ["--words", WORDS[level]]
    if level in CARDS:
        args += ["--card", CARDS[level]]
    done = subprocess.run(args + ["--comment", idea], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{name}: {done.stderr.strip()}")
    # The same board again, its comment telling what the rating found.
    row = done.stderr.strip()
    with open(out) as f:
        level_file = json.load(f)
    done = subprocess.run(args + ["--comment", idea + facts(row) + sums(level_file)], capture_output=True, text=True)
    if done.returncode != 0 or done.stderr.strip() != row:
        sys.exit(f"{name}: the second run made another board")
    return row


def sums(level_file):
    """For large numbers: what the last merge of a won level shows."""
    if level_file.get("numbers") != "large":
        return ""
    cells = [t for row in level_file["board"] for t in row.split() if t not in (".", "x")]
    product = 1
    for i in range(1, max(int(t) for t in cells) + 2):
        count = sum(1 for t in cells if int(t) == i)
        product = count if i == 1 else product * (count + 1)
        if product >= 10000:
            product = product // 1000 * 1000
        elif product >= 1000:
            product = product // 100 * 100
    shown = str(product) if product < 1000 else (f"{product // 100 / 10:g}K" if product < 10000 else f"{product // 1000}K")
    return f" The winning merge shows {shown}."


def facts(row):
    """A sentence or two from a rating row: the first group's good paths, the deepest trap."""
    cells = [c.strip() for c in row.strip("|").split("|")]
    winning, total = cells[7].split("/")
    trap = cells[9]
    out = ""
    if winning != total:
        out += f" {winning} of the {total} ways to draw the first group {'keeps' if winning == '1' else 'keep'} the level winnable."
    if trap not in ("-", "0"):
        out += f" A wrong path can leave {trap} more merge{'s' if trap != '1' else ''} before the loss shows."
    return out


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    gen = sys.argv[1]
    first = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    last = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    for level in range(first, last + 1):
        print(make(gen, level))
    levels = sorted(f[:-5] for f in os.listdir(os.path.join(ROOT, "assets", "levels")) if f.endswith(".json"))
    build = {"scenes": ["boot"] + levels, "LevelToRepeatFrom": len(TAUGHT) + 1}
    with open(os.path.join(ROOT, "assets", "build.json"), "w") as f:
        f.write(json.dumps(build, indent=None).replace('", "', '", "') + "\n")


if __name__ == "__main__":
    main()
