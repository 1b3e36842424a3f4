#!/usr/bin/env python3
"""The shipped level road, written as code so it stays coherent.

Writes assets/config/GameConfig.json (characters, levels, VIP levels, colours, puzzle titles) and the
three unlock lists, whose objects are chosen from what the levels right after each offer use: the
colour, print, gem or polish a player is handed is the one the next customer asks for.

  tools/make_road.py                   write the shipped files
  tools/make_road.py --check           exit 1 when the shipped files differ from what this writes
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONFIG = os.path.join(ROOT, "assets", "config")

CHARACTERS = {
    1: "1_1_1", 2: "2_2_1", 3: "1_3_2", 4: "3_4_2", 5: "2_5_3",
    6: "1_6_1", 7: "3_1_3", 8: "2_3_1", 9: "1_4_3", 10: "3_2_2",
}
COLORS = {
    1: "F7A8B8", 2: "A8D8EA", 3: "FFD6A5", 4: "CDB4DB", 5: "B5EAD7", 6: "FFF1A8", 7: "E63946", 8: "2A9D8F",
    9: "264653", 10: "F4A261", 11: "FFC8DD", 12: "BDE0FE", 13: "9D8189", 14: "F8F4E3", 15: "1D1D1D",
}
PUZZLES = {1: "Make a Bag", 2: "Make a Hairpin", 3: "Make a Brooch", 4: "Make a Crown"}


# The steps, as a designer writes them. The first need of a choice step is the customer's wish (her
# order card shows it and it is the one offered first); the others are the alternatives on the row.
def cut():
    return "1"


def newcut():
    return "13"


def iron():
    return "11"


def erase():
    return "5"


def paint(*colours):
    return "2+1+" + "_".join(map(str, colours))


def brush(*patterns):
    return "3+1+" + "_".join(map(str, patterns))


def makeup(*items):
    return "4+1+" + "_".join(map(str, items))


def nails(*polishes):
    return "8+1+" + "_".join(map(str, polishes))


def necklace(count, *gems):
    return "6+" + "_".join(str(i + 1) for i in range(count)) + "+" + "_".join(map(str, gems))


def puzzle(kit):
    return "7+" + str(kit)


def shave(part, hair):
    return "10+%d_%d" % (part, hair)


def glue(part, hair):
    return "9+%d_%d" % (part, hair)


def catwalk(rival1, rival2, *rounds):
    return "14+%d_%d+" % (rival1, rival2) + "|".join("_".join(map(str, r)) for r in rounds)


def level(character, cloth, *steps):
    return {"CharacterIndex": character, "ClothIndex": cloth, "StepStr": ",".join(steps)}


# Erasing takes the old dress off (it leaves her bare), so it always comes first and the scissors
# make the new one at once.
# Garments: combined ones (3001-3008, 5001, 5002, 6001, 7001) carry the pieces painting, brushing,
# ironing and erasing work on; a positive number arrives unworked (to be cut or ironed), a negative
# one finished. The separate ones (101, 102, 1001, 1002, 2001, 4001, 4002) dress the room levels.
LEVELS = [
    # Day 1: one or two gentle steps each.
    level(1, 3001, cut()),
    level(2, 3002, cut(), paint(1, 12, 6)),
    level(3, 3003, iron(), brush(2, 5)),
    level(4, -1001, nails(3, 7, 1), makeup(4, 10)),
    # Day 2: the rooms and the free scissors.
    level(5, 3004, newcut(), paint(12, 14, 9)),
    level(6, -101, necklace(5, 1, 2, 3), makeup(3, 8)),
    level(7, 3006, erase(), cut()),
    level(8, -2001, puzzle(1), makeup(2001, 2003)),
    # Day 3: hair, the first catwalk, gluing.
    level(9, 4001, shave(1, 1), makeup(7, 9, 12)),
    level(10, 3007, cut(), paint(8, 5, 12), catwalk(3, 5, (1, 4, 2), (7, 9, 6))),
    level(1, -1002, glue(2, 2), makeup(1001, 1003)),
    level(2, 3008, newcut(), brush(4, 6)),
    # Day 4: longer chains.
    level(3, -102, nails(5, 9, 2), makeup(2, 14)),
    level(4, 5001, erase(), cut(), paint(4, 1, 8)),
    level(5, 3005, iron(), brush(3, 1), catwalk(6, 8, (3, 5, 1), (10, 6, 8))),
    level(6, -1001, necklace(6, 4, 5, 901), makeup(1002, 1004)),
    # Day 5
    level(7, 6001, erase(), newcut(), paint(11, 7, 3)),
    level(8, -2001, puzzle(2), makeup(5, 16)),
    level(9, 3001, iron(), paint(2, 6, 10), brush(7, 4)),
    level(10, 4002, shave(5, 2), makeup(11, 4)),
    # Day 6
    level(1, 7001, cut(), paint(3, 11, 4), catwalk(2, 7, (2, 5, 3), (8, 6, 10), (16, 18, 20))),
    level(2, -101, nails(6, 4, 11), makeup(1005, 1001)),
    level(3, 3002, erase(), cut(), brush(8, 2)),
    level(4, -1002, necklace(4, 2, 7, 3), makeup(13, 17)),
    # Day 7
    level(5, 3003, newcut(), iron(), paint(13, 2, 5)),
    level(6, -2001, puzzle(3), makeup(2002, 2004)),
    level(7, -1001, glue(4, 1), makeup(6, 18)),
    level(8, 3004, cut(), paint(6, 11, 2), brush(5, 8), catwalk(1, 10, (2, 5, 3), (8, 6, 10), (16, 18, 20))),
    # Day 8
    level(9, -102, nails(8, 10, 3), makeup(1004, 1002)),
    level(10, 5001, erase(), newcut(), brush(6, 3)),
    level(1, -101, puzzle(4), makeup(19, 1)),
    level(2, 3006, cut(), paint(10, 8, 1), catwalk(4, 7, (3, 1, 5), (10, 7, 9), (15, 13, 12))),
    # Day 9
    level(3, -1002, necklace(7, 8, 6, 902), makeup(1006, 1002)),
    level(4, 5002, newcut(), paint(7, 4, 14), brush(1, 7)),
    level(5, 4001, shave(2, 1), makeup(10, 15)),
    level(6, 3007, erase(), cut(), paint(5, 9, 3), catwalk(8, 9, (4, 11, 6), (12, 14, 9))),
    # Day 10
    level(7, -1001, nails(12, 2, 7), makeup(3, 20)),
    level(8, 6001, erase(), cut(), brush(2, 8)),
    level(9, -2001, puzzle(1), makeup(2003, 2001)),
    level(10, 3008, newcut(), iron(), paint(14, 6, 13), catwalk(5, 2, (6, 13, 17), (11, 19, 7))),
    # Day 11
    level(1, 4002, glue(7, 2), makeup(8, 2)),
    level(2, 3001, cut(), paint(9, 1, 12), brush(3, 6)),
    level(3, -101, necklace(6, 3, 5, 1), makeup(14, 9)),
    level(4, 7001, erase(), newcut(), brush(4, 1), catwalk(9, 3, (2, 16, 8), (14, 4, 20), (18, 10, 12))),
    # Day 12
    level(5, -102, nails(1, 6, 9), makeup(12, 5)),
    level(6, 3002, erase(), newcut(), paint(7, 10, 11)),
    level(7, -2001, puzzle(2), makeup(16, 4)),
    level(8, 5002, cut(), paint(1, 13, 6), brush(6, 2), catwalk(10, 6, (7, 3, 15), (19, 9, 12))),
    # Day 13
    level(9, 4001, shave(7, 2), makeup(17, 11)),
    level(10, 3003, iron(), paint(15, 14, 4), brush(5, 3)),
    level(1, -1001, necklace(8, 4, 8, 902), makeup(1003, 1005)),
    level(2, 3004, erase(), newcut(), brush(7, 5), catwalk(1, 4, (5, 12, 1), (8, 17, 13), (20, 6, 16))),
    # Day 14
    level(3, -101, nails(4, 11, 8), makeup(20, 6)),
    level(4, 6001, cut(), iron(), paint(12, 3, 7)),
    level(5, -1002, glue(5, 1), makeup(1004, 1006)),
    level(6, 3005, iron(), paint(6, 15, 2), brush(8, 4), catwalk(7, 9, (9, 2, 14), (13, 18, 3))),
    # Day 15
    level(7, -2001, puzzle(3), makeup(2004, 2002)),
    level(8, 3006, erase(), newcut(), paint(3, 8, 10)),
    level(9, -102, nails(10, 1, 5), makeup(15, 19)),
    level(10, 5001, cut(), paint(11, 2, 9), brush(1, 6), catwalk(2, 8, (4, 10, 11), (16, 7, 20), (12, 19, 18))),
    # Day 16
    level(1, 4002, shave(4, 1), makeup(9, 13)),
    level(2, 3007, erase(), cut(), brush(3, 7)),
    level(3, -1001, necklace(5, 7, 2, 901), makeup(18, 10)),
    level(4, 3008, cut(), paint(2, 5, 15), brush(4, 8), catwalk(5, 10, (3, 14, 19), (20, 11, 17), (18, 16, 12))),
]

VIP_LEVELS = [
    level(3, 3007, cut(), paint(7, 1, 14), brush(1, 5), catwalk(9, 10, (5, 2, 4), (9, 6, 8), (14, 12, 13))),
    level(5, -1002, necklace(7, 1, 2, 901), makeup(1, 5)),
    level(7, 4002, shave(4, 2), makeup(6, 1003)),
    level(9, 7001, erase(), newcut(), paint(4, 8, 11)),
    level(2, -102, nails(7, 12, 3), makeup(2001, 4)),
    level(6, 5002, cut(), paint(10, 12, 1), brush(2, 6), catwalk(3, 4, (12, 18, 20), (16, 10, 14))),
]

# The tools shipped with the game are variant 1; the unlock routes hand out variants 2 and 3.
TOOL_OF_STEP = {"1": 1, "13": 1, "2": 2, "3": 3, "6": 4, "5": 5, "8": 6, "9": 7, "10": 8, "11": 9}
TOOL_PLACEMENT = {
    1: ((0.0, 0.0, 0.0), (10.0, -20.0, -35.0), 1.0),
    2: ((0.0, -0.05, 0.0), (10.0, -30.0, 0.0), 1.0),
    3: ((0.0, 0.0, 0.0), (15.0, -25.0, -30.0), 1.0),
    4: ((0.0, -0.1, 0.0), (5.0, -20.0, 0.0), 0.8),
    5: ((0.0, -0.05, 0.0), (15.0, -35.0, 0.0), 0.9),
    6: ((0.0, 0.0, 0.0), (10.0, -25.0, -20.0), 1.1),
    7: ((0.0, 0.0, 0.0), (10.0, -20.0, -40.0), 1.0),
    8: ((0.0, -0.05, 0.0), (15.0, -30.0, 0.0), 1.0),
    9: ((0.0, -0.05, 0.0), (20.0, -35.0, 0.0), 0.9),
}


def entries(lv):
    return [e.split("+") for e in lv["StepStr"].split(",")]


def wishes(lv):
    """The objects a level uses, most telling first: the wished colour, print, gem and polish, then
    the tools of its steps."""
    found = []
    for fields in entries(lv):
        code = fields[0]
        if code == "2":
            found.append("5_%s" % fields[2].split("_")[0])
        elif code == "3":
            found.append("6_%s" % fields[2].split("_")[0])
        elif code == "6":
            found += ["7_%s" % g for g in fields[2].split("_") if int(g) <= 9]
        elif code == "8":
            found += ["8_%s" % p for p in fields[2].split("_") if int(p) <= 9]
    for fields in entries(lv):
        kind = TOOL_OF_STEP.get(fields[0])
        if kind:
            found += ["4_%d_2" % kind, "4_%d_3" % kind]
    return found


def offer_levels(route, count):
    """The levels after which each object of a route is offered, in list order."""
    if route == "bar":
        # Level 1 reaches the first object; levels 2 to 15 add half a bar, later ones a quarter.
        out, percent = [1], 0
        for lv in range(2, 1000):
            percent += 50 if lv <= 15 else 25
            if percent >= 100:
                out.append(lv)
                percent = 0
            if len(out) == count:
                return out
    if route == "salesman":
        return [10 + 7 * i for i in range(count)]
    if route == "lottery":
        return [17 + 3 * i for i in range(count)]
    raise ValueError(route)


def unlock_lists():
    """Each route's objects: for the level after which an object is offered, the first object of
    the levels right after it that no route gives yet."""
    taken = set()
    routes = {"bar": 18, "salesman": 10, "lottery": 17}
    lists = {r: [] for r in routes}
    # The routes are filled in the order their offers come, so the earliest offer picks first.
    offers = sorted((lv, r) for r, n in routes.items() for lv in offer_levels(r, n))
    for after, route in offers:
        pick = None
        # A tool kind nobody has offered yet comes first when the next customer needs it, so that
        # every tool has a better variant on some route.
        offered_kinds = {o.split("_")[1] for o in taken if o.startswith("4_")}
        for obj in wishes(LEVELS[after % len(LEVELS)]):
            if obj.startswith("4_") and obj.split("_")[1] not in offered_kinds and obj not in taken:
                pick = obj
                break
        for ahead in range(1, 9):
            if pick:
                break
            for obj in wishes(LEVELS[(after + ahead - 1) % len(LEVELS)]):
                if obj not in taken:
                    pick = obj
                    break
            if pick:
                break
        if not pick:
            raise SystemExit("make_road: nothing left to offer after level %d" % after)
        taken.add(pick)
        lists[route].append(pick)
    return lists


def transform_entry(obj):
    entry = {"m_Id": obj}
    parts = obj.split("_")
    pos, rot, scale = TOOL_PLACEMENT[int(parts[1])] if parts[0] == "4" else ((0.0, 0.0, 0.0), (0.0, 0.0, 0.0), 1.0)
    entry["m_PosOnUI"] = dict(zip("xyz", pos))
    entry["m_RotOnUI"] = dict(zip("xyz", rot))
    entry["m_ScaOnUI"] = {"x": scale, "y": scale, "z": scale}
    return entry


def keyed(values):
    return {str(i + 1): v for i, v in enumerate(values)}


def game_config(levels, vip_levels):
    return {
        "Characters": {str(k): v for k, v in CHARACTERS.items()},
        "Levels": keyed(levels),
        "VipLevels": keyed(vip_levels),
        "Colors": {str(k): v for k, v in COLORS.items()},
        "PuzzlePointTexts": {str(k): v for k, v in PUZZLES.items()},
    }


def render_game_config(cfg):
    # One level a line, so a designer reads the road top to bottom.
    out = ["{"]
    sections = list(cfg.items())
    for si, (name, table) in enumerate(sections):
        out.append('  "%s": {' % name)
        items = list(table.items())
        for i, (k, v) in enumerate(items):
            key = json.dumps(k) + ":"
            out.append("    %-6s %s%s" % (key, json.dumps(v, ensure_ascii=False), "," if i + 1 < len(items) else ""))
        out.append("  }" + ("," if si + 1 < len(sections) else ""))
    out.append("}")
    return "\n".join(out) + "\n"


def render_list(objs, with_transform):
    entries_ = {str(i + 1): (transform_entry(o) if with_transform else {"m_Id": o}) for i, o in enumerate(objs)}
    return json.dumps({"m_SingleUnlockObjs": entries_}, indent=2) + "\n"


def shipped_files():
    lists = unlock_lists()
    return {
        "GameConfig.json": render_game_config(game_config(LEVELS, VIP_LEVELS)),
        "UnlockObjConfigWithProgressBar.json": render_list(lists["bar"], True),
        "UnlockObjConfigWithModelsTake.json": render_list(lists["salesman"], True),
        "UnlockObjConfigWith1Of3.json": render_list(lists["lottery"], False),
    }


def main(argv):
    files = shipped_files()
    if len(argv) == 2 and argv[1] == "--check":
        stale = []
        for name, text in files.items():
            with open(os.path.join(CONFIG, name), encoding="utf-8") as f:
                if f.read() != text:
                    stale.append(name)
        if stale:
            print("make_road: %s differ from tools/make_road.py; run it and commit the result" % ", ".join(stale))
            return 1
        return 0
    if len(argv) != 1:
        print(__doc__)
        return 2
    for name, text in files.items():
        with open(os.path.join(CONFIG, name), "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
