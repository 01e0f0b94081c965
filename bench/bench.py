#!/usr/bin/env python3
"""Benchmarks plaxon-cli's animation saves against ffmpeg, ImageMagick and gifsicle.

For each case: time, CPU and peak memory of our whole save; the true 24-bit frames
(--dump-frames) encoded by the other tools; sizes and PSNR of every decoded GIF against the
true frames. Prints the tables and goals and writes them to bench/RESULTS.md. Run through
bench/run.sh, which builds the programs first.
"""

import argparse
import datetime
import json
import math
import os
import platform
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from typing import NamedTuple

HERE = Path(__file__).resolve().parent

# ImageMagick quantises every frame with its own tree; on long animations it is given only the
# first frames, and its figures are compared per frame.
MAGICK_MAX_FRAMES = 20

# Our CPU time counts as at least this much against ffmpeg's: a save quicker than that is
# mostly starting the process, and a ratio to it would say little.
CPU_FLOOR = 0.01
CPU_GOAL = 10
# Our lossless WebP save against img2webp -lossless of the same frames.
WEBP_CPU_GOAL = 5
WEBP_QUALITY = 75
# Lossy WebP against img2webp -mixed (lossy or lossless per frame, whichever is smaller) at
# these qualities: no larger, at a PSNR at most WEBP_PSNR_SLACK dB below its.
WEBP_MIXED_QUALITIES = (80, 90)
WEBP_PSNR_SLACK = 0.5
# Our GIF against gifsicle -O3 of it: at most this much larger, less the bytes of the frames
# gifsicle merges into the one before (we keep every frame; one that shows no change is a
# one-pixel image of about GIF_STILL_FRAME_BYTES).
GIFSICLE_SLACK = 1.02
GIF_STILL_FRAME_BYTES = 23
# Runs under a quarter of a second are repeated up to this many times: the least of them is
# the one the rest of the machine disturbed least.
SHORT_REPEATS = 10
# The desktop preview (preview-bench): tables open at once, and its goals.
PREVIEW_TABLES = 9
PREVIEW_KEYSTROKE_GOAL_MS = 100
# What the covered windows add to the idle CPU of the one in front, whose animation plays on.
PREVIEW_COVERED_EXTRA_GOAL = 1.5
# The web engine draws without a screen or a GPU; its sandbox needs privileges a build lacks.
PREVIEW_ENVIRONMENT = {"QT_QPA_PLATFORM": "offscreen", "QTWEBENGINE_DISABLE_SANDBOX": "1",
                       "QTWEBENGINE_CHROMIUM_FLAGS": "--disable-gpu"}


class Case(NamedTuple):
    kind: str
    setting: str
    args: list
    # ImageMagick takes about 10 s a case whatever its size; the later cases go without it.
    magick: bool = True

    @property
    def name(self):
        return f"{self.kind} {self.setting}"

    @property
    def cut(self):
        """Whether a cell pattern is cut into the frames (rather than written beside them)."""
        return "--cell-pattern" in self.args and "--cell-file" not in self.args

    @property
    def dither(self):
        return "--no-dither" not in self.args


HEAVY = ["--width", "600", "--height", "400"]
CASES = [
    Case("moving-stripes", "defaults", ["--animation", "moving-stripes"]),
    Case("moving-stripes", "heavy", ["--animation", "moving-stripes", *HEAVY, "--speed", "3",
                                     "--stripes", "3", "--stripe-width", "40",
                                     "--stripe-distance", "60"]),
    Case("rotating-stripes", "defaults", ["--animation", "rotating-stripes"]),
    Case("rotating-stripes", "heavy", ["--animation", "rotating-stripes", *HEAVY, "--speed", "3",
                                       "--stripes", "5", "--stripe-width", "8",
                                       "--stripe-distance", "12"]),
    Case("blinking-clouds", "defaults", ["--animation", "blinking-clouds", "--seed", "1"]),
    Case("blinking-clouds", "heavy 100 frames", ["--animation", "blinking-clouds", "--seed", "1",
                                                 *HEAVY, "--length", "10"]),
    Case("blinking-clouds", "heavy 1000 frames", ["--animation", "blinking-clouds", "--seed", "1",
                                                  *HEAVY, "--length", "100"]),
    Case("flowing-clouds", "defaults", ["--animation", "flowing-clouds", "--seed", "1"]),
    Case("flowing-clouds", "heavy", ["--animation", "flowing-clouds", "--seed", "1", *HEAVY,
                                     "--speed", "1", "--angle", "30"]),
    Case("dynamic-picture", "defaults", ["--animation", "dynamic-picture",
                                         "--picture", "{picture}"]),
    Case("dynamic-picture", "heavy", ["--animation", "dynamic-picture", "--picture", "{picture}",
                                      *HEAVY, "--speed", "1", "--angle", "0"]),
    # Large and mostly still: few pixels change from one frame to the next.
    Case("blinking-clouds", "1200x800 50 frames",
         ["--animation", "blinking-clouds", "--seed", "1", "--width", "1200", "--height", "800",
          "--length", "5"], magick=False),
    # Cut into the frames, the animation takes the table's size.
    Case("blinking-clouds", "rect cut 800x500",
         ["--animation", "blinking-clouds", "--seed", "1", "--table-width", "800",
          "--table-height", "500", "--cell-pattern", "rect"], magick=False),
    Case("moving-stripes", "1600x1000",
         ["--animation", "moving-stripes", "--width", "1600", "--height", "1000"], magick=False),
    Case("dynamic-picture", "photo 640x480",
         ["--animation", "dynamic-picture", "--picture", "{photo}", "--width", "640",
          "--height", "480"], magick=False),
    Case("dynamic-picture", "photo 640x480 no dither",
         ["--animation", "dynamic-picture", "--picture", "{photo}", "--width", "640",
          "--height", "480", "--no-dither"], magick=False),
    Case("flowing-clouds", "640x360 angle 200",
         ["--animation", "flowing-clouds", "--seed", "1", "--width", "640", "--height", "360",
          "--angle", "200"], magick=False),
    Case("rotating-stripes", "roundrect cut 600x400",
         ["--animation", "rotating-stripes", "--table-width", "600", "--table-height", "400",
          "--cell-pattern", "roundrect"], magick=False),
    # Few pixels change on screen, many more under the cut-away cells.
    Case("blinking-clouds", "seed 8 rect cut 800x500",
         ["--animation", "blinking-clouds", "--seed", "8", "--table-width", "800",
          "--table-height", "500", "--cell-pattern", "rect"], magick=False),
]
# The kinds whose frames are one picture moved, saved as their frames (GIF, lossless WebP) and
# as that picture moved by the page's CSS (--motion css).
CSS_CASES = [c for c in CASES if c.name in ("flowing-clouds defaults", "flowing-clouds heavy",
                                            "dynamic-picture defaults", "dynamic-picture heavy")]
CSS_CASES.insert(0, Case("moving-stripes", "tiled", ["--animation", "moving-stripes", "--tile"]))
# The whole page (page + picture) against our GIF's page + animation, and the save's CPU time.
CSS_WEIGHT_GOALS = {"flowing-clouds defaults": 30, "flowing-clouds heavy": 100,
                    "dynamic-picture heavy": 100}
