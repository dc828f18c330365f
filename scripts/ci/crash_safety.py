#!/usr/bin/env python3
"""Kills the headless game with SIGKILL at random moments while it saves over and over, and checks
after every kill that userData.json and settings.json are each a complete file holding the last
value written or an earlier one (never lost, never reset), and that the next start leaves both
byte for byte as they are.

    python3 scripts/ci/crash_safety.py EXE [KILLS] [--seed N]
"""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SAVES = 4000  # lines of the saving script: more than any kill lets it reach
PROFILE_KEYS = ["currentHero", "coins", "coinsLastRound", "highestScore", "totalScore",
                "highestGuest", "totalGuest", "heroUpgrades"]


def run(exe, data, script, timeout=60):
    return subprocess.run([exe, "--headless", "--seed", "1", "--data-dir", data, "--script", script],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=timeout)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check(data, last_coins, last_counter, where):
    """The two files as they must be after a kill; returns their bytes and values."""
    problems = []
    files = {}
    for name in ("userData.json", "settings.json"):
        path = os.path.join(data, name)
        if not os.path.isfile(path):
            problems.append(f"{where}: {name} is missing")
            continue
        files[name] = read(path)
    if problems:
        return problems, files, last_coins, last_counter
    try:
        profile = json.loads(files["userData.json"])
        settings = json.loads(files["settings.json"])
    except ValueError as error:
        return [f"{where}: a file is not complete JSON: {error}"], files, last_coins, last_counter
    if list(profile.keys()) != PROFILE_KEYS:
        problems.append(f"{where}: userData.json has the keys {list(profile.keys())}")
    coins = profile.get("coins", -1)
    counter = settings.get("crashCounter", 0)
    if coins < last_coins:
        problems.append(f"{where}: coins went back from {last_coins} to {coins} (lost or reset)")
    if counter < last_counter:
        problems.append(f"{where}: crashCounter went back from {last_counter} to {counter} (lost or reset)")
    if settings.get("firstTime") != 0:
        problems.append(f"{where}: settings.json lost firstTime (reset)")
    return problems, files, coins, counter


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--seed")]
    seed = next((int(a.split("=", 1)[1]) for a in sys.argv[1:] if a.startswith("--seed=")), None)
    exe = os.path.abspath(args[0])
    kills = int(args[1]) if len(args) > 1 else 300
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="tobberly-crash-")
    data = os.path.join(work, "data")
    idle = os.path.join(work, "idle.tob")
    with open(idle, "w") as f:
        f.write("frames 2\n")
    try:
        # A first start makes both files and settles the first-start keys.
        first = run(exe, data, idle)
        if first.returncode != 0:
            print(first.stderr.decode(errors="replace"))
            return 1
        coins = counter = 0
        problems = []
        killed = finished = inside_save = damaged = 0
        for round_number in range(1, kills + 1):
            script = os.path.join(work, "saves.tob")
            with open(script, "w") as f:
                for k in range(1, SAVES + 1):
                    f.write(f"set profile coins {coins + k}\nset setting crashCounter {counter + k}\n")
            proc = subprocess.Popen([exe, "--headless", "--seed", "1", "--data-dir", data, "--script", script],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.02, 0.5))
            if proc.poll() is None:
                proc.send_signal(signal.SIGKILL)
                killed += 1
                proc.wait()
                # A temporary file beside the two means the kill cut a save short.
                if any(n.endswith(".tmp") for n in os.listdir(data)):
                    inside_save += 1
            else:
                finished += 1
            proc.wait()
            where = f"kill {round_number}"
            found, files, coins, counter = check(data, coins, counter, where)
            problems += found
            if found:
                break
            # The next start must leave both files alone (and clear what the kill left behind).
            after = run(exe, data, idle)
            for name, before in files.items():
                if read(os.path.join(data, name)) != before:
                    problems.append(f"{where}: the next start changed {name}")
            if after.returncode != 0:
                problems.append(f"{where}: the next start failed: {after.stderr.decode(errors='replace')[-500:]}")
            damaged += sum(".damaged" in n for n in os.listdir(data))
            left = [n for n in os.listdir(data) if n.endswith(".tmp") or ".damaged" in n]
            if left:
                problems.append(f"{where}: the next start left {left}")
            if problems:
                break
        print(f"crash safety: {killed} kills ({inside_save} inside a save, a temporary file left), "
              f"{finished} runs ended before their kill, {damaged} files set aside as damaged, "
              f"last coins {coins}, last crashCounter {counter}, problems {len(problems)}")
        for problem in problems:
            print("  " + problem)
        return 1 if problems else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
