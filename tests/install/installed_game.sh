#!/usr/bin/env bash
# The installed game, as a family gets it: `cmake --install` into a fresh
# prefix, then the executable run headless from an unrelated folder must find
# its own assets there, and play exactly as the build tree's does.
#   installed_game.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" > /dev/null
exe="$work/prefix/bin/harrowmere"
share="$work/prefix/share/harrowmere"
[ -x "$exe" ] || fail "no bin/harrowmere"
[ -f "$share/MultiLanguage.plist" ] || fail "the hand-written assets are not in share/harrowmere"
[ -d "$share/catalogue" ] || fail "the picture catalogue is not in share/harrowmere"
[ ! -e "$share/.art-manifest.json" ] || fail "the art build's bookkeeping was installed"
# Where both folders have a file, the build's own wins.
for f in "$build"/assets/*; do
  cmp -s "$f" "$share/$(basename "$f")" || fail "share/harrowmere/$(basename "$f") is not the build's"
done

# Title, map, first lesson: every scene change and missing picture shows in the trace.
cat > "$work/walk.hms" <<'SCRIPT'
wait 1.5
tap 512 200
wait 1.5
tap 230 560
wait 2
SCRIPT

mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$exe" --headless --script "$work/walk.hms" --trace installed.txt --data "$work/data1"
"$build/harrowmere" --headless --script "$work/walk.hms" --trace built.txt --data "$work/data2"
grep -q ' scene MainScreen' installed.txt || fail "the installed game never showed the title"
# The data folder is named in the trace; apart from that the two runs are the same.
sed "s|$work/data1|DATA|g" installed.txt > a.txt
sed "s|$work/data2|DATA|g" built.txt > b.txt
diff -u b.txt a.txt > /dev/null || { diff -u b.txt a.txt | head -20 >&2; fail "the installed game plays differently"; }

# --assets overrides: from an empty folder not even the title's particles load;
# a folder that is not there is an error.
mkdir "$work/empty"
"$exe" --headless --script "$work/walk.hms" --trace empty.txt --assets "$work/empty"
! grep -q 'SkyParticle.plist: file not found' a.txt || fail "the installed game did not find its particles"
grep -q 'SkyParticle.plist: file not found' empty.txt || fail "--assets did not replace the installed folder"
if "$exe" --headless --assets "$work/nowhere" > /dev/null 2> err.txt; then fail "a missing --assets folder was accepted"; fi
grep -q "nowhere" err.txt || fail "the error does not name the missing folder"

# Copied away from both its share folder and the build tree, it says what to do.
cp "$exe" "$work/stray"
if "$work/stray" --headless > /dev/null 2> err.txt; then fail "a stray executable ran without assets"; fi
grep -q -- "--assets" err.txt || fail "the stray executable does not point at --assets"
echo "installed game: ok"
