# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# Cross build for 64-bit ARM with Debian's cross compilers (g++-aarch64-linux-gnu); test
# programs run under qemu-user with the arm64 C and C++ libraries the cross compilers bring.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
# Libraries come only from the cross toolchain's own tree; header-only packages (the JSON
# library), which are the same on every architecture, may come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
