#pragma once

// Counts every allocation through the global operator new of the program that includes
// this header. Replacement allocation functions must be defined once per program, so
// include it from exactly one source file of each benchmark program.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocation_count {
inline std::size_t g_count = 0;
inline std::size_t Count() { return g_count; }

inline void* Allocate(std::size_t size) {
  ++g_count;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  ++g_count;
  const std::size_t a = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace allocation_count

void* operator new(std::size_t size) { return allocation_count::Allocate(size); }
void* operator new[](std::size_t size) { return allocation_count::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocation_count::g_count;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++allocation_count::g_count;
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t a) { return allocation_count::AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocation_count::AllocateAligned(size, a); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
