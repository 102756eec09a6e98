#!/usr/bin/env bash
# An installed game moved elsewhere still plays: `cmake --install` into one
# folder, copied to another and the first removed, the copy started from a
# third working folder with an environment that names neither tree. It must
# begin level 1 from the copy's own files, save the launched car into its
# data folder, and hold no path of the trees it was built from. Then, with
# its levels taken away, it must still start and say where it looked.
# Usage: installed_copy_test.sh BUILD_DIR SOURCE_DIR [sanitized]
# A sanitized build is never shipped, and its reports name the sources by
# their whole path so they can be opened: its program is not searched.
set -uo pipefail
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
sanitized="${3:-}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  fail "cmake --install"
  exit 1
fi
for f in bin/kraylo share/kraylo/levels/01.json share/applications/kraylo.desktop \
  share/icons/hicolor/256x256/apps/kraylo.png; do
  [ -f "$tmp/prefix/$f" ] || fail "not installed: $f"
done
cp -a "$tmp/prefix" "$tmp/copy"
rm -rf "$tmp/prefix"
game="$tmp/copy/bin/kraylo"

for tree in "$source" "$build"; do
  [ "$sanitized" = sanitized ] && break
  if grep -qaF "$tree" "$game"; then
    fail "the binary holds the path $tree: $(grep -aoF "$tree[^[:space:]]*" "$game" | head -3 | tr '\n' ' ')"
  fi
done

mkdir -p "$tmp/elsewhere" "$tmp/home"
cp "$source/tests/app/level_solutions/01.txt" "$tmp/elsewhere/level1.txt"
run() {
  (cd "$tmp/elsewhere" && env -i HOME="$tmp/home" PATH=/usr/bin:/bin "$game" "$@")
}
data="$tmp/home/.local/share/kraylo"

run --headless --scene 3 --script level1.txt --dump dump.json >"$tmp/run.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || {
  tail -20 "$tmp/run.log"
  fail "level 1 run exited $rc"
}
dump="$tmp/elsewhere/dump.json"
for want in '"path": "Level1/Finish"' '"path": "Level1/Ground"' '"text": "Lv. 1"'; do
  grep -qF "$want" "$dump" 2>/dev/null || fail "dump lacks $want (level 1 not loaded)"
done
[ -s "$data/wheels.wh" ] || fail "no saved car in $data (files: $(ls "$data" 2>/dev/null | tr '\n' ' '))"
[ -f "$data/prefs.sqlite" ] || fail "no key-value store in $data"

rm -rf "$tmp/copy/share/kraylo/levels"
run --headless --scene 5 --frames 5 >"$tmp/bare.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "without its levels the game exited $rc"
grep -qF "kraylo: no level files found (looked in $tmp/copy/bin/assets/levels, $tmp/copy/share/kraylo/levels)" \
  "$tmp/bare.log" || {
  head -5 "$tmp/bare.log"
  fail "without its levels the game does not say where it looked"
}

[ "$failed" -eq 0 ] && echo "the installed copy plays"
exit "$failed"
