# Shared by the scripts of this folder; source it. Leaves the shell in the project's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

readonly BUILD_PACKAGES=(cmake ninja-build g++)
readonly WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 googletest)

# Installs those of the named Debian packages that are missing, with apt's own progress on stderr.
# It installs only as root or through sudo that asks no password; otherwise it says what to install.
require_packages() {
  local package missing=() as_root=()
  for package in "$@"; do
    if [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]})) || return 0

  if ! command -v apt-get >/dev/null; then
    echo "These Debian packages are missing, and there is no apt-get to install them:" \
      "${missing[*]}" >&2
    exit 1
  fi
  ((EUID == 0)) || as_root=(sudo -n)
  if ! "${as_root[@]}" true 2>/dev/null; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "The scripts install them only as root or with sudo that asks no password." >&2
    if command -v sudo >/dev/null; then
      echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    else
      echo "Install them as root with: apt-get install ${missing[*]}" >&2
    fi
    exit 1
  fi
  echo "Installing ${missing[*]}" >&2
  {
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y --no-install-recommends "${missing[@]}"
  } >&2
}

# configure <preset>; build <preset> [<target>...]. Scripts of one clone may run side by side, so
# each waits until no other writes in the preset's build folder.
#
# A folder is configured only when it is new, or when what configuring reads and a build does not
# check has changed: the presets, and whether GoogleTest is there. A build runs CMake again by
# itself when a CMake file changes. Configuring for nothing would rewrite the lists of tests that a
# ctest of the folder may be reading at that moment.
configure() {
  local preset=$1 folder=build/$1 wanted
  wanted=$(configured_from | sha256sum)
  mkdir -p build
  {
    flock 9
    if [[ ! -f $folder/CMakeCache.txt || $(cat "$folder/.configured" 2>/dev/null) != "$wanted" ]]
    then
      cmake --preset "$preset" --log-level=WARNING --no-warn-unused-cli >/dev/null
      echo "$wanted" >"$folder/.configured"
    fi
  } 9>"build/$preset.lock"
}
configured_from() {
  local presets
  for presets in CMakePresets.json CMakeUserPresets.json; do
    [[ ! -f $presets ]] || cat "$presets"
  done
  dpkg-query -W -f '${db:Status-Status} ${Version}' googletest 2>/dev/null || true
}
build() {
  local preset=$1
  shift
  configure "$preset"
  flock "build/$preset.lock" cmake --build --preset "$preset" ${1:+--target "$@"}
}

# Keeps the project's own Wine warm until the script ends: a cold start costs seconds a process.
start_wine() {
  trap 'scripts/wine --stop' EXIT
  scripts/wine --start
}

# Prints the project's C++ files.
cpp_files() {
  find bench include sim src tests tools \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort
}
