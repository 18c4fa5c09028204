// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Counts heap allocations, for tests of code that must not allocate. A test binary that links
// CountedAllocations.cpp has every form of global operator new replaced by one that counts; the
// standard containers, std::function and the like all allocate through it.

#include <cstdint>

namespace sonorel::test {

// Allocations made through operator new since the program started, on any thread.
std::int64_t allocationsSoFar();

// The allocations made while `work` runs.
template <class Work>
std::int64_t allocationsDuring(Work&& work) {
    const std::int64_t before = allocationsSoFar();
    work();
    return allocationsSoFar() - before;
}

}  // namespace sonorel::test
