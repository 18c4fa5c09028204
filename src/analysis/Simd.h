// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Run-time dispatch for the few loops that run along a whole block.
//
// SONOREL_VECTOR_CLONES before a function compiles it for AVX-512, AVX2 and the baseline, and
// picks the best the processor has when the program loads (GCC function multiversioning). No
// -march=native: the shipped binary runs on any processor of its architecture. Elsewhere than
// x86-64 it expands to nothing and the compiler's default vectorisation applies.

// ThreadSanitizer instruments the resolver that picks the clone, which the loader runs before
// the sanitizer's runtime is up: a TSan build takes the compiler's default code instead.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define SONOREL_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
// For code that a vector clone calls and that must sum as the baseline does: AVX2 has no fused
// multiply-add to fold a product into a sum, and its encoding spares the AVX-512 caller the
// stall of legacy SSE instructions after wide ones.
#define SONOREL_UNFUSED_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SONOREL_VECTOR_CLONES
#define SONOREL_UNFUSED_CLONES
#endif
