# Debian packages of the build, the tests and the examples; sourced by the scripts.
KOVA_BUILD_PACKAGES=(cmake g++ make pkg-config libgtest-dev libgmock-dev libgeographiclib-dev nlohmann-json3-dev mdbtools-dev)
KOVA_TEST_PACKAGES=(mdbtools sqlite3 libsqlite3-dev locales r-base-core r-cran-eaf ghostscript)

# Installs the packages that are missing, and nothing when all are present.
kova_install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  (( ${#missing[@]} )) || return 0
  local sudo=()
  [ "$(id -u)" = 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
