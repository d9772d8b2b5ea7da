#!/usr/bin/env bash
# Prints the table of where players wait (scene builds, the frames after one, also after the town map's
# fade-out, start-up, headless frame rate, the shop's frame time, peak memory, a music switch) from
# build/bench/tembrow_bench and build/tembrow. Every row runs RUNS times (default 5), each in a process of its own, and shows the
# median with the lowest and highest in brackets.
# Desktop rows use SDL's offscreen driver on Mesa llvmpipe, each frame timed until llvmpipe has finished it.
# The machine's load average is printed before and after: the figures swing with it.
# The whole-game row (ROWS=game, also in all) plays `--autoplay win:0` headless from the title to the end,
# pinned to one core with taskset (GAME_CORE, default 0), GAME_RUNS times (default 3), each in a private game
# directory.
#
#   scripts/bench.sh [BUILD_DIR]        RUNS=3 scripts/bench.sh        ROWS=headless scripts/bench.sh
set -euo pipefail
BUILD=${1:-build}
export RUNS=${RUNS:-5} ROWS=${ROWS:-all} BUILD
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
[ -x "$BUILD/bench/tembrow_bench" ] || { echo "bench: no $BUILD/bench/tembrow_bench (build with TEMBROW_BENCH=ON)" >&2; exit 1; }

exec python3 - <<'EOF'
import json, os, statistics, subprocess, time

build, runs, rows = os.environ["BUILD"], int(os.environ["RUNS"]), os.environ["ROWS"]
bench = os.path.join(build, "bench", "tembrow_bench")

def bench_runs(name, counters):
    """One process per run; returns {counter: [value per run]} ('real_ms' = real time per iteration)."""
    out = {c: [] for c in counters}
    for _ in range(runs):
        text = subprocess.run([bench, "--benchmark_filter=^" + name + "$", "--benchmark_format=json"],
                              capture_output=True, text=True).stdout
        b = [x for x in json.loads(text)["benchmarks"] if x.get("run_type") == "iteration"]
        if not b or b[0].get("error_occurred"):
            raise SystemExit("bench: %s failed: %s" % (name, b[0].get("error_message") if b else "no result"))
        for c in counters:
            if c == "real_ms":
                unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b[0]["time_unit"]]
                out[c].append(b[0]["real_time"] * unit)
            else:
                out[c].append(b[0][c])
    return out

def startup_runs():
    ms = []
    for _ in range(runs):
        t = time.monotonic()
        subprocess.run([os.path.join(build, "tembrow"), "--fast", "--frames", "1"], capture_output=True, check=True)
        ms.append((time.monotonic() - t) * 1000)
    return ms

def game_runs():
    """Wall seconds and frames of whole headless games played by the autoplayer on one core (GAME_CORE)."""
    import re, shutil, tempfile
    secs, frames = [], 0
    data = os.path.abspath(os.path.join(build, "DATA"))
    for _ in range(int(os.environ.get("GAME_RUNS", "3"))):
        game = tempfile.mkdtemp()
        os.makedirs(os.path.join(game, "DATA", "SAVE"))
        for d in os.listdir(data):
            if d != "SAVE": os.symlink(os.path.join(data, d), os.path.join(game, "DATA", d))
        t = time.monotonic()
        p = subprocess.run(["taskset", "-c", os.environ.get("GAME_CORE", "0"), os.path.join(build, "tembrow"), "--headless", "--game-dir", game,
                            "--autoplay", "win:0"], capture_output=True, text=True)
        secs.append(time.monotonic() - t)
        m = re.search(r"frame (\d+)", p.stderr.strip().splitlines()[-1] if p.stderr.strip() else "")
        frames = int(m.group(1)) if m else 0
        shutil.rmtree(game)
    return secs, frames

def fmt(values, unit, digits=0):
    f = "%%.%df" % digits
    return (f + " %s (" + f + "-" + f + ")") % (statistics.median(values), unit, min(values), max(values))

def load():
    return open("/proc/loadavg").read().split()[0:3]

