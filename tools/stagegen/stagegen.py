#!/usr/bin/env python3
"""Makes the stage templates and the economy rows from the stage descriptions in content/stages.

    tools/stagegen/stagegen.py           writes every generated file
    tools/stagegen/stagegen.py --check   fails when a generated file differs from what the descriptions make
    tools/stagegen/stagegen.py --pace    prints the estimated pace of every stage

docs/stages.md describes the description format.
"""

import argparse
import math
import random
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
LANGS = ["en", "ko", "ja", "es", "cn", "tw"]
TYPES = {"Diner": 1, "Restaurant": 2, "DriveThru": 3, "DriveDiner": 4, "DriveRestaurant": 5}
HEADER = "<!-- Made by tools/stagegen from content/stages/{0}; edit that and run the tool again. -->\n"

# What a stage upgrade line says, and its ability code.
UPGRADES = {
    "price": 101, "prices": 102, "speed": 201, "guest": 301, "desk": 302, "car": 303, "group": 304,
    "cashier": 401, "chef": 402, "walk-cashier": 501, "walk-chef": 502, "walk-all": 503,
}


class DescriptionError(Exception):
    pass


def Fail(where, text):
    raise DescriptionError(f"{where}: {text}")


# ---------------------------------------------------------------------------------------------------------------
# Reading


@dataclass
class Dish:
    idx: int
    name: str
    body: str
    texts: list


@dataclass
class MachineDesc:
    dish: str
    paint: str
    time: int
    value: int
    install: int
    cost: int
    value_rate: int
    cost_rate: int
    work_type: int


@dataclass
class UpgradeDesc:
    kind: str
    target: int
    value: int
    cost: int  # -1 for an ad


@dataclass
class StageDesc:
    number: int
    where: str
    type: str = ""
    texts: list = field(default_factory=list)
    levels: int = 10
    slots: int = 2
    customers: list = field(default_factory=lambda: [1, 0, 0])
    minutes: float = 5
    kings: int = 0  # the region's, unless the description gives one
    story: str = ""
    bonus_gem: int = 0
    plan: list = field(default_factory=list)
    machines: list = field(default_factory=list)
    upgrades: list = field(default_factory=list)
    props: list = field(default_factory=list)
    specific_customers: int = 5
    sewing: int = 0
    # The daily adventure's dungeons only: their own scenery, the levels that open a slot, and what grows.
    theme: str = ""
    slot_open: list = field(default_factory=list)
    grows: list = field(default_factory=list)


@dataclass
class RegionDesc:
    number: int
    theme: str
    file: str
    texts: list = field(default_factory=list)
    stages: list = field(default_factory=list)


def SplitTexts(where, text):
    parts = [p.strip() for p in text.split("|")]
    if len(parts) != len(LANGS) or not all(parts):
        Fail(where, f"needs {len(LANGS)} texts separated by |, in the order {' '.join(LANGS)}")
    return parts


def ReadDishes(path):
    dishes = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip() if not line.lstrip().startswith("#") else ""
        if not line:
            continue
        head, _, texts = line.partition("|")
        words = head.split()
        if len(words) != 2:
            Fail(f"{path.name}:{number}", "a dish is NAME BODY | texts")
        dishes[words[0]] = Dish(len(dishes) + 1, words[0], words[1], SplitTexts(f"{path.name}:{number}", texts))
    return dishes


def ReadTexts(path):
    texts = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        key, _, rest = line.partition("|")
        texts[key.strip()] = SplitTexts(f"{path.name}:{number}", rest)
    return texts


def Options(where, words, known):
    values = {}
    for word in words:
        key, eq, value = word.partition("=")
        if not eq or key not in known:
            Fail(where, f"unknown option {word}; options are {' '.join(known)}")
        values[key] = value
    return values


def ReadRegion(path):
    region = None
    stage = None
    in_plan = False
    lines = path.read_text(encoding="utf-8").splitlines()
    for number, raw in enumerate(lines, 1):
        where = f"{path.name}:{number}"
        if in_plan:
            if raw.strip() and raw.startswith("    "):
                stage.plan.append(raw[4:].rstrip())
                continue
            in_plan = False
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        words = rest.split()
        if word == "region":
            region = RegionDesc(int(words[0]), words[1], path.name)
        elif region is None:
            Fail(where, "the file starts with its region line")
        elif word == "stage":
            stage = StageDesc(int(words[0]), where, type=words[1])
            if stage.type not in TYPES:
                Fail(where, f"the type is one of {' '.join(TYPES)}")
            region.stages.append(stage)
        elif word == "name":
            (stage or region).texts = SplitTexts(where, rest)
        elif stage is None:
            Fail(where, f"{word} belongs to a stage")
        elif word == "levels":
            stage.levels = int(words[0])
        elif word == "slots":
            stage.slots = int(words[0])
        elif word == "customers":
            stage.customers = [int(w) for w in words]
        elif word == "minutes":
            stage.minutes = float(words[0])
        elif word == "kings":
            stage.kings = int(words[0])
        elif word == "story":
            stage.story = words[0]
        elif word == "bonus-gem":
            stage.bonus_gem = int(words[0])
        elif word == "looks":
            stage.specific_customers = int(words[0])
        elif word == "sewing":
            stage.sewing = int(words[0])
        elif word == "plan":
            in_plan = True
        elif word == "machine":
            o = Options(where, words[2:], ["time", "value", "install", "cost", "grow", "rise", "work"])
            stage.machines.append(MachineDesc(
                words[0], words[1], int(o.get("time", 3)), int(o["value"]), int(o["install"]), int(o["cost"]),
                int(o.get("grow", 1100)), int(o.get("rise", 1150)), int(o.get("work", 1))))
        elif word == "up":
            kind = words[0]
            if kind not in UPGRADES:
                Fail(where, f"an upgrade is one of {' '.join(UPGRADES)}")
            cost = -1 if words[-1] == "ad" else int(words[-1])
            args = words[1:-1]
            target, value = 0, 1
            if kind in ("price", "speed"):
                target, value = int(args[0]), int(args[1].lstrip("x").rstrip("%"))
            elif kind == "prices" or kind.startswith("walk"):
                value = int(args[0].lstrip("x").rstrip("%"))
            elif kind == "desk":
                target = sum(1 for u in stage.upgrades if u.kind == "desk") + 1
            elif args:
                value = int(args[0].lstrip("+"))
            stage.upgrades.append(UpgradeDesc(kind, target, value, cost))
        elif word == "prop":
            stage.props.append((words[0], float(words[1]), float(words[2]), words[3:]))
        elif word == "theme":
            stage.theme = words[0]
        elif word == "slotopen":
            stage.slot_open = [int(w) for w in words]
        elif word == "grow":
            stage.grows.append((words[0], float(words[1]), float(words[2])))
        else:
            Fail(where, f"unknown line {word}")
    return region