CSS_CPU_GOAL = 20
DITHERED_PHOTO = "dynamic-picture photo 640x480"
UNDITHERED_PHOTO = "dynamic-picture photo 640x480 no dither"


class Run:
    """One measured process: wall and CPU seconds, peak resident memory in MiB."""

    def __init__(self, wall, cpu, peak_mib, output):
        self.wall = wall
        self.cpu = cpu
        self.peak_mib = peak_mib
        self.output = output


def measure(tools, command, repeats=1):
    """Runs `command` under run-measured up to `repeats` times while its runs are short (2 s of
    wall time at most), and up to SHORT_REPEATS times while they are very short, so that saves
    of a few milliseconds are measured as closely as long ones. Keeps the least wall and CPU
    time (other work on the machine only ever adds to them) and the largest peak memory. The
    peak is the command's own: a forked Python would count its own pages in the child's."""
    best = None
    attempt = 0
    while attempt < (SHORT_REPEATS if best is not None and best.wall < 0.25 else repeats):
        attempt += 1
        with tempfile.NamedTemporaryFile("r") as report:
            start = time.perf_counter()
            run = subprocess.run([tools["run-measured"], report.name, *map(str, command)],
                                 capture_output=True, text=True)
            wall = time.perf_counter() - start
            if run.returncode != 0:
                raise RuntimeError(f"{' '.join(map(str, command))} failed:\n{run.stderr}")
            user, system, peak_kib = report.read().split()
        result = Run(wall, float(user) + float(system), int(peak_kib) / 1024, run.stdout)
        if best is not None:
            result = Run(min(wall, best.wall), min(result.cpu, best.cpu),
                         max(result.peak_mib, best.peak_mib), best.output)
        best = result
        if wall > 2.0:
            break
    return best


def run_preview_bench(tools):
    """The desktop preview's figures (see bench/PreviewBench.cpp)."""
    run = subprocess.run([tools["preview-bench"]], capture_output=True, text=True,
                         env={**os.environ, **PREVIEW_ENVIRONMENT}, timeout=600)
    if run.returncode != 0:
        raise RuntimeError(f"preview-bench failed:\n{run.stderr}")
    return json.loads(run.stdout.strip().splitlines()[-1])


def psnr_of(tools, gif, frames_dir, delay):
    run = subprocess.run([tools["gif-psnr"], gif, frames_dir, str(delay)], capture_output=True,
                         text=True)
    if run.returncode != 0:
        raise RuntimeError(f"gif-psnr {gif}: {run.stderr}")
    return json.loads(run.stdout)


def make_picture(path, width=160, height=120):
    """A photo-like test picture with thousands of colours: smooth gradients, rings and a
    little deterministic noise, written as binary PPM."""
    data = bytearray()
    seed = 12345
    for y in range(height):
        for x in range(width):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            noise = (seed >> 16) % 9 - 4
            r = 128 + 100 * math.sin(x / 17.0) * math.cos(y / 23.0)
            g = 255 * x / (width - 1)
            b = 128 + 120 * math.sin(math.hypot(x - width / 3, y - height / 2) / 9.0)
            data += bytes(max(0, min(255, int(v) + noise)) for v in (r, g, b))
    with open(path, "wb") as out:
        out.write(f"P6\n{width} {height}\n255\n".encode() + bytes(data))


def make_photo(path, width=640, height=480, noise=5):
    """A photo-like test picture with about 150,000 colours: a sky with a glowing sun, rolling
    textured ground and three shaded balls, with deterministic noise of up to ±`noise` per
    channel, as binary PPM. Returns how many distinct colours it holds."""
    balls = [(0.22, 0.72, 0.13, (200, 60, 40)), (0.55, 0.80, 0.09, (60, 90, 200)),
             (0.40, 0.66, 0.06, (230, 200, 80))]
    span = 2 * noise + 1
    data = bytearray(width * height * 3)
    seed = 2024
    i = 0
    for y in range(height):
        v = y / (height - 1)
        for x in range(width):
            u = x / (width - 1)
            horizon = 0.55 + 0.04 * math.sin(u * 7.0) + 0.015 * math.sin(u * 23.0)
            if v < horizon:
                t = v / horizon
                r, g, b = 70 + 150 * t, 120 + 110 * t, 220 + 25 * t
                sun = math.hypot(u - 0.76, (v - 0.22) * 0.75)
                if sun < 0.07:
                    r, g, b = 255, 235 - 300 * sun, 150 - 900 * sun
                else:
                    glow = math.exp(-(sun - 0.07) * 9.0)
                    r, g, b = (r + (255 - r) * glow, g + (220 - g) * glow,
                               b + (150 - b) * glow * 0.6)
            else:
                t = (v - horizon) / (1 - horizon)
                grass = 14 * math.sin(x / 6.0 + 3 * math.sin(y / 11.0)) * math.sin(y / 4.0)
                r, g, b = 90 + 60 * t + grass, 130 - 40 * t + grass, 50 + 20 * t + grass * 0.5
            for bx, by, radius, colour in balls:
                dx, dy = (u - bx) / radius, (v - by) / radius * 0.75
                inside = 1 - dx * dx - dy * dy
                if inside > 0:
                    shade = max(0.15, -0.5 * dx - 0.6 * dy + 0.62 * math.sqrt(inside))
                    r, g, b = (c * shade + 60 * shade ** 8 for c in colour)
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            draw = seed >> 8
            for value in (r, g, b):
                data[i] = max(0, min(255, int(value) + draw % span - noise))
                draw //= span
                i += 1
    with open(path, "wb") as out:
        out.write(f"P6\n{width} {height}\n255\n".encode() + bytes(data))
    return len({bytes(data[j:j + 3]) for j in range(0, len(data), 3)})


def ffmpeg_command(frames_dir, fps, out, whole_frames, dither):
    command = ["ffmpeg", "-v", "error", "-y", "-framerate", f"{fps:g}",
               "-i", str(Path(frames_dir) / "frame-%05d.ppm"),
               "-filter_complex",
               "split[a][b];[a]palettegen=stats_mode=full[p];"
               f"[b][p]paletteuse=dither={'floyd_steinberg' if dither else 'none'}",
               "-loop", "0"]
    if whole_frames:
        command += ["-gifflags", "-offsetting-transdiff"]
    return command + [str(out)]


