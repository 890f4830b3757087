#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail

packages=(g++ clang lld cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy
  qt6-base-dev libsodium-dev pkg-config scdoc dpkg-dev file
  desktop-file-utils lintian
  g++-mingw-w64-x86-64-posix googletest wine64 unzip
  autoconf automake libtool nsis xvfb xdotool x11-apps)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
