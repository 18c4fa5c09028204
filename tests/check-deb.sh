#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# Builds the Debian package into a scratch folder, as `make package` does, and checks it with
# dpkg-deb: the files a user needs are in it and nothing of the tests is; Depends names the
# libraries the programs link and the Qt platform plugin; the shipped window program carries no
# test hook; the packaged sonorel-cli runs; the package carries its copyright file and Debian
# changelog, and lintian finds no error and no warning in it.
#   check-deb.sh CPACK CPACK_CONFIG APPSTREAM_ID DEBIAN_VERSION
set -uo pipefail
cpack=$1
config=$2
appstream_id=$3
debian_version=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/sonorel-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/out/sonorel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one sonorel_*.deb, got: ${debs[*]}"
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/sonorel /usr/bin/sonorel-cli \
         /usr/share/man/man1/sonorel.1.gz /usr/share/man/man1/sonorel-cli.1.gz \
         /usr/share/applications/sonorel.desktop "/usr/share/metainfo/$appstream_id.metainfo.xml" \
         /usr/share/icons/hicolor/scalable/apps/sonorel.svg /usr/share/sonorel/help/index.html \
         /usr/share/doc/sonorel/copyright /usr/share/doc/sonorel/changelog.Debian.gz; do
  grep -qxF "$f" "$work/files" || fail "$f is not in the package"
done
outside=$(grep -v '^/usr/\?$' "$work/files" | grep -v '^/usr/' | grep -v '^/$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
tests=$(grep -Ei 'test|scripted|bench|preview' "$work/files" || true)
[ -z "$tests" ] || fail "test programs in the package: $tests"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libpulse0 libsndfile1 \
           libsoxr0 qt6-qpa-plugins fonts-freefont-ttf; do
  sed 's/ *([^)]*)//g; s/ *| */\n/g; s/, */\n/g' <<<"$depends" | grep -qxF "$lib" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = sonorel ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$debian_version" ] || fail "version $(dpkg-deb -f "$deb" Version), not $debian_version"

dpkg-deb -x "$deb" "$work/root"
hooks=$(strings "$work/root/usr/bin/sonorel" | grep -E 'SONOREL_[A-Z_]+' || true)
[ -z "$hooks" ] || fail "the shipped sonorel names environment variables: $hooks"
version=$("$work/root/usr/bin/sonorel-cli" --version) || fail "the packaged sonorel-cli does not run"
gzip -t "$work/root/usr/share/man/man1/sonorel-cli.1.gz" || fail "the man page is not gzip"
# The changelog's entry is this very version, signed by the package's maintainer.
entry=$(gzip -dc "$work/root/usr/share/doc/sonorel/changelog.Debian.gz" | head -1)
[ "$entry" = "sonorel ($debian_version) unstable; urgency=medium" ] || fail "changelog entry: $entry"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
gzip -dc "$work/root/usr/share/doc/sonorel/changelog.Debian.gz" | grep -qF -- " -- $maintainer  " ||
  fail "the changelog is not signed by the maintainer, $maintainer"

# Debian's own checks: any error or warning fails, and every tag is shown.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
cat "$work/lintian.log"
[ $lintian_status -eq 0 ] || fail "lintian finds errors or warnings in $(basename "$deb")"

echo "PASS: $(basename "$deb"), $(wc -l <"$work/files") entries; $version"
echo "Depends: $depends"