def run_case(tools, work, case, pictures, previous_size, webp_only=False):
    case_dir = work / case.name.replace(" ", "-")
    shutil.rmtree(case_dir, ignore_errors=True)
    frames_dir = case_dir / "frames"
    frames_dir.mkdir(parents=True)
    args = case.args
    for placeholder, path in pictures.items():
        args = [a.replace(placeholder, str(path)) for a in args]
    ours_gif = case_dir / "ours.gif"
    cli = [tools["plaxon-cli"], *args, "--json", str(case_dir / "ours")]

    ours = measure(tools, cli, repeats=3)
    summary = json.loads(ours.output)["animation"]
    frames = summary["frames"]
    delay = summary["delay"]
    # The same save again, writing its true frames for the other tools and for PSNR.
    subprocess.run([*cli[:-1], "--dump-frames", str(frames_dir), str(case_dir / "dumped")],
                   check=True, capture_output=True)
    if not filecmp_same(ours_gif, case_dir / "dumped.gif"):
        raise RuntimeError(f"{case.name}: the save is not repeatable (set a seed)")

    result = {"case": case.name, "kind": case.kind, "setting": case.setting, "frames": frames,
              "width": summary["width"], "height": summary["height"],
              "colors": summary["colors"], "delay": delay, "cut": case.cut,
              "previous size": previous_size,
              "ours": {"wall": ours.wall, "cpu": ours.cpu, "peak": ours.peak_mib,
                       "size": ours_gif.stat().st_size,
                       **psnr_of(tools, ours_gif, frames_dir, delay)}}

    result["webp"] = run_webp(tools, case_dir, frames_dir, frames, delay, args, case.cut)
    if webp_only:
        shutil.rmtree(frames_dir)
        return result

    fps = 100.0 / delay if delay > 0 else 10.0
    for label, whole in (("ffmpeg", False), ("ffmpeg whole", True)):
        out = case_dir / f"{label.replace(' ', '-')}.gif"
        run = measure(tools, ffmpeg_command(frames_dir, fps, out, whole, case.dither), repeats=2)
        result[label] = {"wall": run.wall, "cpu": run.cpu, "peak": run.peak_mib,
                         "size": out.stat().st_size, **psnr_of(tools, out, frames_dir, delay)}

    if case.magick:
        result["imagemagick"] = run_magick(tools, case_dir, frames_dir, frames, delay)

    # gifsicle is lossless: its PSNR, the same as ours, checks the composing of its changed
    # rectangles, disposals and merged frames.
    out = case_dir / "gifsicle.gif"
    run = measure(tools, ["gifsicle", "-O3", str(ours_gif), "-o", str(out)])
    result["gifsicle -O3"] = {"wall": run.wall, "size": out.stat().st_size,
                              "gif frames": gif_frames(out),
                              **psnr_of(tools, out, frames_dir, delay)}

    shutil.rmtree(frames_dir)
    return result


def webp_check(tools, webp, frames_dir, delay, cut=False):
    run = subprocess.run([tools["webp-bench"], "compare", webp, frames_dir, str(delay),
                          *(["cut"] if cut else [])], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"webp-bench compare {webp}: {run.stderr}")
    return json.loads(run.stdout)


def run_webp(tools, case_dir, frames_dir, frames, delay, args, cut):
    """Our whole WebP save (`plaxon-cli --format webp`: drawing, encoding, page), lossless and
    lossy at WEBP_QUALITY, against img2webp on the true frames read from PPM files. Those
    frames are whole: where a cell pattern is cut in, only our file has the cut-away pixels
    transparent."""
    out = {}
    qualities = (WEBP_QUALITY, *WEBP_MIXED_QUALITIES)
    for label, quality in (("ours lossless", None), *((f"ours q{q}", q) for q in qualities)):
        base = case_dir / label.replace(" ", "-")
        command = [tools["plaxon-cli"], *args, "--format", "webp",
                   *(["--quality", str(quality)] if quality is not None else []),
                   "--json", str(base)]
        run = measure(tools, command, repeats=2)
        path = base.with_suffix(".webp")
        out[label] = {"wall": run.wall, "cpu": run.cpu, "peak": run.peak_mib,
                      "size": path.stat().st_size,
                      **webp_check(tools, path, frames_dir, delay, cut)}
    path = case_dir / "img2webp.webp"
    command = ["img2webp", "-loop", "0", "-lossless", "-d", str(max(delay, 1) * 10),
               *[str(frames_dir / f"frame-{i:05d}.ppm") for i in range(frames)], "-o", str(path)]
    run = measure(tools, command, repeats=2)
    out["img2webp -lossless"] = {"wall": run.wall, "cpu": run.cpu, "peak": run.peak_mib,
                                 "size": path.stat().st_size,
                                 **webp_check(tools, path, frames_dir, delay)}
    for quality in WEBP_MIXED_QUALITIES:
        path = case_dir / f"img2webp-mixed-q{quality}.webp"
        command = ["img2webp", "-loop", "0", "-mixed", "-q", str(quality),
                   "-d", str(max(delay, 1) * 10),
                   *[str(frames_dir / f"frame-{i:05d}.ppm") for i in range(frames)],
                   "-o", str(path)]
        run = measure(tools, command)
        out[f"img2webp -mixed -q{quality}"] = {"wall": run.wall, "cpu": run.cpu,
                                               "size": path.stat().st_size,
                                               **webp_check(tools, path, frames_dir, delay)}
    return out


def run_magick(tools, case_dir, frames_dir, frames, delay):
    """ImageMagick on the first frames only when the animation is long."""
    magick_frames = min(frames, MAGICK_MAX_FRAMES)
    magick_dir = frames_dir
    if magick_frames < frames:
        magick_dir = case_dir / "magick-frames"
        magick_dir.mkdir()
        for i in range(magick_frames):
            # ImageMagick's security policy refuses symbolic links.
            os.link(frames_dir / f"frame-{i:05d}.ppm", magick_dir / f"frame-{i:05d}.ppm")
    out = case_dir / "magick.gif"
    inputs = sorted(str(p) for p in magick_dir.glob("frame-*.ppm"))
    run = measure(tools, ["convert", "-loop", "0", "-delay", str(delay),
                          "-dither", "FloydSteinberg", "-colors", "256", *inputs, str(out)])
    result = {"wall": run.wall, "cpu": run.cpu, "peak": run.peak_mib,
              "size": out.stat().st_size, "frames": magick_frames,
              **psnr_of(tools, out, magick_dir, delay)}
    if magick_dir != frames_dir:
        shutil.rmtree(magick_dir)
    return result


def filecmp_same(a, b):
    return Path(a).read_bytes() == Path(b).read_bytes()


def fmt_psnr(value):
    return "∞" if value is None else f"{value:.2f}"


def fmt_mib(value):
    return f"{value:.1f}"


def fmt_times(factor):
    """A factor such as 32× or 0.8×: small ones with a decimal, so that less than one shows."""
    return f"{factor:.1f}×" if factor < 10 else f"{factor:.0f}×"


def fmt_kib(size):
    return f"{size / 1024:.1f}"


def ratio(a, b):
    return f"{a / b:.3f}" if b else "–"


def size_ratio(a, b):
    """A ratio of file sizes; two sizes that differ never read as 1.000."""
    text = ratio(a, b)
    return f"{a / b:.5f}" if text == "1.000" and a != b else text


def psnr_margin(ours, theirs):
    """Ours minus theirs in dB; ∞ when only ours is exact."""
    if ours is None:
        return "+∞" if theirs is not None else "0 (both exact)"
    if theirs is None:
        return "−∞"
    return f"{ours - theirs:+.2f} dB"


def shown_colors(r):
    """How many colours the true frames show where our GIF shows a pixel: outside the area a
    cell pattern cuts away. Results from before that count give the colours everywhere."""
    return r["ours"].get("opaqueTrueColors", r["ours"]["trueColors"])


