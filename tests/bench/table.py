#!/usr/bin/env python3
"""Prints the figures of scripts/bench as one table, each beside what it must come to. Usage: table.py FOLDER"""

import json
import sys
from pathlib import Path

folder = Path(sys.argv[1])
window = json.loads((folder / "window.json").read_text())
bare = json.loads((folder / "bare.json").read_text())
stage = json.loads((folder / "stage.json").read_text())
runs = {run["name"].split("/")[0]: run for run in json.loads((folder / "bench.json").read_text())["benchmarks"]}
headless = runs.get("EightHoursOnTheSave", {})

rows = []


def row(measure, figure, bound, holds):
    rows.append((measure, figure, bound, "yes" if holds else "NO"))


speed = headless.get("times_real_time", 0)
row("Without a window, at 60 steps a second", f"{speed:.0f} x real time", ">= 200 x", speed >= 200)
growth = headless.get("rss_after_8h_mb", 0) - headless.get("rss_after_1h_mb", 0)
row("Memory from game hour 1 to hour 8", f"{headless.get('rss_after_1h_mb', 0):.0f} -> "
    f"{headless.get('rss_after_8h_mb', 0):.0f} MB", "flat (< 5 MB)", headless and abs(growth) < 5)
row("Game's own work in a drawn frame, mean", f"{window['game_mean_ms']:.2f} ms", "<= 1 ms",
    window["game_mean_ms"] <= 1)
row("Game's own work, longest frame", f"{window['game_max_ms']:.2f} ms", "<= 16 ms",
    window["game_frames_over_16_ms"] == 0 and window["frames"] > 0)
ratio = window["frame_mean_ms"] / bare["frame_mean_ms"]
row("Whole frame at 540 x 960, mean", f"{window['frame_mean_ms']:.2f} ms (bare loop {bare['frame_mean_ms']:.2f} ms)",
    "<= 2 x bare loop", ratio <= 2)
row("First picture after launch", f"{window['first_picture_s']:.2f} s", "<= 0.5 s",
    0 <= window["first_picture_s"] <= 0.5)
row("Returning player in the restaurant", f"{window['playing_s']:.2f} s ({window['progress_frames_drawn']} "
    "frames with a progress bar)", "<= 2 s, a progress bar between",
    0 <= window["playing_s"] <= 2 and window["progress_frames_drawn"] > 0)
extra = window["peak_rss_mb"] - bare["peak_rss_mb"]
row("Memory beside the bare loop", f"{window['peak_rss_mb']:.0f} MB (bare loop {bare['peak_rss_mb']:.0f} MB)",
    "<= 100 MB more", extra <= 100)
row("Frames drawn while hidden", f"{window['hidden_frames_drawn']} in {window['hidden_s']:.1f} s, "
    f"{window['hidden_cpu_s'] * 1000:.0f} ms of CPU", "none", window["hidden_s"] > 0 and
    window["hidden_frames_drawn"] == 0)

print(f"\nStage {stage['stage']}, the busiest: {stage['machines']} machines, {stage['slots']} places for machines, "
      f"type {stage['type']}. Renderer: {bare['renderer']}, {window['frames']} frames played, "
      f"{len(window['shapes'])} shapes in the last one.\n")
widths = [max(len(str(cells[column])) for cells in rows + [("Measure", "Figure", "Bound", "Holds")])
          for column in range(4)]
for cells in [("Measure", "Figure", "Bound", "Holds"), tuple("-" * width for width in widths)] + rows:
    print("  ".join(str(cell).ljust(width) for cell, width in zip(cells, widths)).rstrip())
print(f"\nThe longest frame of the game's own work: {window['worst_frame']}")
print(f"The longest frame in all: {window['slowest_frame']}")
print(f"Left aside: {window['saving_frames']} frames that wrote the save, the longest {window['saving_max_ms']:.2f} ms. "
      f"Screenshots: {folder}/window-*.png")
sys.exit(0 if all(cells[3] == "yes" for cells in rows) else 1)
