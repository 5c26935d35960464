#pragma once
// Replaces the program's operator new and delete to count allocations, to show what a solve
// allocates after its first case. Include it in exactly one file of a program.
#include <cstdlib>
#include <new>

inline long long AllocationCount = 0;

// All out of line: inlined, GCC would pair malloc and free across the replacement and warn.

__attribute__((noinline)) void* operator new(std::size_t n) {
    ++AllocationCount;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
