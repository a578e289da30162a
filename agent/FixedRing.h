#pragma once

#include <array>
#include <cstddef>

// A bounded history, oldest first: pushing onto a full ring drops the oldest entry.
// Fixed storage, so the report path never allocates for it.
template <class T, size_t N>
class FixedRing {
 public:
  void push_back(const T& value) {
    if (size_ == N) {
      start_ = (start_ + 1) % N;
      --size_;
    }
    items_[(start_ + size_) % N] = value;
    ++size_;
  }
  void clear() {
    start_ = 0;
    size_ = 0;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  static constexpr size_t capacity() { return N; }
  // i = 0 is the oldest.
  const T& operator[](size_t i) const { return items_[(start_ + i) % N]; }
  const T& back() const { return (*this)[size_ - 1]; }

 private:
  std::array<T, N> items_{};
  size_t start_ = 0;
  size_t size_ = 0;
};