def ffmpeg_best(r, key):
    """ffmpeg's better figure of its two runs: the smaller CPU time, wall time or size."""
    return min(r["ffmpeg"][key], r["ffmpeg whole"][key])


def ffmpeg_psnr(r):
    """ffmpeg's higher PSNR of its two runs; None (exact) when either is exact."""
    values = [r["ffmpeg"]["psnr"], r["ffmpeg whole"]["psnr"]]
    return None if None in values else max(values)


def cpu_margin(r):
    """How many times less CPU time our save took than ffmpeg's quicker run."""
    return ffmpeg_best(r, "cpu") / max(r["ours"]["cpu"], CPU_FLOOR)


def gif_frames(path):
    info = subprocess.run(["gifsicle", "--info", str(path)], capture_output=True, text=True,
                          check=True).stdout
    return info.count("+ image")


def merged_allowance(r):
    """The bytes of our frames that gifsicle merged into the ones before."""
    g = r["gifsicle -O3"]
    return max(0, r["frames"] - g.get("gif frames", r["frames"])) * GIF_STILL_FRAME_BYTES


def case_goals(r):
    """The goals that hold for every case, each as (what was found, met): met is None where
    the goal does not apply."""
    o = r["ours"]
    out = {}
    out["size ≤ gifsicle -O3"] = (size_ratio(o["size"], r["gifsicle -O3"]["size"]),
                                  o["size"] - merged_allowance(r)
                                  <= GIFSICLE_SLACK * r["gifsicle -O3"]["size"])
    # ffmpeg cannot cut a pattern into the frames: its file shows them whole.
    out["size ≤ ffmpeg"] = (size_ratio(o["size"], ffmpeg_best(r, "size")),
                            None if r.get("cut") else o["size"] <= ffmpeg_best(r, "size"))
    if o["compared"] != r["frames"]:
        out["quality"] = (f"{o['compared']} of {r['frames']} frames compared", False)
    elif shown_colors(r) <= 255:
        out["quality"] = (f"{fmt_psnr(o['psnr'])} dB, {shown_colors(r)} colours",
                          o["psnr"] is None)
    elif r.get("cut"):
        out["quality"] = (f"{fmt_psnr(o['psnr'])} dB", None)
    else:
        theirs = ffmpeg_psnr(r)
        out["quality"] = (f"{psnr_margin(o['psnr'], theirs)} against ffmpeg",
                          o["psnr"] is None or (theirs is not None and o["psnr"] >= theirs))
    out["CPU"] = (f"{cpu_margin(r):.1f}×", cpu_margin(r) >= CPU_GOAL)
    transparent = o.get("transparentPixels", 0)
    if r.get("cut"):
        same = o.get("sameTransparency", True)
        out["transparency"] = (f"{transparent} px, {'the same' if same else 'not the same'} "
                               "in every frame", same and transparent > 0)
    else:
        out["transparency"] = ("none" if transparent == 0 else f"{transparent} px",
                               transparent == 0)
    return out


def fmt_met(met):
    return "n/a" if met is None else "yes" if met else "**no**"