# ---------------------------------------------------------------------------------------------------------------
# The floor plan

# Cells that walkers may use; every other character blocks its cell.
OPEN = set(".:,~SKEXAZ$MR@abh")
KITCHEN = set(",SK0123456789")
COUNTER = set("=CcPDdGgT")
SPOTS = {"E": "EnterTrans", "X": "ExitTrans", "A": "CarEnterTrans", "Z": "CarExitTrans", "$": "SellerTrans",
         "M": "MannequinTrans", "R": "EventStaffTrans"}
CLEAR = {"@": "MainCat", "a": "StaffCatA", "b": "StaffCatB", "h": "StaffCatC"}


class Plan:
    def __init__(self, stage):
        rows = stage.plan
        self.where = stage.where
        if not rows:
            Fail(stage.where, "the stage has no plan")
        self.w = max(len(r) for r in rows)
        self.h = len(rows)
        if self.w % 2 == 0 or self.h % 2 == 0:
            Fail(stage.where, f"the plan is {self.w} x {self.h}; both must be odd to put cells on whole points")
        self.rows = [r.ljust(self.w, "#") for r in rows]

    def xy(self, col, row):
        return col - (self.w - 1) // 2, (self.h - 1) // 2 - row

    def cells(self, chars):
        for row, line in enumerate(self.rows):
            for col, ch in enumerate(line):
                if ch in chars:
                    yield (*self.xy(col, row), ch)

    def at(self, x, y):
        col, row = x + (self.w - 1) // 2, (self.h - 1) // 2 - y
        if 0 <= col < self.w and 0 <= row < self.h:
            return self.rows[row][col]
        return None

    def one(self, ch):
        found = [(x, y) for x, y, _ in self.cells(ch)]
        return found[0] if len(found) == 1 else None

    def obstacle_map(self):
        return ["".join("." if ch in OPEN else "#" for ch in line) for line in self.rows]


def Num(v):
    return f"{v:g}"


def P(x, y):
    return f"{Num(x)} {Num(y)}"


# ---------------------------------------------------------------------------------------------------------------
# Scenery

# Per theme: (sprite, width, height, motion, glow, weight). Flat ones lie on the floor layer.
SCENERY = {
    "Park": [("Tree", 1.7, 1.8, "Sway", "", 6), ("CherryTree", 1.7, 1.8, "Sway", "", 4), ("Bush", 1.1, 0.7, "", "", 5),
             ("RoseBush", 1.1, 0.7, "", "", 3), ("Flowers", 0.8, 0.5, "", "", 5), ("House", 2.4, 2.6, "", "", 1),
             ("HouseBlue", 2.4, 2.6, "", "", 1), ("HouseMint", 2.4, 2.6, "", "", 1), ("Bench", 1.4, 0.8, "", "", 2),
             ("StreetLamp", 0.6, 2, "", "", 1), ("Balloons", 1.2, 1.8, "Sway", "", 1), ("PostBox", 0.6, 1, "", "", 1),
             ("Fountain", 1.8, 1.5, "", "", 1)],
    "Beach": [("Palm", 1.9, 2.3, "Sway", "", 6), ("Parasol", 1.7, 1.6, "", "", 3), ("ParasolBlue", 1.7, 1.6, "", "", 3),
              ("Hut", 1.7, 1.7, "", "", 1), ("HutCoral", 1.7, 1.7, "", "", 1), ("Surfboards", 1.1, 1.4, "", "", 2),
              ("Sandcastle", 1.1, 1.1, "", "", 2), ("LifeRing", 0.8, 1, "", "", 1), ("Gull", 0.8, 1, "", "", 2),
              ("BeachBall", 0.6, 0.5, "", "", 2), ("Lighthouse", 1.4, 2.7, "", "", 1)],
    "Snow": [("Pine", 1.4, 1.8, "", "", 8), ("Cabin", 2.5, 2.3, "", "1.2", 1), ("CabinGreen", 2.5, 2.3, "", "1.2", 1),
             ("LanternPost", 0.6, 1.7, "", "1.25", 2), ("StoneLantern", 0.8, 1.1, "", "0.6", 2),
             ("SnowCat", 0.9, 1.2, "", "", 1), ("Sled", 1.2, 0.8, "", "", 1), ("Logs", 1, 0.7, "", "", 2),
             ("SnowBush", 1, 0.7, "", "", 4)],
    # The seasonal themes, from the regions' props recoloured for the season.
    "Harvest": [("MapleTree", 1.7, 1.8, "Sway", "", 6), ("Pumpkins", 0.8, 0.5, "", "", 5),
                ("Barn", 2.4, 2.6, "", "", 1), ("AutumnBush", 1.1, 0.7, "", "", 5), ("Bench", 1.4, 0.8, "", "", 1)],
    "Lantern": [("NightPine", 1.4, 1.8, "", "", 6), ("LanternPost", 0.6, 1.7, "", "1.25", 3),
                ("StoneLantern", 0.8, 1.1, "", "0.6", 3), ("Stall", 2.4, 2.6, "", "", 1),
                ("Balloons", 1.2, 1.8, "Sway", "", 1)],
    "Blossom": [("CherryTree", 1.7, 1.8, "Sway", "", 8), ("RoseBush", 1.1, 0.7, "", "", 4),
                ("Flowers", 0.8, 0.5, "", "", 6), ("TeaHouse", 2.4, 2.6, "", "", 1), ("Bench", 1.4, 0.8, "", "", 2),
                ("StreetLamp", 0.6, 2, "", "", 1)],
}
FLAT = {"Pond": (2.4, 1.4), "Picnic": (1.6, 1), "Towel": (1.5, 0.7), "Shells": (0.9, 0.6), "HotSpring": (2.3, 1.6)}
SIZES = {s[0]: (s[1], s[2], s[3], s[4]) for t in SCENERY.values() for s in t}
SIZES.update({"Boat": (1.6, 1.5, "Float", ""), "Buoy": (0.7, 0.7, "Float", ""), "Peak": (3.7, 2.2, "", "")})


