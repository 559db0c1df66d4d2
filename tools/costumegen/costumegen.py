#!/usr/bin/env python3
"""Makes the costume art of every rig that wears costumes from the CostumeInfo rows: a costume is a row and its
sprites (Costume_<idx>, and Costume_<idx>_4 from Epic up; hats and clothes also with _Back).

    tools/costumegen/costumegen.py           writes the generated templates
    tools/costumegen/costumegen.py --check   fails when one differs from what the rows and sprites make

The world rig takes the pieces in its costume slots; the UI twin (Looks/CharacterUI) is the boss cat drawn in UI
images, posed by the same sprites' frames.
"""

import argparse
import csv
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
OUT = CONTENT / "templates" / "Looks" / "Costumes"
HEADER = "<!-- Made by tools/costumegen from content/tables/CostumeInfo.csv; run the tool again after a change. -->\n"
GRAND = "4"
PARTS = {1: "Hat", 2: "Wear", 3: "Hand"}


def sprite_frames():
    """Every sprite's view box, following `like`."""
    frames, likes = {}, {}
    for path in (CONTENT / "sprites").rglob("*.xml"):
        text = path.read_text()
        for match in re.finditer(r'<sprite name="([^"]+)"([^>]*)>', text):
            name, rest = match.group(1), match.group(2)
            box = re.search(r'viewBox="([^"]+)"', rest)
            like = re.search(r'like="([^"]+)"', rest)
            if box:
                frames[name] = [float(v) for v in box.group(1).split()]
            elif like:
                likes[name] = like.group(1).split("/")[-1]
    for name, base in likes.items():
        while base in likes and base not in frames:
            base = likes[base]
        if base in frames:
            frames[name] = frames[base]
    return frames


def costumes():
    with open(CONTENT / "tables" / "CostumeInfo.csv", newline="") as sheet:
        return [(int(row["idx"]), int(row["parts"])) for row in csv.DictReader(sheet)]


def pieces(frames, idx, back):
    """(sprite, keyGrade) of a costume, for the front or the back."""
    suffix = "_Back" if back else ""
    found = []
    for grade, name in (("All", f"Costume_{idx}{suffix}"), (GRAND, f"Costume_{idx}_{GRAND}{suffix}")):
        if name in frames:
            found.append((name, grade))
        elif back and f"Costume_{idx}" + ("" if grade == "All" else f"_{GRAND}") in frames:
            found.append((f"Costume_{idx}" + ("" if grade == "All" else f"_{GRAND}"), grade))
    return found


def world_file(frames, rows, part, back):
    order = ' order="1"' if part == 1 else ""
    lines = [HEADER, "<template>\n", f'  <Object name="Costumes{PARTS[part]}{"Back" if back else ""}">\n']
    for idx, row_part in rows:
        if row_part != part:
            continue
        for sprite, grade in pieces(frames, idx, back):
            lines.append(f'    <SpriteRenderer class="CostumeSet" keyIdx="{idx}" keyGrade="{grade}" '
                         f'sprite="Atlas_Character/{sprite}"{order}/>\n')
    lines.append("  </Object>\n</template>\n")
    return "".join(lines)


def image(frames, sprite, x=0.0, y=0.0, name=None, scale=None, extra=""):
    """A UI image whose pivot is the sprite's own origin, placed at (x, y) pixels."""
    x0, y0, w, h = frames[sprite]
    pivot = f"{-x0 / w:.4g} {(y0 + h) / h:.4g}"
    named = f' name="{name}"' if name else ""
    scaled = f' scale="{scale}"' if scale else ""
    return (f'<Image{named} sprite="Atlas_Character/{sprite}" size="{w:g} {h:g}" pivot="{pivot}" '
            f'pos="{x:g} {y:g}"{scaled}{extra}/>')


def ui_sets(frames, rows, part, indent):
    out = []
    for idx, row_part in rows:
        if row_part != part:
            continue
        for sprite, grade in pieces(frames, idx, False):
            out.append(indent + image(frames, sprite, extra=f' class="CostumeSet" keyIdx="{idx}" keyGrade="{grade}"')
                       + "\n")
    return "".join(out)


def ui_twin(frames, rows):
    cell = 128
    at = lambda v: v * cell
    animal = "Ginger"
    return "".join([
        HEADER,
        "<!-- The boss cat for screens: the rig's parts as UI images, in the rig's names, so that its costumes and\n"
        "     its animations (UI_Idle, UI_Pose) work the same. Its origin is where it stands. -->\n",
        "<template>\n",
        '  <Object size="256 320">\n',
        '    <with class="Animator" controller="Looks/CharacterUI"/>\n',
        "    " + image(frames, "Shadow", 0, -140, name="Shadow") + "\n",
        '    <Object name="Rig" pos="0 -140">\n',
        "      " + image(frames, f"Paw_{animal}", at(-0.14), at(0.06), "FootL", "1.15 0.95") + "\n",
        "      " + image(frames, f"Paw_{animal}", at(0.14), at(0.06), "FootR", "1.15 0.95") + "\n",
        '      <Object name="Body">\n',
        f'        <Object name="Tail" pos="{at(0.25):g} {at(0.22):g}">' + image(frames, f"Tail_{animal}") + "</Object>\n",
        '        <Object name="Front">\n',
        "          " + image(frames, "Main_Body", name="Wear") + "\n",
        ui_sets(frames, rows, 2, "          "),
        "        </Object>\n",
        f'        <Object name="Head" pos="0 {at(0.875):g}">\n',
        "          " + image(frames, f"Head_{animal}", name="Skull") + "\n",
        "          " + image(frames, f"Face_{animal}", name="Muzzle") + "\n",
        "          " + image(frames, "Eyes_Open", name="Eyes") + "\n",
        "          " + image(frames, "Eyes_Smile", name="Joy", extra=' active="false"') + "\n",
        "          " + image(frames, "Main_Hat", name="Hat") + "\n",
        '          <Object name="HatFront">\n',
        ui_sets(frames, rows, 1, "            "),
        "          </Object>\n",
        "        </Object>\n",
        f'        <Object name="HandL" pos="{at(-0.31):g} {at(0.34):g}">\n',
        ui_sets(frames, rows, 3, "          "),
        "          " + image(frames, f"Paw_{animal}", name="PawL") + "\n",
        "        </Object>\n",
        f'        <Object name="HandR" pos="{at(0.31):g} {at(0.34):g}">' + image(frames, f"Paw_{animal}", name="PawR")
        + "</Object>\n",
        "      </Object>\n",
        "    </Object>\n",
        "    <slot/>\n",
        "  </Object>\n",
        "</template>\n",
    ])


def outputs():
    frames = sprite_frames()
    rows = costumes()
    files = {}
    for part in PARTS:
        files[OUT / f"{PARTS[part]}.xml"] = world_file(frames, rows, part, False)
        if part != 3:
            files[OUT / f"{PARTS[part]}Back.xml"] = world_file(frames, rows, part, True)
    files[CONTENT / "templates" / "Looks" / "CharacterUI.xml"] = ui_twin(frames, rows)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    stale = []
    for path, text in outputs().items():
        if args.check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.relative_to(ROOT))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    if stale:
        print("out of date, run tools/costumegen/costumegen.py:", *stale, sep="\n  ")
        sys.exit(1)


if __name__ == "__main__":
    main()
