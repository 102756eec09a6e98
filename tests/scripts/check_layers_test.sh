#!/usr/bin/env bash
# The layer checker on small trees: each case adds one file with one include
# line to an otherwise clean tree and says whether the check must pass, fail
# with an error at that file and line, or pass with a warning there.
# Usage: check_layers_test.sh PATH/TO/check-layers
set -uo pipefail
checker="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0

# expect  FILE  INCLUDE  [OPTION]; "folder": the file's folder is not in the order
CASES=(
  # Back-end headers outside the platform.
  "error   src/workshop/a.cpp                 <box2d/box2d.h>"
  "error   src/scenes/a.h                     \"platform/internal/render/sdl_render_device.h\""
  "error   app/a.cpp                          <SDL2/SDL.h>"
  "error   src/shell/a.cpp                    <SDL_mixer.h>"
  "error   tests/garage/a_test.cpp            <sqlite3.h>"
  "error   bench/render_bench.cpp             <curl/curl.h>"
  "pass    bench/physics_bench.cpp            <box2d/box2d.h>"
  "pass    tests/platform/render/a_test.cpp   <SDL.h>"
  "pass    tests/platform/input/a_test.cpp    \"platform/internal/input/sdl_input_translator.h\""
  # The platform's public headers and its own sources.
  "error   src/platform/physics/a.h           <box2d/box2d.h>"
  "pass    src/platform/physics/a.cpp         <box2d/box2d.h>"
  "pass    src/platform/internal/physics/a.h  <box2d/box2d.h>"
  "error   src/platform/ui/a.h                \"workshop/massive.h\""
  "error   src/platform/a.cpp                 \"scenes/pictures.h\""
  # Down only inside the platform.
  "error   src/platform/time/a.cpp            \"platform/core/debug.h\""
  "error   src/platform/math/a.cpp            \"platform/core/shared_state.h\""
  "error   src/platform/math/a.cpp            \"platform/time/time.h\""
  "error   src/platform/core/a.cpp            \"platform/render/camera.h\""
  "pass    src/platform/core/a.cpp            \"platform/time/time.h\""
  "pass    src/platform/render/a.cpp          \"platform/ui/text.h\""
  "pass    src/platform/render/a.cpp          \"platform/backends.h\""
  # Game folders point down.
  "error   src/driving/a.cpp                  \"workshop/massive.h\""
  "warning src/driving/a.cpp                  \"workshop/massive.h\"  --warn-game-direction"
  "error   src/scenes/a.cpp                   \"app/app.h\""
  "error   src/base/a.h                       \"shell/pause.h\""
  "error   src/levels/a.cpp                   <endless/a.h>"
  "pass    src/workshop/a.cpp                 \"driving/car.h\""
  "pass    src/endless/a.cpp                  \"levels/level.h\""
  "pass    app/a.cpp                          \"scenes/scene_list.h\""
  "pass    src/garage/a.cpp                   \"garage/save.h\""
  "pass    src/stroke/a.cpp                   \"draw.h\""
  # A new folder needs its place in the order.
  "folder  src/menus/a.cpp                    \"platform/core/debug.h\""
)

# One case: a clean tree with FILE holding LINE as its second line; the
# check must pass, fail with an error there, or pass with a warning there.
check_case() {  # check_case CASE EXPECT FILE LINE [OPTION]
  local c="$1" expect="$2" file="$3" line="$4" option="${5:-}"
  local tree="$tmp/tree"
  rm -rf "$tree"
  mkdir -p "$tree/src/platform/core" "$tree/src/workshop" "$(dirname "$tree/$file")"
  printf '#pragma once\n#include <vector>\n' >"$tree/src/platform/core/ok.h"
  printf '#include "platform/core/ok.h"\n' >"$tree/src/workshop/ok.cpp"
  printf '// line one\n%s\n' "$line" >>"$tree/$file"
  local out rc where ok=1
  out="$("$checker" ${option:-} "$tree" 2>&1)"
  rc=$?
  where="$file:2: $expect"
  if [ "$expect" = folder ]; then where="$file:1: error: folder src/"; fi
  case "$expect" in
    pass) [ $rc -eq 0 ] && [ -z "$out" ] || ok=0 ;;
    error | folder) [ $rc -eq 1 ] && [[ "$out" == *"$where"* ]] || ok=0 ;;
    warning) [ $rc -eq 0 ] && [[ "$out" == *"$where"* ]] || ok=0 ;;
  esac
  if [ $ok -eq 0 ]; then
    echo "FAILED: $c"
    echo "  exit $rc, said:"
    echo "$out" | sed 's/^/    /'
    failed=$((failed + 1))
  fi
}

for c in "${CASES[@]}"; do
  read -r expect file include option <<<"$c"
  check_case "$c" "$expect" "$file" "#include $include" "${option:-}"
done

# expect  FILE  LINE: lookups of objects by path, and in the scene builders.
LOOKUPS=(
  "error   src/levels/a.cpp    GameObject::Find(\"Canvas/TwoCanvas/pl/Launch\");"
  "error   src/scenes/a.cpp    canvas.Find(\"FinishPanel\");"
  "error   src/scenes/a.cpp    GameObject::Find(Names::kCanvas);"
  "pass    src/levels/a.cpp    GameObject::Find(Names::kCar);"
  "pass    src/shell/a.cpp     popup->Find(\"text\");"
  "pass    src/platform/a.cpp  transform()->Find(\"a/b\");"
  "error   src/scenes/a.cpp    CarRoot::Find();"
)
for c in "${LOOKUPS[@]}"; do
  read -r expect file line <<<"$c"
  check_case "$c" "$expect" "$file" "$line"
done

echo "$((${#CASES[@]} + ${#LOOKUPS[@]})) cases, $failed failed"
[ $failed -eq 0 ]
