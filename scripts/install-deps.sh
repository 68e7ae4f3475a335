#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those that are missing.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev libgl-dev
  qt6-qpa-plugins qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg62-turbo-dev libboost-graph-dev
  fonts-dejavu-core fonts-liberation locales
  ghostscript librsvg2-bin libxml2-utils emf2svg
  libxlsxwriter-dev libfreexl-dev libzip-dev python3-openpyxl python3-xlwt
)
# Installed without their recommendations (they would pull in large documentation and Java sets).
lean_packages=(
  texlive-base texlive-latex-base texlive-pictures
)

missing_of() {
  local p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || printf '%s\n' "$p"
  done
}
# The users' own locale (decimal comma): the tests check that numbers ignore it.
has_locale() {
  locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_lean < <(missing_of "${lean_packages[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#missing_lean[@]} -eq 0 ] && has_locale && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Missing packages or the ru_RU.UTF-8 locale; run as root: apt-get update && apt-get install -y ${missing[*]}" \
       "&& apt-get install -y --no-install-recommends ${missing_lean[*]} && locale-gen ru_RU.UTF-8" >&2
  exit 1
fi
"${as_root[@]}" apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi
if [ ${#missing_lean[@]} -gt 0 ]; then
  echo "Installing without recommendations: ${missing_lean[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing_lean[@]}"
fi
if ! has_locale; then
  echo "Generating the ru_RU.UTF-8 locale"
  "${as_root[@]}" sed -i 's/^# *\(ru_RU\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU\.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen
fi
