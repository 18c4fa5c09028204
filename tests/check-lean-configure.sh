#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# A packager's configure (-DSONOREL_BUILD_TESTS=OFF) in a scratch folder, with every tool and
# package that only the tests, the benchmarks and the arm64 build use out of its reach: the
# programs that the tests run are hidden from PATH, and the CMake packages of GoogleTest, Google
# Benchmark, QtTest and Python are refused. The configure must succeed, and say that tests and
# benchmarks are off.
#   check-lean-configure.sh CMAKE SOURCE_DIR
set -uo pipefail
cmake=$1
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/sonorel-lean.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# PATH without the test-only programs: a folder of links to everything else on PATH, made by one
# ln for all of them (a process per link costs minutes on a busy machine).
test_only='^(aarch64-linux-gnu-.*|qemu-.*|lintian|groff|appstreamcli|desktop-file-validate|xvfb-run|Xvfb|sox|paplay|pulseaudio|aubio.*|fluidsynth|python3.*|clang.*|dpkg-deb|dpkg-shlibdeps)$'
mkdir "$work/bin"
IFS=: read -ra dirs <<<"$PATH"
declare -A seen=()
links=()
for dir in "${dirs[@]}"; do
  [ -d "$dir" ] || continue
  for tool in "$dir"/*; do
    name=${tool##*/}
    [[ -x $tool && -z ${seen[$name]:-} && ! $name =~ $test_only ]] || continue
    seen[$name]=1
    links+=("$tool")
  done
done
ln -s -t "$work/bin" "${links[@]}"
for hidden in aarch64-linux-gnu-g++ qemu-aarch64 lintian groff; do
  PATH=$work/bin command -v "$hidden" >/dev/null && fail "$hidden is still on the reduced PATH"
done

PATH=$work/bin "$cmake" -S "$source_dir" -B "$work/build" -DSONOREL_BUILD_TESTS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON \
  >"$work/configure.log" 2>&1
status=$?
cat "$work/configure.log"
[ $status -eq 0 ] || fail "the configure with tests off needs something the tests bring"
grep -q "tests OFF, benchmarks OFF" "$work/configure.log" || fail "tests or benchmarks are not off"
echo "PASS: configured with tests off and no test-only tool or package in reach"
