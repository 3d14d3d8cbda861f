#!/usr/bin/env bash
# build-package.sh BUILD_DIR OUT_DIR: the package tests' fixture. Makes the package of the built
# tree with CPack into OUT_DIR and unpacks it into OUT_DIR/root. Skipped (77) unless
# ZELVORIN_PACKAGE_TEST=1: packing takes a minute and needs scripts/package's tools.
set -euo pipefail
if [ "${ZELVORIN_PACKAGE_TEST:-}" != 1 ]; then
  echo "ZELVORIN_PACKAGE_TEST=1 turns the package tests on"
  exit 77
fi
build=$1 out=$2
for tool in cpack dpkg-deb dpkg-shlibdeps fakeroot appstreamcli desktop-file-validate; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: scripts/package installs it" >&2
    exit 1
  fi
done
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; exit 1; }
rm -rf "$out/_CPack_Packages"
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "CPack made ${#debs[@]} packages: ${debs[*]}" >&2
  exit 1
fi
dpkg-deb -x "${debs[0]}" "$out/root"
