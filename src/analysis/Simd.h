#pragma once
// Instruction sets chosen at run time, with a portable build everywhere else.
//
// SONOREL_CLONE_FOR_AVX2, written before a function, has GCC build the function twice on
// x86-64, once for AVX2 and once for the baseline every x86-64 runs, and pick one when the
// program loads; the shipped binary needs no -march and still uses AVX2 where the processor
// has it. On any other target (arm64...) it expands to nothing: the function is built once, for
// that target's own vector unit (NEON on arm64 is part of the baseline). Meant for small, plain
// hot loops the compiler vectorises by itself.

#if defined(__x86_64__) && defined(__GNUC__)
#define SONOREL_CLONE_FOR_AVX2 __attribute__((target_clones("avx2", "default")))
#else
#define SONOREL_CLONE_FOR_AVX2
#endif
