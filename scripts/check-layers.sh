#!/usr/bin/env bash
# Fails, naming the file and the line, when a source of the programs breaks
# the layers that README.md's Layout describes:
#   - it includes a header of a folder that the table below does not let its
#     own folder use (a folder always uses itself);
#   - it spells an include other than from the source root (src/ for the
#     programs' libraries, the repository for the game: "data/data_file.h",
#     "game/core/board.h"), so that no header is reached two ways;
#   - it is portable (no "_win" in its name) and includes a Windows header.
# Tests, benchmarks and fuzz targets may include what they need.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder               the folders it may include besides itself
table='
src/base
src/desk               src/base
src/data               src/base src/desk
src/window_kit         src/base
src/freecell           src/base src/desk src/data src/window_kit
src/windows/help       src/base src/window_kit game/cards res
src/windows/players    src/base src/desk src/data src/window_kit src/windows/help
src/windows/main       src/base src/desk src/data src/freecell src/window_kit src/windows/help src/windows/players
src/windows            src/base src/desk src/data src/freecell src/window_kit src/windows/help src/windows/players src/windows/main
game/cards             src/base third_party/nanosvg
game/core              game/cards
game/solver            src/base game/cards game/core third_party/fc-solve
game/win               src/base src/window_kit game/cards game/core game/solver
'

declare -A allowed
while read -r folder uses; do
  [ -n "$folder" ] && allowed[$folder]=" $folder $uses "
done <<<"$table"

# The folder that owns an included file: its directory, or for vendored code
# the vendored project's folder. Headers the build makes from a template
# (version.h from res/version.h.in) belong to the template's folder.
owner() {
  local spelled=$1 path
  for path in "src/$spelled" "$spelled" "third_party/fc-solve/include/$spelled"; do
    if [ -f "$path" ]; then
      case $path in
        third_party/*) echo "$path" | cut -d/ -f1-2 ;;
        *) dirname "$path" ;;
      esac
      return
    fi
  done
  path=$(find . -path ./build -prune -o -path "*/$spelled.in" -print 2>/dev/null | head -1) || true
  [ -n "$path" ] && dirname "${path#./}"
  return 0
}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'game/*.cpp' 'game/*.h')
else
  mapfile -t files < <(find src game \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

failures=0
fail() {
  echo "$1: $2"
  failures=$((failures + 1))
}

for file in "${files[@]}"; do
  folder=$(dirname "$file")
  if [ -z "${allowed[$folder]:-}" ]; then
    fail "$file" "folder $folder has no row in scripts/check-layers.sh's table"
    continue
  fi
  portable=1
  case $(basename "$file") in *_win.*) portable=0 ;; esac
  while IFS=: read -r line text; do
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      spelled=${BASH_REMATCH[1]}
      target=$(owner "$spelled")
      if [ -z "$target" ]; then
        fail "$file:$line" "\"$spelled\" is not spelled from the source root"
      elif [[ ${allowed[$folder]} != *" $target "* ]]; then
        fail "$file:$line" "$folder may not include $target (\"$spelled\")"
      fi
    elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      spelled=${BASH_REMATCH[1]}
      case $spelled in
        windows.h | windowsx.h | commctrl.h | bcrypt.h | shlwapi.h | psapi.h)
          [ "$portable" = 1 ] && fail "$file:$line" "a portable file includes <$spelled>" ;;
        freecell-solver/*)
          [[ ${allowed[$folder]} == *" third_party/fc-solve "* ]] ||
            fail "$file:$line" "$folder may not include third_party/fc-solve (<$spelled>)" ;;
      esac
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done

if [ "$failures" -gt 0 ]; then
  echo "layers: $failures include(s) against the table in scripts/check-layers.sh"
  exit 1
fi
echo "layers: ${#files[@]} files keep to the table"
