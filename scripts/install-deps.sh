#!/usr/bin/env bash
# Installs what building and testing Korvani needs on a Debian-like machine, when missing,
# and the Debian packages named as arguments.
set -euo pipefail

packages=(cmake make g++ qt6-base-dev qt6-translations-l10n libgtest-dev libbenchmark-dev locales libzip-dev libexpat1-dev zlib1g-dev "$@")

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

# The tests check number formatting under a locale with a decimal comma.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  as_root sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
  as_root locale-gen >/dev/null
fi