table = []
def row(what, value):
    table.append((what, value))
    print("  measured: %s: %s" % (what, value), flush=True)

print("load average before: %s (%d cores), %d runs per row" % (" ".join(load()), os.cpu_count(), runs))
desktop = rows in ("all", "desktop")
headless = rows in ("all", "headless")
if desktop:
    for scene, label in ((8, "story scene build"), (5, "sale day build"), (3, "town map build")):
        r = bench_runs("BM_SceneBuildDesktop/scene:%d/arg:0/iterations:6" % scene, ["first_ms", "next_ms", "peak_rss_MiB"])
        row("%s, desktop: first / next" % label, fmt(r["first_ms"], "ms") + " / " + fmt(r["next_ms"], "ms", 1))
        if scene == 8: story_rss = r["peak_rss_MiB"]
        if scene == 5: sale_rss = r["peak_rss_MiB"]
    r = bench_runs("BM_SceneBuildThenFrames/scene:5/iterations:1", ["after_median_ms", "after_max_ms"])
    row("the 120 frames after the sale day's first build (textures still on their way), desktop: median / longest",
        fmt(r["after_median_ms"], "ms", 1) + " / " + fmt(r["after_max_ms"], "ms", 1))
    for scene, label in ((5, "sale day build"), (8, "story scene build")):
        r = bench_runs("BM_SceneBuildAfterFade/scene:%d/iterations:4/real_time" % scene, ["first_ms", "next_ms"])
        row("%s after the town map's fade-out, desktop: first / next" % label,
            fmt(r["first_ms"], "ms") + " / " + fmt(r["next_ms"], "ms", 1))
if headless:
    for scene, label in ((3, "town map build"), (8, "story build"), (5, "sale day build")):
        r = bench_runs("BM_SceneBuildHeadless/scene:%d/arg:0/iterations:9" % scene, ["first_ms", "next_ms"])
        row("%s, headless: first / next" % label, fmt(r["first_ms"], "ms") + " / " + fmt(r["next_ms"], "ms", 1))
if desktop:
    row("start-up to the first title frame, desktop `tembrow --fast --frames 1`", fmt(startup_runs(), "ms"))
if headless:
    r = bench_runs("BM_HeadlessOpenPhase/iterations:15", ["frames/s", "customers_mean", "customers_peak"])
    row("headless open phase at speed 10, the rush of a busy day (%.0f customers, at most %d)"
        % (statistics.median(r["customers_mean"]), statistics.median(r["customers_peak"])),
        fmt([v / 1000 for v in r["frames/s"]], "k frames/s", 1))
if desktop:
    r = bench_runs("BM_ShopFrame30SkinnedCustomers/readback:0/real_time", ["real_ms"])
    row("the shop with 30 skinned customers, desktop frame until glFinish", fmt(r["real_ms"], "ms", 1))
    r = bench_runs("BM_DesktopLongSession/iterations:1", ["peak_rss_MiB"])
    row("peak RSS, desktop: 6 sale day builds / 6 story builds / every scene twice round",
        fmt(sale_rss, "MiB") + " / " + fmt(story_rss, "MiB") + " / " + fmt(r["peak_rss_MiB"], "MiB"))
    streamed = bench_runs("BM_MusicSwitch/stream:1/iterations:40", ["real_ms"])["real_ms"]
    decoded = bench_runs("BM_MusicSwitch/stream:0/iterations:40", ["real_ms"])["real_ms"]
    row("music switch, desktop: streamed / decoded whole", fmt(streamed, "ms", 3) + " / " + fmt(decoded, "ms", 1))
if rows in ("all", "game"):
    secs, frames = game_runs()
    row("a whole game headless, `--autoplay win:0` (%d frames), one core, %d runs" % (frames, len(secs)),
        fmt(secs, "s", 1) + ", %.0f us a frame" % (statistics.median(secs) * 1e6 / max(frames, 1)))
print("load average after: %s" % " ".join(load()))
print()
print("| what | median (lowest-highest) of %d runs |" % runs)
print("|---|---|")
for what, value in table:
    print("| %s | %s |" % (what, value))
EOF
