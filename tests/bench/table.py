#!/usr/bin/env python3
"""Prints the figures of scripts/bench as one table, each beside what it must come to. Usage: table.py FOLDER"""

import json
import re
import statistics
import sys
from pathlib import Path

folder = Path(sys.argv[1])
window = json.loads((folder / "window.json").read_text())
stage = json.loads((folder / "stage.json").read_text())
runs = {run["name"].split("/")[0]: run for run in json.loads((folder / "bench.json").read_text())["benchmarks"]}
headless = runs.get("EightHoursOnTheSave", {})
loads = (folder / "pairs-load.txt").read_text().splitlines() if (folder / "pairs-load.txt").exists() else []


def read_pairs():
    """Per size, the pairs that count, in the order run: the game's report and the loop's figures. Pair 0 warms up."""
    pairs = {}
    for game in sorted(folder.glob("pair-*-game.json")):
        size, index = re.match(r"pair-(\d+x\d+)-(\d+)-game", game.stem).groups()
        bare = game.with_name(game.name.replace("-game.json", "-bare.json"))
        if int(index) > 0 and bare.exists():
            pairs.setdefault(size, []).append((json.loads(game.read_text()), json.loads(bare.read_text())))
    return pairs


def spread(values, unit="", digits=2):
    """The median, and the least and the most, of figures of the pairs."""
    return (f"{statistics.median(values):.{digits}f}{unit} "
            f"({min(values):.{digits}f} to {max(values):.{digits}f}{unit})")


def load_of(size):
    marks = [line.split(" ", 2)[2] for line in loads if line.startswith(size + " ")]
    return f", load {marks[0]} -> {marks[-1]}" if marks else ""


pairs = read_pairs()
rows = []


def row(measure, figure, bound, holds):
    rows.append((measure, figure, bound, "yes" if holds else "NO"))


speed = headless.get("times_real_time", 0)
row("Without a window, at 60 steps a second", f"{speed:.0f} x real time", ">= 2000 x", speed >= 2000)
growth = headless.get("rss_after_8h_mb", 0) - headless.get("rss_after_1h_mb", 0)
row("Memory from game hour 1 to hour 8", f"{headless.get('rss_after_1h_mb', 0):.0f} -> "
    f"{headless.get('rss_after_8h_mb', 0):.0f} MB", "flat (< 5 MB)", headless and abs(growth) < 5)
row("Game's own work in a drawn frame, mean", f"{window['game_mean_ms']:.2f} ms", "<= 1 ms",
    window["game_mean_ms"] <= 1)
row(f"Game's own work, longest frame (saving ones too) in {window.get('counted_s', 0) / 60:.1f} min",
    f"{window['game_max_ms']:.2f} ms, {window['game_frames_over_16_ms']} over 16 ms; making textures at most "
    f"{window['longest_parts_ms']['textures']:.2f} ms", "<= 16 ms",
    window["game_frames_over_16_ms"] == 0 and window["frames"] > 0)
for size, measured in sorted(pairs.items(), key=lambda item: int(item[0].split("x")[0])):
    ratios = [game["frame_mean_ms"] / bare["frame_mean_ms"] for game, bare in measured]
    row(f"Whole frame at {size.replace('x', ' x ')} in the restaurant, game / bare loop, neither waiting for the "
        "display",
        f"{spread(ratios, ' x')}; game {spread([game['frame_mean_ms'] for game, _ in measured], ' ms')}, "
        f"loop {spread([bare['frame_mean_ms'] for _, bare in measured], ' ms')}; {len(ratios)} pairs{load_of(size)}",
        "<= 1.25 x, median of pairs", len(ratios) >= 5 and statistics.median(ratios) <= 1.25)
first = pairs.get("540x960", [])
row("CPU while the restaurant runs, share of one core",
    f"game {spread([game['cpu_share'] * 100 for game, _ in first], ' %', 0)}, bare loop "
    f"{spread([bare.get('cpu_share', -1) * 100 for _, bare in first], ' %', 0)}" if first else "none measured",
    "reported", bool(first))