def tables(results, panel, preview):
    lines = []
    lines.append("### Our save\n")
    lines.append("True colours are counted where our GIF shows a pixel; transparent pixels are "
                 "those of the first frame (a cell pattern's cut-away area).\n")
    lines.append("| case | size | frames | true colours | palette | transparent px | wall s "
                 "| CPU s | peak MiB | file KiB | PSNR dB |")
    lines.append("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r in results:
        o = r["ours"]
        lines.append(f"| {r['case']} | {r['width']}×{r['height']} | {r['frames']} "
                     f"| {shown_colors(r)} | {r['colors']} | {o.get('transparentPixels', 0)} "
                     f"| {o['wall']:.3f} | {o['cpu']:.3f} | {fmt_mib(o['peak'])} "
                     f"| {fmt_kib(o['size'])} | {fmt_psnr(o['psnr'])} |")
    lines.append("\n### The other tools on the same frames\n")
    lines.append("| case | tool | frames | wall s | CPU s | peak MiB | file KiB | PSNR dB |")
    lines.append("|---|---|---:|---:|---:|---:|---:|---:|")
    for r in results:
        for tool in ("ffmpeg", "ffmpeg whole", "imagemagick"):
            if tool not in r:
                continue
            t = r[tool]
            lines.append(f"| {r['case']} | {tool} | {t.get('frames', r['frames'])} "
                         f"| {t['wall']:.3f} | {t['cpu']:.3f} | {fmt_mib(t['peak'])} "
                         f"| {fmt_kib(t['size'])} | {fmt_psnr(t['psnr'])} |")
        g = r["gifsicle -O3"]
        lines.append(f"| {r['case']} | gifsicle -O3 (our file) | {r['frames']} "
                     f"| {g['wall']:.3f} | | | {fmt_kib(g['size'])} "
                     f"| {fmt_psnr(g['psnr']) if 'psnr' in g else ''} |")
    lines.append("\n### Ratios, ours ÷ theirs\n")
    lines.append("CPU and time (wall) against the quicker of ffmpeg's two runs, our CPU time "
                 f"counted as at least {CPU_FLOOR} s; ImageMagick's time and size are taken per "
                 "frame when it had only the first frames. PSNR is ours minus theirs (ffmpeg: "
                 "the better of its two runs). Size ÷ previous compares with the size of the "
                 "same case in the last run before this one.\n")
    lines.append("| case | CPU ÷ ffmpeg | time ÷ ffmpeg | time ÷ ImageMagick | size ÷ ffmpeg "
                 "| size ÷ ffmpeg whole | size ÷ ImageMagick | size ÷ gifsicle -O3 "
                 "| PSNR − ffmpeg | PSNR − ImageMagick | peak ÷ ffmpeg | size ÷ previous |")
    lines.append("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r in results:
        o, f, w = r["ours"], r["ffmpeg"], r["ffmpeg whole"]
        m = r.get("imagemagick")
        share = m["frames"] / r["frames"] if m else 1
        previous = r.get("previous size")
        lines.append(
            f"| {r['case']} | {ratio(max(o['cpu'], CPU_FLOOR), ffmpeg_best(r, 'cpu'))} "
            f"| {ratio(o['wall'], ffmpeg_best(r, 'wall'))} "
            f"| {ratio(o['wall'] * share, m['wall']) if m else '–'} "
            f"| {size_ratio(o['size'], f['size'])} | {size_ratio(o['size'], w['size'])} "
            f"| {ratio(o['size'] * share, m['size']) if m else '–'} "
            f"| {size_ratio(o['size'], r['gifsicle -O3']['size'])} "
            f"| {psnr_margin(o['psnr'], ffmpeg_psnr(r))} "
            f"| {psnr_margin(o['psnr'], m['psnr']) if m else '–'} "
            f"| {ratio(o['peak'], f['peak'])} "
            f"| {size_ratio(o['size'], previous) if previous else '–'} |")
    if preview:
        lines.append("\n" + preview_table(preview))
    lines.append("\n### Goals by case\n")
    lines.append("Size against ffmpeg's smaller file, and not where a cell pattern is cut in "
                 "(ffmpeg cannot cut); quality: exact (∞ PSNR where our GIF shows a pixel) when "
                 "the true frames show at most 255 colours there, else a PSNR at or above "
                 f"ffmpeg's; CPU: ffmpeg's quicker run ÷ ours, at least {CPU_GOAL}×; "
                 "transparency: none without a cell pattern cut in, with one the same pixels in "
                 "every frame.\n")
    names = ["size ≤ gifsicle -O3", "size ≤ ffmpeg", "quality", "CPU", "transparency"]
    lines.append("| case | " + " | ".join(names) + " |")
    lines.append("|---|" + "---|" * len(names))
    for r in results:
        found = case_goals(r)
        lines.append(f"| {r['case']} | " + " | ".join(
            f"{found[n][0]} {fmt_met(found[n][1])}" for n in names) + " |")
    lines.append("\n### Goals\n")
    lines.append("| goal | result | met |")
    lines.append("|---|---|---|")
    for goal, text, met in goals(results, panel, preview):
        lines.append(f"| {goal} | {text} | {fmt_met(met)} |")
    if results and "webp" in results[0]:
        lines.append("\n" + webp_tables(results))
    return "\n".join(lines)


def webp_tables(results):
    lines = ["### WebP\n"]
    lines.append("Ours is the whole `plaxon-cli --format webp` save (drawing, encoding, page), "
                 "as our GIF; `img2webp -lossless` encodes our true frames read from PPM files. "
                 "Those frames are whole: where a cell pattern is cut in, only our file has the "
                 "cut-away pixels transparent (the same pixels in every frame, not counted). "
                 "Exact: every frame decoded by libwebp's demuxer equals the true frame at its "
                 f"time. PSNR over all channels of all frames; lossy at quality {WEBP_QUALITY}.\n")
    lines.append("| case | frames | ours KiB | img2webp KiB | size ÷ img2webp | exact | our CPU s "
                 "| img2webp CPU s | img2webp ÷ our CPU | our peak MiB | our GIF KiB "
                 "| GIF ÷ WebP | lossy KiB | lossy PSNR dB | lossy CPU s |")
    lines.append("|---|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r in results:
        w = r["webp"]
        o, i, q = w["ours lossless"], w["img2webp -lossless"], w[f"ours q{WEBP_QUALITY}"]
        lines.append(
            f"| {r['case']} | {r['frames']} | {fmt_kib(o['size'])} | {fmt_kib(i['size'])} "
            f"| {size_ratio(o['size'], i['size'])} | {'yes' if o['exact'] else '**no**'} "
            f"| {o['cpu']:.3f} | {i['cpu']:.3f} | {i['cpu'] / max(o['cpu'], CPU_FLOOR):.1f}× "
            f"| {fmt_mib(o['peak'])} | {fmt_kib(r['ours']['size'])} "
            f"| {r['ours']['size'] / o['size']:.1f}× | {fmt_kib(q['size'])} "
            f"| {fmt_psnr(q['psnr'])} | {q['cpu']:.3f} |")
    lines.append("\n### Lossy WebP against lossless and img2webp -mixed\n")
    lines.append("img2webp -mixed codes each whole frame lossy or lossless, whichever is "
                 "smaller; ours does so per changed box. On cut cases img2webp's frames are "
                 "whole, so only the PSNR compares.\n")
    lines.append("| case | quality | ours KiB | ÷ lossless | PSNR dB | CPU s "
                 "| img2webp -mixed KiB | ours ÷ img2webp | its PSNR dB |")
    lines.append("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r in results:
        w = r["webp"]
        lossless = w["ours lossless"]["size"]
        for quality in (WEBP_QUALITY, *WEBP_MIXED_QUALITIES):
            q = w[f"ours q{quality}"]
            m = w.get(f"img2webp -mixed -q{quality}")
            lines.append(
                f"| {r['case']} | {quality} | {fmt_kib(q['size'])} "
                f"| {q['size'] / lossless:.3f} | {fmt_psnr(q['psnr'])} | {q['cpu']:.3f} "
                + (f"| {fmt_kib(m['size'])} | {size_ratio(q['size'], m['size'])} "
                   f"| {fmt_psnr(m['psnr'])} |" if m else "| | | |"))
    lines.append("\n### WebP goals\n")
    lines.append("| goal | result | met |")
    lines.append("|---|---|---|")
    sizes = [r for r in results
             if r["webp"]["ours lossless"]["size"] > r["webp"]["img2webp -lossless"]["size"]]
    lines.append("| lossless WebP no larger than img2webp -lossless, every case | "
                 + ("met on all" if not sizes else "missed on: " + ", ".join(
                     f"{r['case']} ({size_ratio(r['webp']['ours lossless']['size'], r['webp']['img2webp -lossless']['size'])})"
                     for r in sizes))
                 + f" | {fmt_met(not sizes)} |")
    inexact = [r["case"] for r in results if not r["webp"]["ours lossless"]["exact"]
               or not r["webp"]["ours lossless"]["timed"]]
    lines.append("| lossless WebP exact, every frame at its time | "
                 + ("met on all" if not inexact else "missed on: " + ", ".join(inexact))
                 + f" | {fmt_met(not inexact)} |")
    heavier = [f"{r['case']} q{quality}" for r in results
               for quality in (WEBP_QUALITY, *WEBP_MIXED_QUALITIES)
               if r["webp"][f"ours q{quality}"]["size"] > r["webp"]["ours lossless"]["size"]]
    lines.append("| lossy WebP no larger than lossless, every case and quality | "
                 + ("met on all" if not heavier else "missed on: " + ", ".join(heavier))
                 + f" | {fmt_met(not heavier)} |")
    for quality in WEBP_MIXED_QUALITIES:
        missed = []
        for r in results:
            q = r["webp"][f"ours q{quality}"]
            m = r["webp"][f"img2webp -mixed -q{quality}"]
            ours_db = math.inf if q["psnr"] is None else q["psnr"]
            theirs_db = math.inf if m["psnr"] is None else m["psnr"]
            if (not r.get("cut") and q["size"] > m["size"]) or \
                    ours_db < theirs_db - WEBP_PSNR_SLACK:
                missed.append(f"{r['case']} ({size_ratio(q['size'], m['size'])}, "
                              f"{fmt_psnr(q['psnr'])} against {fmt_psnr(m['psnr'])} dB)")
        lines.append(f"| quality {quality}: no larger than img2webp -mixed -q{quality}, PSNR at "
                     f"most {WEBP_PSNR_SLACK} dB below (size n/a on cut cases) | "
                     + ("met on all" if not missed else "missed on: " + ", ".join(missed))
                     + f" | {fmt_met(not missed)} |")
    def cpu(r):
        w = r["webp"]
        return w["img2webp -lossless"]["cpu"] / max(w["ours lossless"]["cpu"], CPU_FLOOR)
    slow = [f"{r['case']} ({cpu(r):.1f}×)" for r in results if cpu(r) < WEBP_CPU_GOAL]
    lines.append(f"| save ≥ {WEBP_CPU_GOAL}× less CPU than img2webp -lossless, every case | "
                 + (f"met on all; closest {min(cpu(r) for r in results):.1f}×" if not slow
                    else "missed on: " + ", ".join(slow))
                 + f" | {fmt_met(not slow)} |")
    return "\n".join(lines)


def every_case(results, name, figure=None, largest=True):
    """A goal that holds for every case: the cases that miss it, or with `figure` (a number
    and its text) the closest one among the cases it applies to."""
    found = [(r, case_goals(r)[name]) for r in results]
    applies = [(r, text, met) for r, (text, met) in found if met is not None]
    missed = [f"{r['case']} ({text})" for r, text, met in applies if not met]
    skipped = len(found) - len(applies)
    tail = f"; n/a on {skipped} cut case{'s' if skipped != 1 else ''}" if skipped else ""
    if missed:
        return "missed on: " + ", ".join(missed) + tail, False
    if not applies:
        return "no case" + tail, None
    if figure is None:
        return f"met on all {len(applies)}{tail}", True
    _, text, case = (max if largest else min)(
        (*figure(r), r["case"]) for r, _, _ in applies)
    return f"met on all {len(applies)}; closest {text} ({case}){tail}", True


def preview_table(p):
    extra = (p["nineTablesMb"] - p["oneTableMb"]) / (PREVIEW_TABLES - 1)
    bare_extra = (p["bareNineMb"] - p["bareOneMb"]) / (PREVIEW_TABLES - 1)
    lines = ["### Desktop preview\n"]
    lines.append(
        "`preview-bench` starts the desktop program in its own process (offscreen, software "
        "rendering) with a new table and the default animation; the peer is a bare "
        "QWebEngineView of the same engine and profile showing the same page file. Keystroke: "
        "a digit typed into the panel's Table Width (450, 45, 450, …) until the preview has "
        "loaded the new page and drawn a frame of it (loadFinished, then two animation frame "
        "callbacks); each keystroke is followed by the bare view's reload of the same page, "
        f"timed alike, {p['keystrokes']} of each. Raised: each covered window of the "
        f"{PREVIEW_TABLES} tables brought to the front until its preview is drawn again (a "
        "covered preview is discarded, so the engine loads it anew), against the same bare "
        "reload. Memory: resident memory (VmRSS) summed over "
        f"the process and its web engine processes, {PREVIEW_TABLES} bare views in a process of "
        "their own. Idle CPU: user + system time of the same processes over "
        f"{p['idleSeconds']} s, in % of one core, with one table, then {PREVIEW_TABLES} tables "
        "open, first maximized (the others covered, as New leaves them), then tiled.\n")
    lines.append("| measure | ours | bare engine | ours ÷ bare |")
    lines.append("|---|---:|---:|---:|")
    for name, ours, bare, unit in (
            ("keystroke to repainted preview, median", p["medianMs"], p["bareMedianMs"], "ms"),
            ("keystroke to repainted preview, 95th percentile", p["p95Ms"], p["bareP95Ms"], "ms"),
            ("covered window raised to its drawn preview, median", p["raisedMedianMs"],
             p["bareMedianMs"], "ms"),
            ("memory, 1 table", p["oneTableMb"], p["bareOneMb"], "MB"),
            (f"memory, {PREVIEW_TABLES} tables", p["nineTablesMb"], p["bareNineMb"], "MB"),
            ("memory per extra table", extra, bare_extra, "MB")):
        lines.append(f"| {name} | {ours:.0f} {unit} | {bare:.0f} {unit} | {ratio(ours, bare)} |")
    lines.append(f"| idle CPU, 1 table | {p['idleOneCpuPercent']:.1f} % | – | – |")
    lines.append(f"| idle CPU, {PREVIEW_TABLES} tables, one in front "
                 f"({p['discardedWhenCovered']} previews discarded) | "
                 f"{p['idleCoveredCpuPercent']:.1f} % "
                 "| – | – |")
    lines.append(f"| idle CPU, {PREVIEW_TABLES} tables tiled ({p['discardedWhenTiled']} discarded) "
                 f"| {p['idleTiledCpuPercent']:.1f} % | – | – |")
    return "\n".join(lines)


def covered_extra(p):
    """The idle CPU, in % of a core, that the covered windows add to the one in front."""
    return p["idleCoveredCpuPercent"] - p["idleOneCpuPercent"]


def preview_goals(p):
    extra = (p["nineTablesMb"] - p["oneTableMb"]) / (PREVIEW_TABLES - 1)
    bare_extra = (p["bareNineMb"] - p["bareOneMb"]) / (PREVIEW_TABLES - 1)
    return [
        (f"keystroke to repainted preview < {PREVIEW_KEYSTROKE_GOAL_MS} ms (default table), "
         "95th percentile",
         f"median {p['medianMs']:.0f} ms, 95th percentile {p['p95Ms']:.0f} ms, worst "
         f"{p['maxMs']:.0f} ms of {p['keystrokes']}; bare engine's reload of the same page: "
         f"median {p['bareMedianMs']:.0f} ms, 95th percentile {p['bareP95Ms']:.0f} ms (ours ÷ "
         f"bare: median {ratio(p['medianMs'], p['bareMedianMs'])}, 95th percentile "
         f"{ratio(p['p95Ms'], p['bareP95Ms'])})",
         p["p95Ms"] < PREVIEW_KEYSTROKE_GOAL_MS),
        (f"idle CPU of hidden windows near 0 %: {PREVIEW_TABLES} tables with one in front "
         f"take < {PREVIEW_COVERED_EXTRA_GOAL} % of a core more than that one alone (whose "
         "animation plays on)",
         f"{covered_extra(p):+.1f} %: {p['idleCoveredCpuPercent']:.1f} % against "
         f"{p['idleOneCpuPercent']:.1f} %, {p['discardedWhenCovered']} of "
         f"{PREVIEW_TABLES - 1} covered previews discarded; all {PREVIEW_TABLES} tiled: "
         f"{p['idleTiledCpuPercent']:.1f} %",
         covered_extra(p) < PREVIEW_COVERED_EXTRA_GOAL),
        ("memory per extra table reported, against bare views in one shared profile",
         f"{extra:.0f} MB per extra table ({p['oneTableMb']:.0f} MB with 1, "
         f"{p['nineTablesMb']:.0f} MB with {PREVIEW_TABLES}); bare engine {bare_extra:.0f} MB "
         f"({ratio(extra, bare_extra)})",
         None),
    ]


def goals(results, panel, preview):
    out = []
    text, met = every_case(results, "size ≤ gifsicle -O3", lambda r: (
        r["ours"]["size"] / r["gifsicle -O3"]["size"],
        size_ratio(r["ours"]["size"], r["gifsicle -O3"]["size"])))
    out.append((f"file size ≤ {GIFSICLE_SLACK}× gifsicle -O3 of our own file (less "
                f"{GIF_STILL_FRAME_BYTES} B a frame it merges), every case", text, met))
    text, met = every_case(results, "size ≤ ffmpeg", lambda r: (
        r["ours"]["size"] / ffmpeg_best(r, "size"),
        size_ratio(r["ours"]["size"], ffmpeg_best(r, "size"))))
    out.append(("file size ≤ ffmpeg palettegen + paletteuse (the smaller of its two runs), "
                "every case", text, met))
    text, met = every_case(results, "quality")
    out.append(("exact (∞ PSNR over the shown pixels) when the true frames have ≤ 255 colours; "
                "otherwise PSNR ≥ ffmpeg's", text, met))
    text, met = every_case(results, "CPU", lambda r: (cpu_margin(r), f"{cpu_margin(r):.1f}×"),
                           largest=False)
    out.append((f"whole save ≥ {CPU_GOAL}× less CPU time (user + system) than ffmpeg (the "
                "quicker of its two runs), every case", text, met))
    by_case = {r["case"]: r for r in results}
    dithered = by_case.get(DITHERED_PHOTO)
    undithered = by_case.get(UNDITHERED_PHOTO)
    if dithered and undithered:
        d, u = dithered["ours"]["cpu"], undithered["ours"]["cpu"]
        out.append(("undithered photo save no slower in CPU than the dithered one",
                    f"{u:.3f} s ÷ {d:.3f} s = {u / d:.3f}", u <= d))
    text, met = every_case(results, "transparency")
    out.append(("transparent only where a cell pattern is cut in, there in every frame", text,
                met))
    short = by_case.get("blinking-clouds heavy 100 frames")
    long = by_case.get("blinking-clouds heavy 1000 frames")
    if short and long:
        growth = long["ours"]["peak"] / short["ours"]["peak"]
        out.append(("peak memory flat: 1000 frames ≤ 1.2× 100 frames (600×400 blinking clouds)",
                    f"{long['ours']['peak']:.1f} MiB ÷ {short['ours']['peak']:.1f} MiB = "
                    f"{growth:.3f}", growth <= 1.2))
    if panel:
        out.append(("panel keystroke to page written < 2 ms (default table)",
                    f"median {panel['medianMs']:.3f} ms, 95th percentile {panel['p95Ms']:.3f} ms, "
                    f"worst {panel['maxMs']:.3f} ms of {panel['keystrokes']}; the page's text "
                    f"alone: median {panel['textMedianMs']:.4f} ms, 95th percentile "
                    f"{panel['textP95Ms']:.4f} ms",
                    panel["p95Ms"] < 2))
    if preview:
        out.extend(preview_goals(preview))
    return out


def run_css_case(tools, work, case, pictures):
    """One case saved three ways by plaxon-cli: GIF frames, lossless WebP frames and CSS
    motion; each with the weight a visitor downloads (page + images) and the save's CPU."""
    case_dir = work / ("css-" + case.name.replace(" ", "-"))
    shutil.rmtree(case_dir, ignore_errors=True)
    case_dir.mkdir(parents=True)
    args = case.args
    for placeholder, path in pictures.items():
        args = [a.replace(placeholder, str(path)) for a in args]
    result = {"case": case.name}
    for label, extra in (("gif", []), ("webp", ["--format", "webp"]),
                         ("css", ["--motion", "css"]), ("css webp", ["--motion", "css",
                                                                     "--format", "webp"])):
        base = case_dir / label.replace(" ", "-")
        run = measure(tools, [tools["plaxon-cli"], *args, *extra, "--json", str(base)], repeats=2)
        written = json.loads(run.output)
        files = [written["page"], written["animation"]["path"]]
        result[label] = {"cpu": run.cpu, "wall": run.wall,
                         "weight": sum(Path(f).stat().st_size for f in files),
                         "image": Path(written["animation"]["path"]).suffix[1:],
                         "frames": written["animation"]["frames"]}
    return result


def css_tables(results):
    out = ["### CSS motion: one picture moved by the page", "",
           "The whole download of each page (page + animation file, or page + picture): our GIF "
           "and lossless WebP frames against `--motion css` (steps timing), and each save's "
           "CPU time.", "",
           "| case | frames | GIF page KiB | WebP page KiB | CSS page KiB (picture) | CSS WebP page KiB | GIF ÷ CSS "
           "| GIF CPU | CSS CPU | CPU ratio |",
           "|---|---|---|---|---|---|---|---|---|---|"]
    goals = []
    for r in results:
        gif, webp, css, css_webp = r["gif"], r["webp"], r["css"], r["css webp"]
        weight_ratio = gif["weight"] / css["weight"]
        cpu_ratio = gif["cpu"] / max(css["cpu"], CPU_FLOOR)
        out.append(f"| {r['case']} | {gif['frames']} | {fmt_kib(gif['weight'])} | "
                   f"{fmt_kib(webp['weight'])} | {fmt_kib(css['weight'])} ({css['image']}) | "
                   f"{fmt_kib(css_webp['weight'])} | {weight_ratio:.0f}× | {gif['cpu']:.3f} s | "
                   f"{css['cpu']:.3f} s | {fmt_times(cpu_ratio)} |")
        if r["case"] in CSS_WEIGHT_GOALS:
            goal = CSS_WEIGHT_GOALS[r["case"]]
            goals.append((f"{r['case']}: CSS page ≥ {goal}× lighter than GIF",
                          f"{weight_ratio:.0f}×", weight_ratio >= goal))
        goals.append((f"{r['case']}: CSS save ≥ {CSS_CPU_GOAL}× less CPU than GIF",
                      fmt_times(cpu_ratio), cpu_ratio >= CSS_CPU_GOAL))
    out += ["", "| goal | measured | met |", "|---|---|---|"]
    out += [f"| {name} | {measured} | {fmt_met(met)} |" for name, measured, met in goals]
    return "\n".join(out)


def write_css_section(work, pictures, tools, only):
    """Runs the CSS motion cases alone and puts their tables in RESULTS.md in place of the
    CSS section of the last run, before the notes."""
    results = []
    for case in CSS_CASES:
        if only and only not in case.name:
            continue
        print(f"… css {case.name}", file=sys.stderr, flush=True)
        results.append(run_css_case(tools, work, case, pictures))
    text = css_tables(results)
    print(text)
    section = (f"{text}\n\nRun alone (`bash bench/run.sh --css-only`) on "
               f"{datetime.datetime.now():%Y-%m-%d %H:%M}, {machine()}.\n")
    replace_section("### CSS motion", section)


def write_webp_section(state):
    """Prints the WebP tables and puts them in RESULTS.md in place of the WebP section of the
    last full run, leaving the GIF tables as they were."""
    started = datetime.datetime.fromisoformat(state["started"])
    text = webp_tables(state["results"])
    print(text)
    section = (f"{text}\n\nThe WebP cases above were run alone (`bash bench/run.sh --webp-only`) "
               f"on {started:%Y-%m-%d %H:%M}, {state['machine']}; the GIF tables before them are "
               "from the full run.\n")
    replace_section("### WebP\n", section)


# The sections a partial run writes again, each up to the next of them or the notes.
SECTION_HEADINGS = ("### WebP\n", "### CSS motion")


def section_bounds(text, heading):
    """Where the section under `heading` starts and ends in a RESULTS.md text: up to the next
    of the other sections or the notes; both at the notes when there is no such section."""
    notes = text.find("\n## Notes")
    notes = notes + 1 if notes >= 0 else len(text)
    start = text.find(heading)
    if not 0 <= start < notes:
        return notes, notes
    later = [i for h in SECTION_HEADINGS if h != heading
             for i in [text.find(h, start)] if start < i < notes]
    return start, min(later, default=notes)


def kept_section(heading):
    """The section under `heading` in the present RESULTS.md, or nothing."""
    path = HERE / "RESULTS.md"
    old = path.read_text() if path.exists() else ""
    start, end = section_bounds(old, heading)
    return old[start:end]


def replace_section(heading, section):
    """Puts `section` in RESULTS.md in place of the one under `heading` (or before the notes
    when there is none), leaving the rest as it was."""
    path = HERE / "RESULTS.md"
    old = path.read_text()
    start, end = section_bounds(old, heading)
    path.write_text(old[:start] + section + "\n" + old[end:])


def machine():
    model = "unknown"
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    load = os.getloadavg()
    return (f"{os.cpu_count()} CPUs ({model}), {platform.system()} {platform.release()}; "
            f"load average at the start {load[0]:.2f}")


def versions():
    def first_line(command):
        try:
            return subprocess.run(command, capture_output=True, text=True).stdout.splitlines()[0]
        except (OSError, IndexError):
            return "not found"
    return [first_line(["ffmpeg", "-version"]), first_line(["convert", "-version"]),
            first_line(["gifsicle", "--version"])]


def recorded_sizes(saved):
    """Each case's file size in the last run that had it, as the work folder's results.json
    keeps them; empty when there is none."""
    try:
        state = json.loads(saved.read_text())
    except (OSError, ValueError):
        return {}
    return {**state.get("sizes", {}),
            **{r["case"]: r["ours"]["size"] for r in state.get("results", [])}}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="Release build folder")
    parser.add_argument("--work", required=True, help="scratch folder for frames and GIFs")
    parser.add_argument("--only", help="run only the cases whose name contains this text")
    parser.add_argument("--no-write", action="store_true", help="print, leave RESULTS.md alone")
    parser.add_argument("--webp-only", action="store_true",
                        help="our GIF and the WebP cases only; RESULTS.md keeps the other tables "
                        "of the last full run and gets the WebP section again")
    parser.add_argument("--css-only", action="store_true",
                        help="the CSS motion cases only, against our GIF and WebP saves of the "
                        "same cases; RESULTS.md gets the CSS section again")
    parser.add_argument("--render", action="store_true",
                        help="only write the tables again from the last run's results.json")
    options = parser.parse_args()
    build = Path(options.build)
    tools = {"plaxon-cli": str(build / "cli" / "plaxon-cli"),
             "gif-psnr": str(build / "bench" / "gif-psnr"),
             "panel-bench": str(build / "bench" / "panel-bench"),
             "preview-bench": str(build / "bench" / "preview-bench"),
             "run-measured": str(build / "bench" / "run-measured"),
             "webp-bench": str(build / "bench" / "webp-bench")}
    work = Path(options.work)
    work.mkdir(parents=True, exist_ok=True)

    saved = work / "results.json"
    if options.css_only:
        pictures = {"{picture}": work / "picture.ppm"}
        make_picture(pictures["{picture}"])
        write_css_section(work, pictures, tools, options.only)
        return
    if options.render:
        state = json.loads(saved.read_text())
    else:
        cases = [c for c in CASES if not options.only or options.only in c.name]
        pictures = {"{picture}": work / "picture.ppm", "{photo}": work / "photo.ppm"}
        make_picture(pictures["{picture}"])
        state = {"started": datetime.datetime.now().isoformat(), "machine": machine(),
                 "results": [], "panel": None, "preview": None,
                 "sizes": recorded_sizes(saved)}
        if any("{photo}" in c.args for c in cases):
            state["photoColors"] = make_photo(pictures["{photo}"])
            print(f"… the photo holds {state['photoColors']} colours", file=sys.stderr)
        previous = dict(state["sizes"])
        for case in cases:
            print(f"… {case.name}", file=sys.stderr, flush=True)
            result = run_case(tools, work, case, pictures, previous.get(case.name),
                              options.webp_only)
            state["results"].append(result)
            state["sizes"][case.name] = result["ours"]["size"]
            # Kept as it goes, so that a failure later loses nothing (see --render).
            saved.write_text(json.dumps(state))
        if not options.webp_only:
            panel_dir = work / "panel"
            panel_dir.mkdir(exist_ok=True)
            state["panel"] = json.loads(
                measure(tools, [tools["panel-bench"], str(panel_dir)]).output)
            print("… desktop preview", file=sys.stderr, flush=True)
            state["preview"] = run_preview_bench(tools)
        saved.write_text(json.dumps(state))

    if options.webp_only or "ffmpeg" not in state["results"][0]:
        write_webp_section(state)
        return
    text = tables(state["results"], state["panel"], state.get("preview"))
    print(text)
    if options.no_write:
        return
    started = datetime.datetime.fromisoformat(state["started"])
    header = [
        "# Benchmark results",
        "",
        f"Written by `bash bench/run.sh` on {started:%Y-%m-%d %H:%M}.",
        "",
        f"- Machine: {state['machine']}.",
        f"- Tools: {'; '.join(versions())}.",
        "- Our time is the whole `plaxon-cli` save (drawing, palette, mapping, encoding, page); "
        "ffmpeg's and ImageMagick's are their encode alone of our true frames read from PPM files. "
        "CPU time is user + system to the microsecond (`wait4`). Times are the least of up to "
        f"three runs (up to {SHORT_REPEATS} when a run takes under 0.25 s, one when it takes "
        "over 2 s); peak memory the largest.",
        "- ffmpeg runs palettegen (stats_mode=full) and paletteuse, Floyd–Steinberg or, for our "
        "undithered saves, no dithering; once as it writes by default (changed rectangles, "
        "transparency) and once with whole frames.",
        f"- ImageMagick (about 10 s a case whatever its size) runs on the first "
        f"{sum(c.magick for c in CASES)} cases only, on at most the first {MAGICK_MAX_FRAMES} "
        "frames of a case; its time and size ratios are then per frame.",
        "- PSNR is over all channels of the pixels a browser shows in all frames, followed in "
        "time (a frame may stand for several), against the true 24-bit frames; where a cell "
        "pattern is cut in, the cut-away pixels are transparent and not counted. ∞ means "
        "identical.",
    ]
    if "photoColors" in state:
        header.append(f"- The photo of the photo cases: 640×480, {state['photoColors']} colours, "
                      "made by `make_photo` in bench/bench.py.")
    header.append("")
    notes_file = HERE / "NOTES.md"
    notes = notes_file.read_text() if notes_file.exists() else ""
    # The CSS motion cases are run on their own (--css-only); their last section stays.
    css = kept_section("### CSS motion")
    (HERE / "RESULTS.md").write_text("\n".join(header) + "\n" + text + "\n\n" + css + notes)


if __name__ == "__main__":
    main()
