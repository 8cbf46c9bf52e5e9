#!/usr/bin/python3
"""Turns the sound table (sounds.py) into the MP3 files the screens play.

    build.py --out DIR --state DIR [--jobs N] [--source ROOT]

Each sound is a list of layers (synthesised with sox, spoken with espeak-ng,
or a tune from tunes/ rendered through abc2midi and fluidsynth), mixed at
their start times, shaped, brought to its group's loudness and written with
lame. A sound is made again only when its resolved recipe (or this script)
changed or its file is gone; the keys live in DIR/state/keys.json.

With --source, every ".mp3" name written in the game's code must have a
recipe, or the build fails and names the missing ones. The state folder also
receives manifest.tsv (name, group, shortest and longest length, loop) for
the tests.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import sounds  # noqa: E402

RATE = 44100
# RMS loudness of each group, dBFS; peaks never go over PEAK_CEILING. The
# spoken lines are the loudest thing in the game, music and beds well under.
LOUDNESS = {
    "speech": -15.0,
    "praise": -15.0,
    "character": -19.0,
    "effect": -21.0,
    "bed": -26.0,
    "ambience": -30.0,
    "music": -27.0,
}
PEAK_CEILING = -1.0
LOOP_EDGE_FADE = 0.004  # seconds faded in and out at the ends of a loop


def run(cmd, **kw):
    cmd = [c if isinstance(c, str) else "%g" % c for c in cmd]
    if cmd[0] == "sox":
        # Repeatable mode: noise and dither are seeded, so a recipe always makes the same sound.
        cmd = ["sox", "-R"] + cmd[1:]
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)
    if r.returncode != 0:
        raise RuntimeError("%s failed:\n%s" % (" ".join(cmd), r.stderr.strip()))
    return r


def stats(path):
    """(length s, RMS dBFS, peak dBFS) of a WAV file, as sox measures it."""
    out = run(["sox", path, "-n", "stats"]).stderr
    def field(label):
        m = re.search(r"^%s\s+(-?[\d.]+|-inf)" % re.escape(label), out, re.M)
        return float(m.group(1)) if m and m.group(1) != "-inf" else -120.0
    return field("Length s"), field("RMS lev dB"), field("Pk lev dB")


def length(path):
    return float(run(["soxi", "-D", path]).stdout.strip())


def render_layer(layer, tmp, idx):
    """Writes one layer as a WAV at RATE and returns its path."""
    out = os.path.join(tmp, "layer%d.wav" % idx)
    kind = layer["kind"]
    if kind == "sox":
        run(["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", out] + layer["args"])
    elif kind == "say":
        raw = os.path.join(tmp, "say%d.wav" % idx)
        cmd = ["espeak-ng", "-v", layer["voice"], "-s", str(layer["speed"]), "-p", str(layer["pitch"]),
               "-g", str(layer["gap"]), "-a", "160", "-w", raw]
        if layer.get("ssml"):
            cmd.append("-m")
        run(cmd + ["--", layer["text"]])
        run(["sox", raw, "-r", str(RATE), "-c", "1", "-b", "16", out] + layer["fx"])
    elif kind == "tune":
        abc = os.path.join(tmp, "tune%d.abc" % idx)
        with open(abc, "w") as f:
            f.write(layer["abc"])
        mid = os.path.join(tmp, "tune%d.mid" % idx)
        run(["abc2midi", abc, "-o", mid])
        raw = os.path.join(tmp, "tune%d_raw.wav" % idx)
        run(["fluidsynth", "-ni", "-q", "-g", "0.7", "-r", str(RATE), "-F", raw, sounds.SOUNDFONT, mid])
        run(["sox", raw, "-r", str(RATE), "-c", str(layer["channels"]), "-b", "16", out] + layer["fx"])
    else:
        raise ValueError("unknown layer kind %r" % kind)
    return out


def shape(recipe, channels, tmp):
    """Renders and mixes the layers and runs the sound's own effects."""
    parts = []
    for i, layer in enumerate(recipe["layers"]):
        path = render_layer(layer, tmp, i)
        at = layer.get("at", 0.0)
        if channels == 2 and layer["kind"] != "tune":
            stereo = os.path.join(tmp, "st%d.wav" % i)
            run(["sox", path, "-c", "2", stereo])
            path = stereo
        if at > 0:
            shifted = os.path.join(tmp, "at%d.wav" % i)
            run(["sox", path, shifted, "pad", "%.4f" % at])
            path = shifted
        parts.append(path)
    mixed = os.path.join(tmp, "mixed.wav")
    if len(parts) == 1:
        shutil.copy(parts[0], mixed)
    else:
        # -m mixes at 1/n each; loudness is set afterwards anyway.
        run(["sox", "-m"] + parts + [mixed])

    shaped = os.path.join(tmp, "shaped.wav")
    fx = list(recipe.get("fx", []))
    if recipe.get("trim"):
        # Drop the silence espeak-ng and the synths leave at both ends.
        fx += ["silence", "1", "0.01", "-50d", "reverse", "silence", "1", "0.01", "-50d", "reverse"]
    fx += recipe.get("after", [])
    run(["sox", mixed, shaped] + (fx or ["gain", "0"]))
    return shaped


