#!/usr/bin/env python3
"""Prints the SHA-256 of every file plaxon-cli writes for a table of cases, so that a change
meant to keep behaviour can prove it: run it on the build before and after, and compare.

    python3 scripts/same-output.py --cli OLD/plaxon-cli > before.txt
    python3 scripts/same-output.py --cli NEW/plaxon-cli > after.txt
    diff before.txt after.txt

or in one go, `--compare OLD/plaxon-cli NEW/plaxon-cli`, which fails on any difference. The
cases are the benchmark's (bench/bench.py) in GIF and in WebP, and our own: each kind at its
defaults, with a pattern cut in and with a separate cell pattern file, lossy WebP, and every
design written above run again from the design alone. `--quick` leaves out the heavy cases.
"""

import argparse
import hashlib
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "bench"))
import bench  # noqa: E402  (the benchmark's cases and test pictures)

KINDS = {
    "moving-stripes": [],
    "rotating-stripes": [],
    "blinking-clouds": ["--seed", "3"],
    "flowing-clouds": ["--seed", "3"],
    "dynamic-picture": ["--picture", "{picture}"],
}
# Cases of our own, beside the benchmark's: every kind with and without a cell pattern.
OWN = []
for kind, extra in KINDS.items():
    base = ["--animation", kind, *extra]
    OWN += [
        (f"{kind} plain", base),
        (f"{kind} cut circle bitmap", [*base, "--rows", "3", "--cell-pattern", "{circle}"]),
        (f"{kind} cell file roundrect",
         [*base, "--columns", "4", "--cell-pattern", "roundrect", "--cell-file"]),
        (f"{kind} cut rect no dither", [*base, "--cell-pattern", "rect", "--no-dither"]),
    ]
OWN += [
    ("table only", ["--rows", "4", "--columns", "5", "--cell-color", "Navy"]),
    ("table only cell file", ["--cell-pattern", "{circle}", "--cell-file"]),
    ("moving-stripes background stripes",
     ["--animation", "moving-stripes", "--background-stripes", "--angle", "30"]),
    ("flowing-clouds quality 60", ["--animation", "flowing-clouds", "--seed", "3",
                                   "--format", "webp", "--quality", "60"]),
    ("dynamic-picture quality 80 cut",
     ["--animation", "dynamic-picture", "--picture", "{picture}", "--format", "webp",
      "--quality", "80", "--cell-pattern", "roundrect"]),
]
HEAVY_WORDS = ("heavy", "1200x800", "1600x1000", "photo", "640x360", "600x400", "800x500")


def cases(quick):
    """(name, arguments) of every case; the benchmark's in both formats."""
    table = []
    for case in bench.CASES:
        if quick and any(word in case.setting for word in HEAVY_WORDS):
            continue
        table.append((case.name, case.args))
        table.append((case.name + " webp", [*case.args, "--format", "webp"]))
    for name, args in OWN:
        table.append((name, args))
        if "--format" not in args:
            table.append((name + " webp", [*args, "--format", "webp"]))
    return table


def make_circle(path, size=48):
    """A cell pattern bitmap: a black circle on white, as binary PPM."""
    middle = (size - 1) / 2
    data = bytearray()
    for y in range(size):
        for x in range(size):
            inside = (x - middle) ** 2 + (y - middle) ** 2 <= (size / 2 - 3) ** 2
            data += bytes(3) if inside else b"\xff\xff\xff"
    path.write_bytes(f"P6\n{size} {size}\n255\n".encode() + bytes(data))


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def run(cli, args, cwd):
    result = subprocess.run([str(cli), "-q", *args], cwd=cwd, capture_output=True, text=True)
    return result.returncode, result.stderr.strip()


def hashes(cli, work, quick):
    """Lines "digest  case/file" (or "exit N ..." when a run fails) for every case."""
    pictures = work / "pictures"
    pictures.mkdir()
    bench.make_picture(pictures / "picture.ppm")
    make_circle(pictures / "circle.ppm")
    if not quick:
        bench.make_photo(pictures / "photo.ppm")
    lines = []
    for name, args in cases(quick):
        folder = work / name.replace(" ", "-")
        # The pictures sit beside the design, which then names them relative to itself: the
        # same text whatever folder the run works in.
        for sub in ("out", "again"):
            (folder / sub).mkdir(parents=True)
            for picture in pictures.iterdir():
                shutil.copy(picture, folder / sub / picture.name)
        for placeholder in ("picture", "photo", "circle"):
            args = [a.replace("{" + placeholder + "}", f"out/{placeholder}.ppm") for a in args]
        code, message = run(cli, [*args, "out/case"], folder)
        if code != 0:
            lines.append(f"exit {code}  {name}: {message}")
            continue
        # The design alone must write the same files again.
        shutil.copy(folder / "out" / "case.plaxon", folder / "again" / "case.plaxon")
        code, message = run(cli, ["--design", "again/case.plaxon", "again/case"], folder)
        if code != 0:
            lines.append(f"exit {code}  {name} again: {message}")
        for sub in ("out", "again"):
            for file in sorted((folder / sub).iterdir()):
                if file.suffix == ".ppm":
                    continue
                lines.append(f"{digest(file)}  {name}/{sub}/{file.name}")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", help="the plaxon-cli to run")
    parser.add_argument("--compare", nargs=2, metavar=("OLD", "NEW"),
                        help="two plaxon-cli programs whose files must be the same")
    parser.add_argument("--quick", action="store_true", help="leave out the heavy cases")
    options = parser.parse_args()
    if bool(options.cli) == bool(options.compare):
        parser.error("give --cli or --compare")
    programs = options.compare or [options.cli]
    results = []
    for cli in programs:
        with tempfile.TemporaryDirectory(prefix="plaxon-same-") as work:
            results.append(hashes(Path(cli).resolve(), Path(work), options.quick))
    if not options.compare:
        print("\n".join(results[0]))
        return 0
    old, new = results
    differences = sorted(set(old) ^ set(new))
    for line in differences:
        print(("- " if line in old else "+ ") + line)
    print(f"same-output: {len(new)} files, {len(differences)} lines differ", file=sys.stderr)
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