starts = [window] + [game for game, _ in first]
row("First picture after launch", f"{spread([run['first_picture_s'] for run in starts], ' s')}", "<= 0.25 s",
    0 <= statistics.median(run["first_picture_s"] for run in starts) <= 0.25)
row("Returning player in the restaurant", f"{spread([run['playing_s'] for run in starts], ' s')} "
    f"({window['progress_frames_drawn']} frames with a progress bar)", "<= 1.2 s, a progress bar between",
    0 <= statistics.median(run["playing_s"] for run in starts) <= 1.2 and window["progress_frames_drawn"] > 0)
bare_peak = statistics.median(bare["peak_rss_mb"] for _, bare in first) if first else 0
extra = window["peak_rss_mb"] - bare_peak
row("Memory beside the bare loop", f"{window['peak_rss_mb']:.0f} MB (bare loop {bare_peak:.0f} MB)",
    "<= 50 MB more", bool(first) and extra <= 50)
row("Frames drawn while hidden", f"{window['hidden_frames_drawn']} in {window['hidden_s']:.1f} s, "
    f"{window['hidden_cpu_s'] * 1000:.0f} ms of CPU", "none", window["hidden_s"] > 0 and
    window["hidden_frames_drawn"] == 0)

print(f"\nStage {stage['stage']}, the busiest: {stage['machines']} machines, {stage['slots']} places for machines, "
      f"type {stage['type']}. Renderer: {first[0][1]['renderer'] if first else '?'}, {window['frames']} frames played "
      f"in the first run, {len(window['shapes'])} shapes and {len({s[2] for s in window['shapes'] if s[2] >= 0})} "
      f"textures in its last one, painted in {window.get('runs_last', '?')} runs (a run for each change of texture or "
      f"clip; {window.get('runs_mean', 0):.0f} a frame on average).\n")
widths = [max(len(str(cells[column])) for cells in rows + [("Measure", "Figure", "Bound", "Holds")])
          for column in range(4)]
for cells in [("Measure", "Figure", "Bound", "Holds"), tuple("-" * width for width in widths)] + rows:
    print("  ".join(str(cell).ljust(width) for cell, width in zip(cells, widths)).rstrip())

parts = ["updating", "text", "gathering", "textures", "painting", "presenting"]
print("\nWhere a frame's time goes, in ms (the game's own work is updating, text, gathering and textures):")
print("  " + "".join(f"{part:>12}" for part in ["", *parts]))
for label, key in [("mean", "mean_parts_ms"), ("worst frame", "worst_parts_ms"), ("longest", "longest_parts_ms")]:
    print("  " + f"{label:>12}" + "".join(f"{window[key][part]:>12.2f}" for part in parts))
for size, measured in sorted(pairs.items(), key=lambda item: int(item[0].split("x")[0])):
    print("  " + f"{'mean ' + size:>12}" +
          "".join(f"{statistics.median(game['mean_parts_ms'][part] for game, _ in measured):>12.2f}" for part in parts))
for size, measured in sorted(pairs.items(), key=lambda item: int(item[0].split("x")[0])):
    print(f"  At {size}: runs a frame {spread([game.get('runs_mean', 0) for game, _ in measured], '', 0)}, shapes "
          f"painted in the last frame {spread([len(game['shapes']) for game, _ in measured], '', 0)}, shapes left out "
          f"under opaque ones a frame {spread([game.get('hidden_mean', 0) for game, _ in measured], '', 0)}")
print(f"\nThe longest frame of the game's own work: {window['worst_frame']}")
print(f"The longest frame in all: {window['slowest_frame']}")
for frame in window.get("frames_over_16_ms", []):
    print(f"Over 16 ms {frame}")
print(f"Of these, {window['saving_frames']} frames saved, the longest with {window['saving_max_ms']:.2f} ms of the "
      f"game's own work. Screenshots: {folder}/window-*.png")
sys.exit(0 if all(cells[3] == "yes" for cells in rows) else 1)