class Scenery:
    def __init__(self, theme, bounds):
        self.theme = theme
        self.lines = []
        self.taken = []
        self.placed = []
        self.bounds = bounds

    def free(self, box):
        x0, y0, x1, y1 = box
        return all(x1 <= a or x0 >= c or y1 <= b or y0 >= d for a, b, c, d in self.taken)

    def take(self, box):
        self.taken.append(box)

    def sprite(self, name, x, y, extra=""):
        self.lines.append(f'  <SpriteRenderer sprite="Atlas_Restaurant/{name}" pos="{P(x, y)}"{extra}/>')

    def tile(self, name, x0, y0, x1, y1, order, layer="Ground"):
        """A tiled rectangle; on the ground layer, `order` stacks grass, sea, shore, paths and lines."""
        w, h = x1 - x0, y1 - y0
        self.lines.append(f'  <SpriteRenderer sprite="Atlas_Restaurant/{name}" pos="{P(x0 + w / 2, y0 + h / 2)}" '
                          f'size="{P(w, h)}" tiled="true" layer="{layer}" order="{order}"/>')

    def prop(self, name, x, y, flip=False):
        if name in FLAT:
            self.lines.append(f'  <SpriteRenderer sprite="Atlas_Restaurant/{name}" pos="{P(x, y)}" layer="Floor"/>')
            return
        _, _, motion, glow = SIZES[name]
        args = f' motion="{motion}"' if motion else ""
        args += f' glow="{glow}"' if glow else ""
        args += ' scale="-1 1"' if flip else ""
        self.lines.append(f'  <include src="Looks/Prop" sprite="{name}" pos="{P(x, y)}"{args}/>')

    def box(self, name, x, y):
        if name in FLAT:
            w, h = FLAT[name]
            return (x - w / 2, y - h / 2, x + w / 2, y + h / 2)
        w, h = SIZES[name][:2]
        return (x - w / 2, y - 0.3, x + w / 2, y + h)

    def scatter(self, rng, area, density):
        x0, y0, x1, y1 = area
        choices = SCENERY[self.theme]
        weights = [c[5] for c in choices]
        spots = [(x + 0.5 * (int(y * 2) % 2), y) for y in frange(y1 - 1, y0, -1.0) for x in frange(x0 + 0.5, x1, 1.0)]
        rng.shuffle(spots)
        wanted = int((x1 - x0) * (y1 - y0) * density)
        placed = 0
        for x, y in spots:
            if placed >= wanted:
                break
            name, *_, weight = rng.choices(choices, weights)[0]
            box = self.box(name, x, y)
            if box[0] < x0 - 0.6 or box[2] > x1 + 0.6 or not self.free(box):
                continue
            apart = 4 if weight <= 2 else 2  # landmarks stay rare, trees may stand in groves
            if any(n == name and abs(px - x) < apart and abs(py - y) < apart for n, px, py in self.placed):
                continue
            self.placed.append((name, x, y))
            self.take((box[0] - 0.15, box[1] - 0.15, box[2] + 0.15, box[3] + 0.15))
            self.prop(name, x, y, rng.random() < 0.4)
            placed += 1


def frange(a, b, step):
    out = []
    while (step > 0 and a < b) or (step < 0 and a > b):
        out.append(a)
        a += step
    return out


# ---------------------------------------------------------------------------------------------------------------
# The stage template


def Runs(cells):
    """Splits (x, y) cells into horizontal runs: (y, first x, last x)."""
    rows = {}
    for x, y in cells:
        rows.setdefault(y, []).append(x)
    for y in sorted(rows, reverse=True):
        xs = sorted(rows[y])
        start = prev = xs[0]
        for x in xs[1:]:
            if x != prev + 1:
                yield y, start, prev
                start = x
            prev = x
        yield y, start, prev


