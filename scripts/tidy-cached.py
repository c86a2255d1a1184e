#!/usr/bin/env python3
"""Runs clang-tidy over the sources of src/ listed in a compile_commands.json, skipping every file
whose last check came out clean and whose input has not changed since.

The input of a check is the preprocessed file (comments kept, for NOLINT; the checkout's own path
replaced, so another clone of the same sources hits the same entry), the .clang-tidy and the
clang-tidy version; its SHA-256 names an empty file in the cache folder. Only clean results are
remembered: a file with findings is checked, and its findings shown, on every run."""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys
from pathlib import Path


def cache_folder():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return Path(base) / "ordalo-tidy"


def source_entries(build_dir, root, wanted):
    with open(build_dir / "compile_commands.json", encoding="utf-8") as f:
        entries = json.load(f)
    src = root / "src"
    chosen = {}
    for entry in entries:
        path = Path(entry["directory"], entry["file"]).resolve()
        if path.suffix != ".cpp" or src not in path.parents:
            continue
        if wanted and path not in wanted:
            continue
        # A source built into two targets (the program's main) is checked once.
        chosen.setdefault(path, entry)
    return chosen


def preprocess_command(entry, path, include_dir):
    args = entry.get("arguments") or shlex.split(entry["command"])
    # clang++ is the front end clang-tidy uses, and it keeps the comments a tenth faster than g++.
    out = ["clang++"]
    skip = False
    for arg in args[1:]:
        if skip:
            skip = False
            continue
        if arg == "-o":
            skip = True
            continue
        if arg == "-c" or Path(entry["directory"], arg).resolve() == path:
            continue
        out.append(arg)
    return out + ["-I", str(include_dir), "-E", "-C", str(path)]


def check(path, entry, root, build_dir, include_dir, salt, cache):
    pre = subprocess.run(preprocess_command(entry, path, include_dir), cwd=entry["directory"],
                         capture_output=True, check=False)
    key = None
    if pre.returncode == 0:
        text = pre.stdout.replace(str(root).encode(), b"@ROOT@")
        digest = hashlib.sha256(salt)
        digest.update(str(path.relative_to(root)).encode() + b"\0")
        digest.update(text)
        key = digest.hexdigest()
        if (cache / key[:2] / key).exists():
            return path, True, True, ""
    tidy = subprocess.run(["clang-tidy", "-p", str(build_dir), "--quiet",
                           f"--extra-arg=-I{include_dir}", str(path)],
                          capture_output=True, text=True, check=False)
    output = tidy.stdout + "".join(line + "\n" for line in tidy.stderr.splitlines()
                                   if "warnings generated" not in line)
    clean = tidy.returncode == 0 and "warning:" not in output and "error:" not in output
    if clean and key:
        (cache / key[:2]).mkdir(parents=True, exist_ok=True)
        (cache / key[:2] / key).touch()
    return path, clean, False, output


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--include-dir", required=True, help="the generated form headers")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()

    root = Path(__file__).resolve().parent.parent
    build_dir = (root / args.build_dir).resolve()
    include_dir = (root / args.include_dir).resolve()
    wanted = {Path(f).resolve() for f in args.files}
    entries = source_entries(build_dir, root, wanted)
    if not entries:
        print("tidy: no sources to check", file=sys.stderr)
        return 1

    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout
    salt = version + b"\0" + (root / ".clang-tidy").read_bytes() + b"\0"
    cache = cache_folder()

    failed = []
    cached = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        # The largest files first: the slowest checks start early and the last ones are short.
        order = sorted(entries.items(), key=lambda item: -item[0].stat().st_size)
        jobs = [pool.submit(check, path, entry, root, build_dir, include_dir, salt, cache)
                for path, entry in order]
        for job in concurrent.futures.as_completed(jobs):
            path, clean, hit, output = job.result()
            cached += hit
            if not clean:
                failed.append(path)
                sys.stdout.write(output)
                sys.stdout.flush()

    print(f"tidy: {len(entries)} files, {cached} unchanged since a clean check, "
          f"{len(failed)} with findings")
    for path in sorted(failed):
        print(f"tidy: findings in {path.relative_to(root)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
