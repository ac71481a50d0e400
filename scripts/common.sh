# shellcheck shell=bash
# The set-up that the scripts share: packages, builds, and a Wine that lives under build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
readonly BUILD="$PWD/build"

readonly PACKAGES=(
  clang-22 lld-22 llvm-22 clang-format-22 clang-tidy-22 g++-mingw-w64-x86-64-win32
  cmake ninja-build doctest-dev wine wine64 fonts-liberation xvfb xauth
)

# Wine maps file names through the locale.
export LC_ALL=C.UTF-8

install_packages() {
  local package missing=() as_root=()
  for package in "${PACKAGES[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# configure FOLDER [CMAKE OPTION...]
configure() {
  cmake -S . -B "$1" -G Ninja --log-level=WARNING "${@:2}"
}

# build FOLDER TARGET [CMAKE OPTION...]
build() {
  configure "$1" "${@:3}"
  cmake --build "$1" --target "$2" -- -k 0
}

xvfb_pid=

stop_background_processes() {
  if [[ ${WINEPREFIX:-} == "$BUILD/wine/prefix" ]]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  if [[ $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" || true
  fi
}
trap stop_background_processes EXIT

# Not xvfb-run, which leaves files in /tmp and does not wait for its server to end.
start_virtual_display() {
  local folder="$BUILD/display" cookie number
  rm -rf "$folder"
  mkdir -p "$folder"
  mkfifo "$folder/number"
  export XAUTHORITY="$folder/authority"
  : >"$XAUTHORITY"
  cookie=$(mcookie)
  xauth add :0 . "$cookie" # The server accepts a cookie whatever display it is filed under.
  Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -nolisten unix -noreset \
    -screen 0 1024x768x24 3>"$folder/number" >"$folder/log" 2>&1 &
  xvfb_pid=$!
  read -r number <"$folder/number" || { cat "$folder/log" >&2; return 1; }
  export DISPLAY=":$number"
  xauth add "$DISPLAY" . "$cookie"
}

start_wine() {
  # Wine and its libraries write caches and sockets to the home and temporary folders.
  export XAUTHORITY="${XAUTHORITY:-$HOME/.Xauthority}"
  export HOME="$BUILD/wine/home" TMPDIR="$BUILD/wine/tmp" WINEPREFIX="$BUILD/wine/prefix"
  unset XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME WINEARCH
  mkdir -p "$HOME" "$TMPDIR" "$WINEPREFIX"

  # No crash dialog, no offer to download add-ons, no desktop menu entries.
  export WINEDEBUG=-all WINEDLLOVERRIDES='winedbg.exe,mscoree,mshtml,winemenubuilder.exe=d'

  # Wine's services start here, with their output in a log. Started by a test, they would hold
  # that test's pipes open, and CTest would wait for them.
  wineserver -k 2>/dev/null || true
  wineserver -w
  wineserver -p
  wineboot >"$BUILD/wine/log" 2>&1 || { cat "$BUILD/wine/log" >&2; return 1; }
}