class StageMaker:
    def __init__(self, region, stage, dishes):
        self.region = region
        self.stage = stage
        self.theme = stage.theme or region.theme
        self.dishes = dishes
        self.plan = Plan(stage)
        self.kind = TYPES[stage.type]

    def fail(self, text):
        Fail(self.stage.where, text)

    def king(self):
        """Where the region's king sits (the middle of his dais), just above the plan, or None: the main stages from
        the fourth on have one, the first three, the events and the dungeons none."""
        main = self.region.number < FIRST_EVENT_THEME and self.stage.number < FIRST_EVENT_THEME
        if not main or self.stage.number < FIRST_KING_STAGE:
            return None
        return 0, (self.plan.h - 1) / 2 + 0.5 + KING_ABOVE_PLAN

    def camera(self):
        p = self.plan
        top, bottom = (p.h - 1) / 2 + 0.5, -(p.h - 1) / 2 - 0.5
        half = 5.5
        height = max(20, top - bottom + 2)
        middle = (top + bottom) / 2
        if self.region.number >= FIRST_EVENT_THEME:
            # The event stage's mission panel takes the foot of the screen: the camera may look further down.
            return -half, EVENT_CAMERA_BOTTOM, half, middle + height / 2
        king = self.king()
        # The ground reaches over the king's crown; the game stops the camera's top there.
        ceiling = max(middle + height / 2, king[1] + KING_HEIGHT + 0.5) if king else middle + height / 2
        return -half, middle - height / 2, half, ceiling

    def machines(self):
        found = {}
        for x, y, ch in self.plan.cells("123456789"):
            found.setdefault(int(ch), []).append((x, y))
        numbers = sorted(found)
        if numbers != list(range(1, len(self.stage.machines) + 1)):
            self.fail(f"the plan has machines {numbers} but the stage lists {len(self.stage.machines)}")
        for n in numbers:
            if len(found[n]) != self.stage.slots:
                self.fail(f"machine {n} has {len(found[n])} slots in the plan, not {self.stage.slots}")
        return [found[n] for n in numbers]

    def template(self):
        s, p = self.stage, self.plan
        cam = self.camera()
        out = [HEADER.format(self.region.file).rstrip("\n")]
        out.append(f'<InGameRestaurantStage cameraMinXPadding="{Num(cam[0])}" cameraMaxXPadding="{Num(cam[2])}" '
                   f'cameraMinYPadding="{Num(cam[1])}" cameraMaxYPadding="{Num(cam[3])}">')
        grid = "\n".join("    " + r for r in p.obstacle_map())
        out.append(f'  <InGameAstar id="Astar" pos="0 0" ObstacleMap="\n{grid}"/>')
        for ch, name in SPOTS.items():
            spot = p.one(ch)
            if spot:
                out.append(f'  <Object id="{name}" pos="{P(*spot)}"/>')
        for group, ch in (("SpawnGroup", "S"), ("CashierSpawnGroup", "K")):
            cells = list(p.cells(ch))
            if cells:
                kids = "".join(f'<Object pos="{P(x, y)}"/>' for x, y, _ in cells)
                out.append(f'  <Object id="{group}">{kids}</Object>')
        clear = [(CLEAR[ch], x, y) for x, y, ch in p.cells("".join(CLEAR))]
        if clear:
            kids = "".join(f'<Object name="{n}" pos="{P(x, y)}"/>' for n, x, y in sorted(clear))
            out.append(f'  <Object id="ClearTrans">{kids}</Object>')
        t = self.theme
        for x, y, ch in p.cells("Cc"):
            sub = ' id="SubDeskList"' if ch == "c" else ""
            out.append(f'  <CounterDesk pos="{P(x, y)}" theme="{t}"{sub}/>')
        for x, y, ch in p.cells("Tt"):
            sub = ' id="SubDeskList"' if ch == "t" else ""
            out.append(f'  <TableDesk pos="{P(x, y)}" theme="{t}"{sub}/>')
        for x, y, _ in p.cells("G"):
            out.append(f'  <GroupStop pos="{P(x, y)}" theme="{t}"/>')
        for x, y, _ in p.cells("P"):
            out.append(f'  <PassCounter pos="{P(x, y)}" theme="{t}"/>')
        for n, cells in enumerate(self.machines(), 1):
            m = s.machines[n - 1]
            body = self.dishes[m.dish].body
            x0, y0 = cells[0]
            slots = "".join(f' slot{i}="{P(x - x0, y - y0)}"' for i, (x, y) in enumerate(cells[1:], 2))
            out.append(f'  <Machine pos="{P(x0, y0)}" body="{body}" paint="{m.paint}" dish="Food_{m.dish}"{slots}/>')
        front = p.one("D")
        if front:
            pick = p.one("d")
            up = p.at(front[0], front[1] + 1) == "~"
            car, staff = ("0 1", "0 -1") if up else ("0 -1", "0 1")
            out.append(f'  <DriveFront pos="{P(*front)}" theme="{t}" pickup="{P(pick[0] - front[0], 0)}" '
                       f'car="{car}" staff="{staff}"/>')
        king = self.king()
        if king:
            out.append(f'  <include src="Stage/CatKing" pos="{P(*king)}"/>')
        out.append("  <!-- scenery -->")
        out.extend(self.scenery(cam))
        if s.grows:
            # The dungeon's decorations come one by one as its mission advances.
            out.append('  <Object class="DailyAdventure_StageObjActive">')
            for name, x, y in s.grows:
                out.append(f'    <Object id="objects" pos="{P(x, y)}">')
                out.append(f'      <include src="Looks/Prop" sprite="{name}"/>')
                out.append('    </Object>')
            out.append('  </Object>')
        out.append("</InGameRestaurantStage>")
        return "\n".join(out) + "\n"

    def scenery(self, cam):
        p, t = self.plan, self.theme
        sc = Scenery(t, cam)
        x0, y0, x1, y1 = cam[0] - 1, cam[1] - 1, cam[2] + 1, cam[3] + 1
        sc.tile(f"Ground_{t}", x0, y0, x1, y1, 0)
        king = self.king()
        if king:
            # The king, his dais and the lane before it where the little cats run.
            sc.take((king[0] - 2.6, king[1] - 1.1, king[0] + 2.6, king[1] + KING_HEIGHT))
        if t == "Beach":
            sea = (p.h - 1) / 2 + 3.5
            sc.tile("Sea", x0, sea, x1, y1, 1)
            sc.tile("Shore", x0, sea - 0.6, x1, sea + 0.4, 2)
            sc.take((x0 - 5, sea - 0.6, x1 + 5, y1 + 5))
            rng = random.Random(self.stage.number * 7)
            for i in range(3):
                x = rng.uniform(x0 + 1.5, x1 - 1.5)
                y = rng.uniform(sea + 1.2, y1 - 2)
                if king and abs(x - king[0]) < 3.2 and y < king[1] + KING_HEIGHT:
                    x = king[0] + (3.4 if x >= king[0] else -3.4)  # sailing clear of the king
                sc.prop("Boat" if i == 0 else "Buoy", round(x, 1), round(y, 1))
        if t == "Snow":
            sc.lines.append(f'  <include src="Looks/Prop" sprite="Peak" pos="{P(x0 + 3, y1 - 3.6)}" scale="1.5"/>')
            sc.lines.append(f'  <include src="Looks/Prop" sprite="Peak" pos="{P(x1 - 2.5, y1 - 3.2)}" scale="1.2"/>')
            sc.take((x0 - 5, y1 - 3.8, x1 + 5, y1 + 5))
        # Streets, roads and the kitchen floor, in runs that reach past the grid where they meet its edge.
        half_w = (p.w - 1) / 2
        # A hire spot beside the kitchen floor stands on it; anywhere else it is on the street.
        indoors = {(x, y) for x, y, _ in p.cells("R") if {p.at(x - 1, y), p.at(x + 1, y)} & KITCHEN}
        for chars, sprite in ((".$MR@abhEX", f"Paving_{t}"), ("~AZ", f"Road_{t}"), (KITCHEN | COUNTER, f"Floor_{t}")):
            cells = [(x, y) for x, y, ch in p.cells(chars) if not (ch == "R" and (x, y) in indoors)]
            if sprite == f"Floor_{t}":
                cells += sorted(indoors)
            for y, a, b in Runs(cells):
                left = x0 if a == -half_w and sprite != f"Floor_{t}" else a - 0.5
                right = x1 if b == half_w and sprite != f"Floor_{t}" else b + 0.5
                sc.tile(sprite, left, y - 0.5, right, y + 0.5, 3)
        for y, a, b in Runs([(x, y) for x, y, _ in p.cells("~AZ")]):
            if a == -half_w or b == half_w:
                sc.tile("RoadLine_" + t, x0, y - 0.0625, x1, y + 0.0625, 4)
        groups = list(p.cells("G"))
        for gx, gy, _ in groups:
            ty = gy + 4
            sc.tile(f"Road_{t}", x0, ty - 0.5, x1, ty + 0.5, 3)
            sc.tile("RoadLine_" + t, x0, ty - 0.0625, x1, ty + 0.0625, 4)
            sc.take((x0 - 5, ty - 0.6, x1 + 5, ty + 2.2))  # the tram and its riders
        # The open cells and the furniture keep their room.
        for x, y, ch in p.cells(OPEN | COUNTER | set("o0123456789Fw")):
            sc.take((x - 0.5, y - 0.5, x + 0.5, y + 0.5))
        self.counters(sc)
        self.walls(sc)
        for x, y, _ in p.cells("F"):
            sc.sprite(f"Fence_{t}", x, y - 0.2)
        sign = p.one("!")
        if sign:
            self.plan_sign(sc, sign)
            sc.take((sign[0] - 1.1, sign[1] - 0.5, sign[0] + 1.1, sign[1] + 2.2))
        if FIRST_EVENT_THEME <= self.region.number < ADVENTURE_REGION:
            # The fair's garland over the street, in the colours and ornaments of the theme being played.
            street = p.one("E")[1] + 1.5
            sc.lines.append(f'  <include src="Looks/EventDressing" pos="{P(0, street)}"/>')
            sc.take((-7.5, street - 1.3, 7.5, street + 1.2))
        for name, x, y, opts in self.stage.props:
            sc.prop(name, x, y, "flip" in opts)
            sc.take(sc.box(name, x, y))
        for name, x, y in self.stage.grows:
            sc.take(sc.box(name, x, y))
        sc.scatter(random.Random(self.stage.number), (x0 + 0.5, y0 + 0.5, x1 - 0.5, y1 - 0.5), 0.12)
        return sc.lines

    def plan_sign(self, sc, spot):
        dish = self.stage.machines[0].dish
        sc.lines.append(f'  <include src="Stage/Sign" theme="{self.theme}" dish="Food_{dish}" pos="{P(*spot)}"/>')

    def counters(self, sc):
        t, p = self.theme, self.plan
        for y, a, b in Runs([(x, y) for x, y, _ in p.cells(COUNTER)]):
            for x in range(a, b + 1):
                ch = p.at(x, y)
                if ch in "PDd":
                    continue
                if a == b:
                    sc.sprite(f"Counter_{t}", x, y)
                elif x == a:
                    sc.sprite(f"CounterEnd_{t}", x, y)
                elif x == b:
                    sc.sprite(f"CounterEnd_{t}", x, y, ' flip-x="true"')
                else:
                    sc.sprite(f"Counter_{t}", x, y)

    def walls(self, sc):
        """Walls on the kitchen's sides and bottom, half a cell outside its last cells; `w` cells are wall too."""
        t, p = self.theme, self.plan
        cells = [(x, y) for x, y, _ in p.cells(KITCHEN)]
        if not cells:
            return
        left = min(x for x, _ in cells) - 0.5
        right = max(x for x, _ in cells) + 0.5
        bottom = min(y for _, y in cells) - 0.5
        top = max(y for _, y in cells) + 1
        for x in range(int(left + 0.5), int(right + 0.5)):
            below = p.at(x, int(bottom - 0.5))
            if below not in ("D", "d"):
                sc.sprite(f"Wall_{t}", x, bottom)
        for y in range(int(bottom + 0.5), int(top) + 1):
            for x in (left, right):
                sc.sprite(f"WallSide_{t}", x, y, ' layer="Floor"')
        for x in (left, right):
            sc.sprite(f"WallPost_{t}", x, bottom - 0.01)


