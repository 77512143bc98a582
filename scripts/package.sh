#!/usr/bin/env bash
# Builds the Windows programs and makes the release zip for Windows users:
#   scripts/package.sh        writes build/Dealminder-<version>-win64.zip and prints its path
# The zip holds exactly dealminder.exe, freecell.exe, Guide.wri, README.txt,
# LICENSE.txt (the project's licence) and third-party-notices.txt (the
# licences of the code and art from elsewhere built into the programs),
# with no folders. Making it again from the same build gives the same bytes:
# the files go in a fixed order, with one fixed time and mode each, and
# without the extra fields (owner, Unix times) that zip would otherwise add.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/win"

bash "$root/scripts/install-deps.sh" run >&2
bash "$root/scripts/build.sh" >/dev/null

version=$(sed -n 's/^#define DLM_VERSION_TEXT "\(.*\)"$/\1/p' "$bin/generated/version.h")
[ -n "$version" ] || { echo "package: no version in $bin/generated/version.h" >&2; exit 1; }
zip="$root/build/Dealminder-$version-win64.zip"

# The time the files carry: the last commit's, so that a zip names when its
# source was made; a fixed day outside a git checkout.
stamp=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 946684800)}

stage="$root/build/package"
rm -rf "$stage"
mkdir -p "$stage"
files=(dealminder.exe freecell.exe Guide.wri README.txt LICENSE.txt third-party-notices.txt)
cp "$bin/src/windows/dealminder.exe" "$bin/game/win/freecell.exe" "$bin/Guide.wri" "$bin/README.txt" \
  "$bin/LICENSE.txt" "$bin/third-party-notices.txt" "$stage/"
for f in "${files[@]}"; do
  chmod 644 "$stage/$f"
  TZ=UTC touch -d "@$stamp" "$stage/$f"
done

rm -f "$zip"
# -X: no extra fields; -D: no folder entries; -9: one fixed compression level.
(cd "$stage" && TZ=UTC zip -q -X -D -9 "$zip" "${files[@]}")
echo "$zip"