def make(name, recipe, out_dir):
    group = recipe["group"]
    channels = 2 if group == "music" else 1
    limit = recipe.get("max")
    with tempfile.TemporaryDirectory(prefix="hm_sound_") as tmp:
        shaped = shape(recipe, channels, tmp)
        # A spoken line that must end in time is said a little faster until
        # it fits, rather than cut.
        tries = 0
        while recipe.get("fit") and limit and tries < 4:
            took = length(shaped)
            if took <= limit - 0.03:
                break
            faster = json.loads(json.dumps(recipe))
            for layer in faster["layers"]:
                if layer["kind"] == "say":
                    layer["speed"] = min(240, int(layer["speed"] * took / (limit - 0.06)) + 2)
            recipe = faster
            shaped = shape(recipe, channels, tmp)
            tries += 1

        cur = shaped
        if recipe.get("loop_length"):
            cur = wrap_loop(cur, recipe["loop_length"], tmp)
        if limit and length(cur) > limit:
            cut = os.path.join(tmp, "cut.wav")
            run(["sox", cur, cut, "trim", "0", "%.4f" % limit, "fade", "t", "0", "0", "0.03"])
            cur = cut

        _, rms, peak = stats(cur)
        gain = LOUDNESS[group] - rms
        gain = min(gain, PEAK_CEILING - peak)
        final = os.path.join(tmp, "final.wav")
        post = ["gain", "%.2f" % gain]
        if recipe.get("loop"):
            post += ["fade", "t", str(LOOP_EDGE_FADE), "0", str(LOOP_EDGE_FADE)]
        run(["sox", cur, "-b", "16", final] + post)

        mp3 = os.path.join(tmp, "out.mp3")
        rate = "128" if channels == 2 else "96"
        run(["lame", "--quiet", "-q", "2", "--cbr", "-b", rate, "-m", "j" if channels == 2 else "m", final, mp3])
        dest = os.path.join(out_dir, name)
        shutil.move(mp3, dest + ".part")
        os.replace(dest + ".part", dest)


def wrap_loop(path, loop_length, tmp):
    """Cuts a loop to loop_length and folds whatever rings on past the end
    (reverb, a decaying note) back onto its start, so the seam is seamless."""
    head = os.path.join(tmp, "head.wav")
    tail = os.path.join(tmp, "tail.wav")
    out = os.path.join(tmp, "wrapped.wav")
    run(["sox", path, head, "trim", "0", "%.4f" % loop_length, "pad", "0", "%.4f" % max(0.0, loop_length - length(path))])
    if length(path) > loop_length + 0.01:
        run(["sox", path, tail, "trim", "%.4f" % loop_length])
        padded = os.path.join(tmp, "tailpad.wav")
        run(["sox", tail, padded, "pad", "0", "%.4f" % loop_length, "trim", "0", "%.4f" % loop_length])
        run(["sox", "-m", "-v", "1", head, "-v", "1", padded, out, "trim", "0", "%.4f" % loop_length])
    else:
        shutil.copy(head, out)
    return out


