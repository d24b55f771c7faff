#!/usr/bin/env bash
# Installs the Debian packages the project needs; installs only what is missing.
set -euo pipefail

packages=(
  build-essential clang cmake ninja-build ccache lld pkg-config python3 python3-cbor2 gettext
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n libgl-dev
  libcurl4-openssl-dev libsqlite3-dev zlib1g-dev libmicrohttpd-dev openssl
  libzint-dev libzip-dev libfreexl-dev libxlsxwriter-dev libshp-dev mdbtools-dev
  libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3-openpyxl libxml2-utils poppler-utils zbar-tools imagemagick
  libcups2-dev cups-daemon cups-client
  cups cups-bsd printer-driver-cups-pdf
  socat locales faketime python3-pyftpdlib python3-openssl libsecret-1-dev
  xdg-utils xvfb
  # ICU's spell-out, read by the test of amounts in words.
  libicu-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The suite runs under the users' locales too.
for l in es_ES de_DE; do
  if ! locale -a 2>/dev/null | grep -qix "$l.utf-\?8"; then
    echo "Generating the locale $l.UTF-8"
    $sudo localedef -i "$l" -f UTF-8 "$l.UTF-8"
  fi
done