# ---------------------------------------------------------------------------------------------------------------
# The economy: the machine table of each machine, and a plain player who buys the cheapest thing he can


def StepLevels(define, top):
    steps = []
    for key, value in define:
        if "machine_value_doubleup" in key:
            if value > top:
                break
            steps.append(value)
    return sorted(steps)


def Grow(x, rate):
    y = x * rate // 1000
    return y if y > x else x + 1


def MachineTable(value, cost, value_rate, cost_rate, steps, top):
    """Level -> (value, price of the next level), as the game expands it."""
    table = {1: (value, cost)}
    prev, nxt = (value, cost), 2
    for s in steps:
        for level in range(nxt, s):
            prev = (Grow(prev[0], value_rate), Grow(prev[1], cost_rate))
            table[level] = prev
        prev = (prev[0] * 2, prev[1])
        nxt = s
    table[nxt] = (prev[0] * value_rate // 1000, prev[1] * cost_rate // 1000)
    return table


def SlotsAt(level, slot_steps, most):
    return min(most, 1 + sum(1 for s in slot_steps if s <= level))


@dataclass
class Pace:
    minutes: float
    longest_wait: float
    purchases: int


def Simulate(stage, scale, define, slot_steps, seats):
    """Plays the stage as a player who buys the cheapest thing on offer and watches no ads. Returns the Pace."""
    steps = StepLevels(define, stage.levels)
    kind = TYPES[stage.type]
    ms = stage.machines
    tables = [MachineTable(m.value, Scaled(m.cost, scale), m.value_rate, m.cost_rate, steps, stage.levels) for m in ms]
    level = [0] * len(ms)  # 0: not installed
    buff = [1] * len(ms)
    time = [float(m.time) for m in ms]
    guests, cars, groups = stage.customers
    cashiers, chefs = 1, (0 if kind == 1 else 1)
    walk = {"cashier": 1.0, "chef": 1.0}
    seats_open = seats[0]
    desks_open = 0
    bought = set()
    money = 0
    clock, last = 0.0, 0.0
    longest = 0.0
    purchases = 0
    level[0] = 1  # the first machine is given by the guide on stage 1 and bought at once elsewhere
    money -= 0 if stage.number == 1 else 0

    def rate():
        live = [i for i in range(len(ms)) if level[i] > 0]
        if not live:
            return 0.0
        value = sum(tables[i][level[i]][0] * buff[i] for i in live) / len(live)
        cook = sum(time[i] for i in live) / len(live)
        slots = sum(SlotsAt(level[i], slot_steps, stage.slots) / time[i] for i in live)
        # Seconds of a cashier's round and of a visit besides the cooking, as measured on the first stages: a
        # cashier who serves both the counter and the windows crosses the whole kitchen.
        if kind == 1:
            staff = cashiers * walk["cashier"] / (3.5 + cook)
        else:
            round_trip = 8.5 if kind in (4, 5) else 3.5
            staff = min(chefs * walk["chef"] / (cook + 2.0), cashiers * walk["cashier"] / round_trip)
        visitors = min(guests, seats_open) / (5.0 + cook) + cars / (8.0 + cook) + groups * 4 / (18.0 + cook)
        served = min(staff, slots, visitors)
        # Tips add 15%. Where chefs cook, cats wait on each other at the pass counters: a plain player there earned
        # about 78% of this estimate.
        return served * value * 1.15 * (1.0 if kind == 1 else 0.78)

    def offers():
        for i, m in enumerate(ms):
            if level[i] == 0:
                if i == 0 or level[i - 1] > 0:
                    yield Scaled(m.install, scale), ("install", i)
            elif level[i] < stage.levels:
                yield tables[i][level[i]][1], ("level", i)
        for order, u in enumerate(stage.upgrades, 1):
            if order not in bought and u.cost != -1:
                yield Scaled(u.cost, scale), ("upgrade", order)

    while any(lv < stage.levels for lv in level):
        best = min(offers(), default=None)
        if best and best[0] <= money:
            price, (what, i) = best
            money -= price
            purchases += 1
            longest = max(longest, clock - last)
            last = clock
            if what == "install":
                level[i] = 1
            elif what == "level":
                level[i] += 1
            else:
                bought.add(i)
                u = stage.upgrades[i - 1]
                if u.kind == "price":
                    buff[u.target - 1] *= u.value
                elif u.kind == "prices":
                    buff = [b * u.value for b in buff]
                elif u.kind == "speed":
                    time[u.target - 1] *= u.value / 100
                elif u.kind == "guest":
                    guests += u.value
                elif u.kind == "desk":
                    seats_open += seats[1][desks_open]
                    guests += seats[1][desks_open]
                    desks_open += 1
                elif u.kind == "car":
                    cars += u.value
                elif u.kind == "group":
                    groups += 1
                elif u.kind == "cashier":
                    cashiers += u.value
                elif u.kind == "chef":
                    chefs += u.value
                elif u.kind == "walk-cashier":
                    walk["cashier"] *= u.value / 100
                elif u.kind == "walk-chef":
                    walk["chef"] *= u.value / 100
                elif u.kind == "walk-all":
                    walk["cashier"] *= u.value / 100
                    walk["chef"] *= u.value / 100
            continue
        income = rate()
        if income <= 0:
            return Pace(math.inf, math.inf, purchases)
        wait = max(1.0, (best[0] - money) / income) if best else 1.0
        wait = min(wait, 30.0)
        money += income * wait
        clock += wait
        if clock > 6 * 3600:
            return Pace(math.inf, math.inf, purchases)
    longest = max(longest, clock - last)
    return Pace(clock / 60, longest, purchases)


def Scaled(cost, scale):
    """A price times the stage's scale, rounded to two significant figures."""
    v = max(1, round(cost * scale))
    digits = len(str(v))
    if digits > 2:
        unit = 10 ** (digits - 2)
        v = (v + unit // 2) // unit * unit
    return v


def SolveScale(stage, define, slot_steps, seats):
    """The cost scale at which the plain player takes the stage's minutes."""
    lo, hi = 1e-6, 1e12
    for _ in range(80):
        mid = math.sqrt(lo * hi)
        pace = Simulate(stage, mid, define, slot_steps, seats)
        if pace.minutes > stage.minutes:
            hi = mid
        else:
            lo = mid
        if hi / lo < 1.002:
            break
    return lo


# ---------------------------------------------------------------------------------------------------------------
# Writing


def Csv(rows):
    return "\n".join(",".join(str(c) for c in r) for r in rows) + "\n"


def ReadDefine():
    rows = []
    for f in sorted((CONTENT / "tables/Define").glob("*.csv")):
        for line in f.read_text(encoding="utf-8").splitlines()[1:]:
            if "," in line:
                key, value = line.split(",", 1)
                rows.append((key, int(value)))
    return rows


def Seats(plan):
    regular = sum(1 for _ in plan.cells("C")) + 2 * sum(1 for _ in plan.cells("T"))
    subs = [1 if ch == "c" else 2 for _, _, ch in plan.cells("ct")]
    return regular, subs


# Regions from here on are event themes.
FIRST_EVENT_THEME = 9000
FIRST_KING_STAGE = 4
KING_ABOVE_PLAN = 1.2  # from the plan's top edge to the middle of the king's dais
KING_HEIGHT = 6.4  # from there to the top of his poles
EVENT_CAMERA_BOTTOM = -15
# The event stages' layouts and atlases are numbered from here, apart from the main stages'.
FIRST_EVENT_LAYOUT = 500
# An event theme's stages lie between its number and the next theme's.
EVENT_THEME_STEP = 1000


# Clearing a stage from this one on gives a key for the costume boxes: silver, and gold at a region's end.
FIRST_KEY_STAGE = 10
SILVER_KEY, GOLD_KEY = 1, 2


def SuitcaseKey(stage, ends_region):
    if stage < FIRST_KEY_STAGE:
        return -1, 0
    return (GOLD_KEY if ends_region else SILVER_KEY), 1


def Build(pace_report=None):
    stages_dir = CONTENT / "stages"
    dishes = ReadDishes(stages_dir / "dishes.txt")
    texts = ReadTexts(stages_dir / "upgrades.txt")
    names = ReadTexts(stages_dir / "names.txt")
    regions = [ReadRegion(f) for f in sorted(stages_dir.glob("*.txt"))
               if f.name not in ("dishes.txt", "upgrades.txt", "names.txt", ADVENTURE_FILE)]
    regions.sort(key=lambda r: r.number)
    themes = sorted((ReadRegion(f) for f in sorted((stages_dir / "events").glob("*.txt"))), key=lambda r: r.number)
    for theme in themes:
        theme.file = "events/" + theme.file
    define = ReadDefine()
    slot_steps = [v for k, v in define if "machine_slot_add" in k and "event" not in k]

    files = {}
    stage_set = [["stage", "region", "stage_name", "stage_icon", "type", "kings", "story_file", "crew1_prefab",
                  "crew2_prefab", "machine_max_lv", "machine_slot_max", "bonus_gem", "clear_reward_suitcasekey_idx",
                  "clear_reward_suitcasekey_count", "specific_customer_count", "customers", "sewing_customer_theme",
                  "prefab_idx", "bg_effect"]]
    machines = [["stage", "machine_num", "machine_type", "menu_idx", "name", "install_cost", "manufacture_time", "value",
                 "value_increment", "upgrade_cost", "cost_increment", "work_type"]]
    upgrades = [["stage", "order", "title", "desc", "ability_type", "ability_target", "ability_value", "cost", "icon"]]
    event_upgrades = [list(upgrades[0])]
    ads = [["stage", "upgrade", "type", "value"]]
    region_rows = [["region", "region_name", "region_icon"]]
    food = [["idx", "name", "icon", "renovate_icon"]]
    text_rows = [["idx"] + LANGS]
    atlas = ['<!-- Made by tools/stagegen from content/stages; run it again after a change. -->',
             '<sprites atlas="Atlas_UI_Ranovate">']

    for d in dishes.values():
        food.append([d.idx, f"str_food_{d.name}", f"Food_{d.name}", f"Food_{d.name}"])
        text_rows.append([f"str_food_{d.name}"] + d.texts)
    for key, values in texts.items():
        text_rows.append([key] + values)
    def add_stage(region, stage, prefab, event):
        maker = StageMaker(region, stage, dishes)
        n = stage.number
        name = f"Stage_{prefab:02d}" + ("_Test" if not event and n in (1, 3) else "")
        files[f"templates/Stage/{name}.xml"] = maker.template()
        seats = Seats(maker.plan)
        scale = SolveScale(stage, define, slot_steps, seats)
        pace = Simulate(stage, scale, define, slot_steps, seats)
        if pace_report is not None:
            pace_report.append((n, stage.type, stage.minutes, pace, scale))
        key = f"str_stage_{n}"
        text_rows.append([key] + stage.texts)
        suitcase_key, key_count = (-1, 0) if event else SuitcaseKey(n, stage is region.stages[-1])
        crew = 1 if event else region.number
        stage_set.append([n, region.number, key, f"Stage_{n:02d}", TYPES[stage.type], stage.kings or crew,
                          stage.story, f"Character_Cashier_{crew}", f"Character_Chef_{crew}", stage.levels,
                          stage.slots, stage.bonus_gem, suitcase_key, key_count, stage.specific_customers,
                          " ".join(str(c) for c in stage.customers), stage.sewing, prefab, ""])
        atlas.append(f'  <sprite name="Stage_{n:02d}" like="Atlas_UI_Food/Food_{stage.machines[0].dish}"/>')
        if event:
            atlas.append(f'  <sprite name="Renovate_Icon_Event_{region.number}" '
                         f'like="Atlas_UI_Food/Food_{stage.machines[0].dish}"/>')
        files[f"sprites/stages/Stage_{prefab:02d}.xml"] = (f'<sprites atlas="Atlas_Stage_{prefab}" '
                                                           'includes="Atlas_Restaurant Atlas_Shared Atlas_UI_Food"/>\n')
        kind = 1 if TYPES[stage.type] == 1 else 2
        for i, m in enumerate(stage.machines, 1):
            if m.dish not in dishes:
                Fail(stage.where, f"no dish {m.dish} in dishes.txt")
            machines.append([n, i, kind, dishes[m.dish].idx, f"str_food_{m.dish}", Scaled(m.install, scale), m.time,
                             m.value, m.value_rate, Scaled(m.cost, scale), m.cost_rate, m.work_type])
        seen = {}
        for order, u in enumerate(stage.upgrades, 1):
            code = UPGRADES[u.kind]
            if event and code == 301:
                Fail(stage.where, "an event stage seats its guests by its desks (desk), not by guest")
            cost = -1 if u.cost == -1 else Scaled(u.cost, scale)
            seen[code] = seen.get(code, 0) + 1
            title = f"str_upgrade_title_{n}_{order}"
            text_rows.append([title] + UpgradeName(names, code, seen[code], stage, dishes, u))
            (event_upgrades if event else upgrades).append([n, order, title, f"str_upgrade_desc_{code}", code,
                                                            u.target, u.value, cost, f"Upgrade_{code}"])
            if code in (401, 402) and u.cost == -1:
                ads.append([n, order, code, u.value])

    expected = 1
    for region in regions:
        region_rows.append([region.number, f"str_region_{region.number}", f"Region_{region.number}"])
        text_rows.append([f"str_region_{region.number}"] + region.texts)
        for stage in region.stages:
            if stage.number != expected:
                Fail(stage.where, f"stage {expected} comes next")
            expected += 1
            add_stage(region, stage, stage.number, False)
    # Each event theme plays on stages numbered from the theme on, with layouts from this number on.
    prefab = FIRST_EVENT_LAYOUT
    for theme in themes:
        text_rows.append([f"str_event_theme_{theme.number}"] + theme.texts)
        for stage in theme.stages:
            if stage.number <= theme.number or stage.number >= theme.number + EVENT_THEME_STEP:
                Fail(stage.where, f"a stage of theme {theme.number} is numbered from {theme.number + 1}")
            add_stage(theme, stage, prefab, True)
            prefab += 1
    atlas.append("</sprites>")
    files["sprites/world/stages.xml"] = "\n".join(atlas) + "\n"
    slot_open = [["stage", "order", "slot_add_lv"]]
    AddAdventure(ReadRegion(stages_dir / ADVENTURE_FILE), dishes, files, stage_set, machines, slot_open, text_rows)
    files["tables/DailyAdventure_SlotOpen.csv"] = Csv(slot_open)
    files["tables/StageSet.csv"] = Csv(stage_set)
    files["tables/StageMachine.csv"] = Csv(machines)
    files["tables/StageUpgrade.csv"] = Csv(upgrades)
    files["tables/EventStageUpgrade.csv"] = Csv(event_upgrades)
    files["tables/AdsWorker.csv"] = Csv(ads)
    files["tables/Region.csv"] = Csv(region_rows)
    files["tables/Food.csv"] = Csv(food)
    files["texts/stages.csv"] = Csv(CsvQuote(r) for r in text_rows)
    return files


ADVENTURE_FILE = "adventure.txt"
# The dungeons are a region of their own, beyond the events' themes, and share one atlas.
ADVENTURE_REGION = 1000001


def AddAdventure(region, dishes, files, stage_set, machines, slot_open, text_rows):
    """The daily adventure's dungeons: small restaurants bought up with the run's own money, never scaled to a pace."""
    icons = files["sprites/world/stages.xml"].splitlines()[:-1]
    for stage in region.stages:
        icons.append(f'  <sprite name="Stage_{stage.number}" like="Atlas_UI_Food/Food_{stage.machines[0].dish}"/>')
    files["sprites/world/stages.xml"] = "\n".join(icons + ["</sprites>"]) + "\n"
    files[f"sprites/stages/Stage_{ADVENTURE_REGION}.xml"] = (
        f'<sprites atlas="Atlas_Stage_{ADVENTURE_REGION}" includes="Atlas_Restaurant Atlas_Shared Atlas_UI_Food"/>\n')
    for stage in region.stages:
        n = stage.number
        if not stage.theme:
            Fail(stage.where, "a dungeon names its theme")
        maker = StageMaker(region, stage, dishes)
        files[f"templates/Stage/Stage_{n}.xml"] = maker.template()
        key = f"str_stage_{n}"
        text_rows.append([key] + stage.texts)
        stage_set.append([n, ADVENTURE_REGION, key, f"Stage_{n}", TYPES[stage.type], 1, "", "Character_Cashier_1",
                          "Character_Chef_1", stage.levels, stage.slots, 0, -1, 0, stage.specific_customers,
                          " ".join(str(c) for c in stage.customers), 0, n, ""])
        kind = 1 if TYPES[stage.type] == 1 else 2
        for i, m in enumerate(stage.machines, 1):
            if m.dish not in dishes:
                Fail(stage.where, f"no dish {m.dish} in dishes.txt")
            machines.append([n, i, kind, dishes[m.dish].idx, f"str_food_{m.dish}", m.install, m.time, m.value,
                             m.value_rate, m.cost, m.cost_rate, m.work_type])
        if stage.slot_open != sorted(stage.slot_open) or any(v > stage.levels for v in stage.slot_open):
            Fail(stage.where, "the slots open at rising levels within the top level")
        if len(stage.slot_open) + 1 > stage.slots:
            Fail(stage.where, f"{len(stage.slot_open)} openings need {len(stage.slot_open) + 1} slots")
        for order, level in enumerate(stage.slot_open, 1):
            slot_open.append([n, order, level])


def UpgradeName(names, code, nth, stage, dishes, upgrade):
    """A stage upgrade's name in every language: the nth of its kind on the stage, named for the dish it works on."""
    kind = [key for key in names if key.startswith(f"name_{code}_")]
    if not kind:
        Fail(stage.where, f"names.txt has no name_{code}_1")
    template = names[f"name_{code}_{min(nth, len(kind))}"]
    machine = stage.machines[upgrade.target - 1] if upgrade.kind in ("price", "speed") else stage.machines[0]
    dish = dishes[machine.dish].texts
    return [t.replace("{dish}", d) for t, d in zip(template, dish)]


def PaceProblems(report):
    """What breaks the pace that a new player should feel, by the plain player's estimate."""
    problems = []
    for n, _, target, pace, _ in report:
        low, high = (2, 5) if n == 1 else (0, 10) if n == 2 else (0, 45)
        if n > FIRST_EVENT_LAYOUT:
            low, high = target * 0.8, target * 1.2
        if not low <= pace.minutes <= high:
            problems.append(f"stage {n} takes {pace.minutes:.1f} minutes; it should take {low} to {high}")
        if pace.longest_wait > 180:
            problems.append(f"stage {n} leaves nothing to buy for {pace.longest_wait:.0f} seconds; at most 180")
    return problems


def CsvQuote(row):
    return [f'"{c}"' if isinstance(c, str) and ("," in c or '"' in c) else c for c in row]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare, and fail on a difference")
    parser.add_argument("--pace", action="store_true", help="print the estimated pace of each stage")
    args = parser.parse_args()
    report = []
    try:
        files = Build(report)
    except DescriptionError as e:
        print(f"stagegen: {e}", file=sys.stderr)
        return 1
    stale = []
    for rel, text in files.items():
        path = CONTENT / rel
        old = path.read_text(encoding="utf-8") if path.exists() else None
        if old != text:
            stale.append(rel)
            if not args.check:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text, encoding="utf-8")
    if args.pace:
        print("stage  type             target  estimate  longest wait  purchases")
        for n, kind, target, pace, scale in report:
            print(f"{n:5}  {kind:15}  {target:5.1f}m  {pace.minutes:7.1f}m  {pace.longest_wait:10.0f}s  "
                  f"{pace.purchases:9}")
    slow = PaceProblems(report)
    for problem in slow:
        print(f"stagegen: {problem}", file=sys.stderr)
    if args.check and stale:
        print("stagegen: these files differ from what content/stages makes; run tools/stagegen/stagegen.py:",
              file=sys.stderr)
        for rel in stale:
            print(f"  content/{rel}", file=sys.stderr)
        return 1
    return 1 if slow else 0


if __name__ == "__main__":
    sys.exit(main())