def names_in_code(root):
    found = set()
    pattern = re.compile(r'"([^"\n]+\.mp3)"')
    for folder in ("Classes", "platform", "extensions"):
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for f in files:
                if f.endswith((".cpp", ".h", ".hpp", ".cc")):
                    with open(os.path.join(dirpath, f), encoding="utf-8", errors="replace") as fh:
                        found.update(pattern.findall(fh.read()))
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--state", required=True)
    ap.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    ap.add_argument("--source")
    ap.add_argument("--only", action="append", help="make just these names (for trying a recipe)")
    args = ap.parse_args()

    table = sounds.table()
    if args.source:
        missing = sorted(names_in_code(args.source) - set(table))
        if missing:
            sys.exit("sound: no recipe for %s (add one to sound/sounds.py)" % ", ".join(missing))

    os.makedirs(args.out, exist_ok=True)
    os.makedirs(args.state, exist_ok=True)
    keys_path = os.path.join(args.state, "keys.json")
    try:
        with open(keys_path) as f:
            keys = json.load(f)
    except (OSError, ValueError):
        keys = {}
    with open(os.path.abspath(__file__), "rb") as f:
        script = hashlib.sha1(f.read()).hexdigest()
    tools = sounds.SOUNDFONT

    def key_of(recipe):
        blob = json.dumps(recipe, sort_keys=True) + script + tools + json.dumps(LOUDNESS)
        return hashlib.sha1(blob.encode()).hexdigest()

    # A sound dropped from the table goes; only files this script wrote.
    for gone in sorted(set(keys) - set(table)):
        try:
            os.remove(os.path.join(args.out, gone))
        except OSError:
            pass
        keys.pop(gone)

    todo = [n for n in sorted(table)
            if (not args.only or n in args.only)
            and (keys.get(n) != key_of(table[n]) or not os.path.exists(os.path.join(args.out, n)))]
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(make, n, table[n], args.out): n for n in todo}
        for fut in concurrent.futures.as_completed(futures):
            n = futures[fut]
            try:
                fut.result()
                keys[n] = key_of(table[n])
            except Exception as e:  # report every failure, not just the first
                failed.append(n)
                keys.pop(n, None)
                print("sound: %s: %s" % (n, e), file=sys.stderr)
    with open(keys_path + ".part", "w") as f:
        json.dump(keys, f, indent=0, sort_keys=True)
    os.replace(keys_path + ".part", keys_path)

    with open(os.path.join(args.state, "manifest.tsv.part"), "w") as f:
        f.write("# name\tgroup\tshortest_s\tlongest_s\tloop\n")
        for n in sorted(table):
            r = table[n]
            f.write("%s\t%s\t%.3f\t%.3f\t%d\n" % (n, r["group"], r.get("min", 0.0), r.get("max") or 0.0,
                                                 1 if r.get("loop") else 0))
    os.replace(os.path.join(args.state, "manifest.tsv.part"), os.path.join(args.state, "manifest.tsv"))
    # Every sound counts as fresh for the build tool, made now or not.
    for n in table:
        path = os.path.join(args.out, n)
        if os.path.exists(path):
            os.utime(path)
    print("sound: %d made, %d up to date" % (len(todo) - len(failed), len(table) - len(todo)))
    if failed:
        sys.exit("sound: %d failed: %s" % (len(failed), ", ".join(sorted(failed))))


if __name__ == "__main__":
    main()
