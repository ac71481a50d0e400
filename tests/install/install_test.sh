#!/usr/bin/env bash
# Installs a build, then builds and runs the example host from the installed files alone.
set -euo pipefail
build=$1
work=$build/tests/install
prefix=$work/prefix
rm -rf "$work"

cmake --install "$build" --prefix "$prefix"
diff <(cd "$prefix" && find . -type f | LC_ALL=C sort) - <<'END'
./bin/twfhrwsu.dll
./include/twfhrwsu/splash_control.h
./include/twfhrwsu/twfhrwsu.h
./include/twfhrwsu/version_tag.h
./lib/twfhrwsu.lib
./lib/twsu.lib
END
size=$(stat -c %s "$prefix/bin/twfhrwsu.dll")
((size <= 256 * 1024)) || { echo "The DLL has grown to $size bytes." >&2; exit 1; }

cmake -S "$(dirname "$0")" -B "$work/host" -G Ninja -DINSTALLED="$prefix"
cmake --build "$work/host"
cmake --install "$build" --prefix "$prefix" --component standins
TWLIVEUPDATE_EXIT_CODE=2 wine "$prefix/bin/host.exe" >"$work/output"
diff <(tr -d '\r' <"$work/output" | grep -v stand-in) - <<'END'
ShowSplashUp() = 1
HideSplashUp()
CSplashUpControl::GetStyle() & 4, after SetCenter(1) = 4
IsLiveUpdateAvailable() = 1
CheckIfUpdateAvailableSilentWithoutUAC() = 1
CheckForUpdates(24, 1) = 1
END
