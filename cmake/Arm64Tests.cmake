# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# The Qt-free libraries and their tests, cross-built for arm64 (SONOREL_CORE_ONLY) in
# <build>/arm64 as part of the normal build, and run under qemu-user by the test arm64_tests:
# the portable paths that stand in for the x86-only ones are built and tested on every run.
# GoogleTest is built from the sources Debian ships, with the cross compiler.
option(SONOREL_ARM64_TESTS "Cross-build the Qt-free libraries for arm64 and run their tests under qemu-user" ON)
if(NOT SONOREL_ARM64_TESTS)
  return()
endif()

find_program(SONOREL_AARCH64_CXX aarch64-linux-gnu-g++)
find_program(SONOREL_QEMU_AARCH64 qemu-aarch64)
set(SONOREL_ARM64_GTEST_DIR /usr/src/googletest)
if(NOT SONOREL_AARCH64_CXX OR NOT SONOREL_QEMU_AARCH64 OR NOT EXISTS ${SONOREL_ARM64_GTEST_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "The arm64 tests need g++-aarch64-linux-gnu, qemu-user and googletest "
                      "(scripts/install-deps installs them); -DSONOREL_ARM64_TESTS=OFF builds without them.")
endif()

include(ExternalProject)
ExternalProject_Add(sonorel_arm64
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/arm64
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/aarch64-linux-gnu.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    -DSONOREL_CORE_ONLY=ON
    -DSONOREL_BUILD_BENCH=OFF
    -DSONOREL_GTEST_SOURCE_DIR=${SONOREL_ARM64_GTEST_DIR}
  # Two jobs: the machines this builds on are small, and the outer build runs beside it.
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j 2
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

# The allocation counts are left to the native run: the code they count is the same on both
# machines, and a thousand blocks read every hop take the emulator many minutes.
add_test(NAME arm64_tests
  COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${CMAKE_BINARY_DIR}/arm64 --output-on-failure --parallel 2
          --exclude-regex "Allocations[.]")
set_tests_properties(arm64_tests PROPERTIES LABELS arm64 TIMEOUT 900)
