#!/usr/bin/env python3
"""Benchmarks plaxon-cli's animation saves against ffmpeg, ImageMagick and gifsicle.

For each case: time, CPU and peak memory of our whole save; the true 24-bit frames
(--dump-frames) encoded by the other tools; sizes and PSNR of every decoded GIF against the
true frames. Prints the tables and writes them to bench/RESULTS.md. Run through bench/run.sh,
which builds the programs first.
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

HERE = Path(__file__).resolve().parent

# ImageMagick quantises every frame with its own tree; on long animations it is given only the
# first frames, and its figures are compared per frame.
MAGICK_MAX_FRAMES = 20

HEAVY = ["--width", "600", "--height", "400"]
CASES = [
    ("moving-stripes", "defaults", ["--animation", "moving-stripes"]),
    ("moving-stripes", "heavy", ["--animation", "moving-stripes", *HEAVY, "--speed", "3",
                                 "--stripes", "3", "--stripe-width", "40",
                                 "--stripe-distance", "60"]),
    ("rotating-stripes", "defaults", ["--animation", "rotating-stripes"]),
    ("rotating-stripes", "heavy", ["--animation", "rotating-stripes", *HEAVY, "--speed", "3",
                                   "--stripes", "5", "--stripe-width", "8",
                                   "--stripe-distance", "12"]),
    ("blinking-clouds", "defaults", ["--animation", "blinking-clouds", "--seed", "1"]),
    ("blinking-clouds", "heavy 100 frames", ["--animation", "blinking-clouds", "--seed", "1",
                                             *HEAVY, "--length", "10"]),
    ("blinking-clouds", "heavy 1000 frames", ["--animation", "blinking-clouds", "--seed", "1",
                                              *HEAVY, "--length", "100"]),
    ("flowing-clouds", "defaults", ["--animation", "flowing-clouds", "--seed", "1"]),
    ("flowing-clouds", "heavy", ["--animation", "flowing-clouds", "--seed", "1", *HEAVY,
                                 "--speed", "1", "--angle", "30"]),
    ("dynamic-picture", "defaults", ["--animation", "dynamic-picture", "--picture", "{picture}"]),
    ("dynamic-picture", "heavy", ["--animation", "dynamic-picture", "--picture", "{picture}",
                                  *HEAVY, "--speed", "1", "--angle", "0"]),
]


class Run:
    """One measured process: wall and CPU seconds, peak resident memory in MiB."""

    def __init__(self, wall, cpu, peak_mib, output):
        self.wall = wall
        self.cpu = cpu
        self.peak_mib = peak_mib
        self.output = output


def measure(command, repeats=1):
    """Runs `command` under /usr/bin/time; with repeats > 1 keeps the fastest of that many runs
    while they are short (other work on the machine only ever slows a run down). The peak
    memory is the command's own: a forked Python would count its own pages in the child's."""
    best = None
    for attempt in range(repeats):
        with tempfile.NamedTemporaryFile("r") as report:
            start = time.perf_counter()
            run = subprocess.run(["/usr/bin/time", "-o", report.name, "-f", "%U %S %M",
                                  *map(str, command)], capture_output=True, text=True)
            wall = time.perf_counter() - start
            if run.returncode != 0:
                raise RuntimeError(f"{' '.join(map(str, command))} failed:\n{run.stderr}")
            user, system, peak_kib = report.read().split()[-3:]
        result = Run(wall, float(user) + float(system), int(peak_kib) / 1024, run.stdout)
        if best is None or result.wall < best.wall:
            best = result
        if wall > 2.0:
            break
    return best


def psnr_of(tools, gif, frames_dir):
    run = subprocess.run([tools["gif-psnr"], gif, frames_dir], capture_output=True, text=True)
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


def ffmpeg_command(frames_dir, fps, out, whole_frames):
    command = ["ffmpeg", "-v", "error", "-y", "-framerate", f"{fps:g}",
               "-i", str(Path(frames_dir) / "frame-%05d.ppm"),
               "-filter_complex",
               "split[a][b];[a]palettegen=stats_mode=full[p];"
               "[b][p]paletteuse=dither=floyd_steinberg",
               "-loop", "0"]
    if whole_frames:
        command += ["-gifflags", "-offsetting-transdiff"]
    return command + [str(out)]


def run_case(tools, work, kind, setting, args, picture):
    name = f"{kind} {setting}"
    case_dir = work / name.replace(" ", "-")
    shutil.rmtree(case_dir, ignore_errors=True)
    frames_dir = case_dir / "frames"
    frames_dir.mkdir(parents=True)
    args = [a.replace("{picture}", str(picture)) for a in args]
    ours_gif = case_dir / "ours.gif"
    cli = [tools["plaxon-cli"], *args, "--json", str(case_dir / "ours")]

    ours = measure(cli, repeats=3)
    summary = json.loads(ours.output)["animation"]
    frames = summary["frames"]
    delay = summary["delay"]
    # The same save again, writing its true frames for the other tools and for PSNR.
    subprocess.run([*cli[:-1], "--dump-frames", str(frames_dir), str(case_dir / "dumped")],
                   check=True, capture_output=True)
    if not filecmp_same(ours_gif, case_dir / "dumped.gif"):
        raise RuntimeError(f"{name}: the save is not repeatable (set a seed)")

    result = {"case": name, "kind": kind, "setting": setting, "frames": frames,
              "width": summary["width"], "height": summary["height"],
              "colors": summary["colors"], "delay": delay,
              "ours": {"wall": ours.wall, "cpu": ours.cpu, "peak": ours.peak_mib,
                       "size": ours_gif.stat().st_size,
                       **psnr_of(tools, ours_gif, frames_dir)}}

    fps = 100.0 / delay if delay > 0 else 10.0
    for label, whole in (("ffmpeg", False), ("ffmpeg whole", True)):
        out = case_dir / f"{label.replace(' ', '-')}.gif"
        run = measure(ffmpeg_command(frames_dir, fps, out, whole), repeats=2)
        result[label] = {"wall": run.wall, "cpu": run.cpu, "peak": run.peak_mib,
                         "size": out.stat().st_size, **psnr_of(tools, out, frames_dir)}

    # ImageMagick on the first frames only when the animation is long.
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
    run = measure(["convert", "-loop", "0", "-delay", str(delay), "-dither", "FloydSteinberg",
                   "-colors", "256", *inputs, str(out)])
    result["imagemagick"] = {"wall": run.wall, "cpu": run.cpu, "peak": run.peak_mib,
                             "size": out.stat().st_size, "frames": magick_frames,
                             **psnr_of(tools, out, magick_dir)}

    out = case_dir / "gifsicle.gif"
    run = measure(["gifsicle", "-O3", str(ours_gif), "-o", str(out)])
    result["gifsicle -O3"] = {"wall": run.wall, "size": out.stat().st_size}

    shutil.rmtree(frames_dir)
    shutil.rmtree(magick_dir, ignore_errors=True)
    return result


def filecmp_same(a, b):
    return Path(a).read_bytes() == Path(b).read_bytes()


def fmt_psnr(value):
    return "∞" if value is None else f"{value:.2f}"


def fmt_mib(value):
    return f"{value:.1f}"


def fmt_kib(size):
    return f"{size / 1024:.1f}"


def ratio(a, b):
    return f"{a / b:.3f}" if b else "–"


def psnr_margin(ours, theirs):
    """Ours minus theirs in dB; ∞ when only ours is exact."""
    if ours is None:
        return "+∞" if theirs is not None else "0 (both exact)"
    if theirs is None:
        return "−∞"
    return f"{ours - theirs:+.2f} dB"


def tables(results, panel):
    lines = []
    lines.append("### Our save\n")
    lines.append("| case | size | frames | true colours | palette | wall s | CPU s | peak MiB "
                 "| file KiB | PSNR dB |")
    lines.append("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r in results:
        o = r["ours"]
        lines.append(f"| {r['case']} | {r['width']}×{r['height']} | {r['frames']} "
                     f"| {o['trueColors']} | {r['colors']} "
                     f"| {o['wall']:.3f} | {o['cpu']:.3f} | {fmt_mib(o['peak'])} "
                     f"| {fmt_kib(o['size'])} | {fmt_psnr(o['psnr'])} |")
    lines.append("\n### The other tools on the same frames\n")
    lines.append("| case | tool | frames | wall s | CPU s | peak MiB | file KiB | PSNR dB |")
    lines.append("|---|---|---:|---:|---:|---:|---:|---:|")
    for r in results:
        for tool in ("ffmpeg", "ffmpeg whole", "imagemagick"):
            t = r[tool]
            lines.append(f"| {r['case']} | {tool} | {t.get('frames', r['frames'])} "
                         f"| {t['wall']:.3f} | {t['cpu']:.3f} | {fmt_mib(t['peak'])} "
                         f"| {fmt_kib(t['size'])} | {fmt_psnr(t['psnr'])} |")
        lines.append(f"| {r['case']} | gifsicle -O3 (our file) | {r['frames']} "
                     f"| {r['gifsicle -O3']['wall']:.3f} | | | "
                     f"{fmt_kib(r['gifsicle -O3']['size'])} | |")
    lines.append("\n### Ratios, ours ÷ theirs\n")
    lines.append("Time is wall time; ImageMagick's time and size are taken per frame when it had "
                 "only the first frames. PSNR is ours minus theirs.\n")
    lines.append("| case | time ÷ ffmpeg | time ÷ ffmpeg whole | CPU ÷ ffmpeg whole "
                 "| time ÷ ImageMagick | size ÷ ffmpeg | size ÷ ffmpeg whole "
                 "| size ÷ ImageMagick | size ÷ gifsicle -O3 | PSNR − ffmpeg "
                 "| PSNR − ImageMagick | peak ÷ ffmpeg |")
    lines.append("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r in results:
        o, f, w, m = r["ours"], r["ffmpeg"], r["ffmpeg whole"], r["imagemagick"]
        share = m["frames"] / r["frames"]
        lines.append(
            f"| {r['case']} | {ratio(o['wall'], f['wall'])} | {ratio(o['wall'], w['wall'])} "
            f"| {ratio(o['cpu'], w['cpu'])} | {ratio(o['wall'] * share, m['wall'])} "
            f"| {ratio(o['size'], f['size'])} | {ratio(o['size'], w['size'])} "
            f"| {ratio(o['size'] * share, m['size'])} "
            f"| {ratio(o['size'], r['gifsicle -O3']['size'])} "
            f"| {psnr_margin(o['psnr'], f['psnr'])} | {psnr_margin(o['psnr'], m['psnr'])} "
            f"| {ratio(o['peak'], f['peak'])} |")
    lines.append("\n### Goals\n")
    lines.append("| goal | result | met |")
    lines.append("|---|---|---|")
    for goal, text, met in goals(results, panel):
        lines.append(f"| {goal} | {text} | {'yes' if met else '**no**'} |")
    return "\n".join(lines)


def goals(results, panel):
    out = []
    # Against the faster of ffmpeg's two runs: the encode alone, reading the frames included.
    speed = [(r["case"], min(r["ffmpeg"]["wall"], r["ffmpeg whole"]["wall"]) / r["ours"]["wall"])
             for r in results]
    worst = min(speed, key=lambda s: s[1])
    out.append(("whole save ≥ 5× faster than ffmpeg (wall, faster of its two runs)",
                f"slowest margin {worst[1]:.1f}× ({worst[0]})", worst[1] >= 5))
    # /usr/bin/time counts CPU time in hundredths: a save quicker than that counts as one.
    cpu = [(r["case"],
            min(r["ffmpeg"]["cpu"], r["ffmpeg whole"]["cpu"]) / max(r["ours"]["cpu"], 0.01))
           for r in results]
    worst = min(cpu, key=lambda s: s[1])
    out.append(("the same in CPU time", f"slowest margin {worst[1]:.1f}× ({worst[0]})",
                worst[1] >= 5))

    def no_worse(r):
        o, f, w = r["ours"]["psnr"], r["ffmpeg"]["psnr"], r["ffmpeg whole"]["psnr"]
        return o is None or all(t is not None and o >= t for t in (f, w))
    bad = [r["case"] for r in results if not no_worse(r)]
    out.append(("PSNR ≥ ffmpeg's on every case", "below on: " + ", ".join(bad) if bad
                else "at or above on every case", not bad))
    exact = [r for r in results if r["ours"]["trueColors"] <= 255]
    bad = [r["case"] for r in exact if r["ours"]["psnr"] is not None]
    out.append(("exact (∞ PSNR) for ≤ 255 colours",
                f"{len(exact) - len(bad)} of {len(exact)} such cases exact", not bad))
    bad = [(r["case"], r["ours"]["size"] / r["ffmpeg whole"]["size"]) for r in results
           if r["ours"]["size"] > r["ffmpeg whole"]["size"]]
    largest = max((r["ours"]["size"] / r["ffmpeg whole"]["size"], r["case"]) for r in results)
    out.append(("file size ≤ ffmpeg's whole-frame output",
                "larger on: " + ", ".join(f"{c} ({x:.2f}×)" for c, x in bad) if bad
                else f"largest ratio {largest[0]:.3f} ({largest[1]})", not bad))
    by_case = {r["case"]: r for r in results}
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
    return out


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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="Release build folder")
    parser.add_argument("--work", required=True, help="scratch folder for frames and GIFs")
    parser.add_argument("--only", help="run only the cases whose name contains this text")
    parser.add_argument("--no-write", action="store_true", help="print, leave RESULTS.md alone")
    parser.add_argument("--render", action="store_true",
                        help="only write the tables again from the last run's results.json")
    options = parser.parse_args()
    build = Path(options.build)
    tools = {"plaxon-cli": str(build / "cli" / "plaxon-cli"),
             "gif-psnr": str(build / "bench" / "gif-psnr"),
             "panel-bench": str(build / "bench" / "panel-bench")}
    work = Path(options.work)
    work.mkdir(parents=True, exist_ok=True)
    picture = work / "picture.ppm"
    make_picture(picture)

    saved = work / "results.json"
    if options.render:
        state = json.loads(saved.read_text())
        results, panel, where = state["results"], state["panel"], state["machine"]
        started = datetime.datetime.fromisoformat(state["started"])
    else:
        started = datetime.datetime.now()
        where = machine()
        results = []
        panel = None
        for kind, setting, args in CASES:
            name = f"{kind} {setting}"
            if options.only and options.only not in name:
                continue
            print(f"… {name}", file=sys.stderr, flush=True)
            results.append(run_case(tools, work, kind, setting, args, picture))
            # Kept as it goes, so that a failure later loses nothing (see --render).
            saved.write_text(json.dumps({"started": started.isoformat(), "machine": where,
                                         "results": results, "panel": panel}))
        panel_dir = work / "panel"
        panel_dir.mkdir(exist_ok=True)
        panel = json.loads(measure([tools["panel-bench"], str(panel_dir)]).output)
        saved.write_text(json.dumps({"started": started.isoformat(), "machine": where,
                                     "results": results, "panel": panel}))

    text = tables(results, panel)
    print(text)
    if options.no_write:
        return
    header = [
        "# Benchmark results",
        "",
        f"Written by `bash bench/run.sh` on {started:%Y-%m-%d %H:%M}.",
        "",
        f"- Machine: {where}.",
        f"- Tools: {'; '.join(versions())}.",
        "- Our time is the whole `plaxon-cli` save (drawing, palette, mapping, encoding, page); "
        "ffmpeg's and ImageMagick's are their encode alone of our true frames read from PPM files. "
        "Times are the fastest of up to three runs (one when a run takes over 2 s).",
        f"- ImageMagick gets at most the first {MAGICK_MAX_FRAMES} frames of a case; its "
        "time and size ratios are then per frame.",
        "- PSNR is over all pixels and channels of all frames as a browser shows them, against "
        "the true 24-bit frames; ∞ means identical.",
        "",
    ]
    notes_file = HERE / "NOTES.md"
    notes = notes_file.read_text() if notes_file.exists() else ""
    (HERE / "RESULTS.md").write_text("\n".join(header) + "\n" + text + "\n\n" + notes)


if __name__ == "__main__":
    main()
