# Shared by the scripts of this folder; source it. Leaves the shell in the project's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

readonly BUILD_PACKAGES=(cmake ninja-build g++)
readonly WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 googletest)

# Installs those of the named Debian packages that are missing, or says how to.
require_packages() {
  local package missing=() as_root=()
  for package in "$@"; do
    if [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]})) || return 0

  ((EUID == 0)) || as_root=(sudo -n)
  if ! command -v apt-get >/dev/null || ! "${as_root[@]}" true 2>/dev/null; then
    echo "Install these Debian packages first: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq -y --no-install-recommends "${missing[@]}" >/dev/null
}

# build <preset> [<target>...]
build() {
  local preset=$1
  shift
  cmake --preset "$preset" --log-level=WARNING --no-warn-unused-cli >/dev/null
  cmake --build --preset "$preset" ${1:+--target "$@"}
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
