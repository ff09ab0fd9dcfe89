// A part of the Machine that counts the ways in which it could have been
// changed: every non-const access (edit(), an element, an iterator) and every
// assignment counts as a write, whether or not a value is then stored. The
// undo history compares the count with the one it saw last instead of
// comparing the part, so reads that need no change go through a const view:
// ->, *, all(), a const element, a const reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace korvane {

template <class T>
class Counted {
 public:
  Counted() = default;
  Counted(T value) : value_(std::move(value)) {}
  Counted(const Counted&) = default;
  // The count stays this object's own: a copy from elsewhere is a write.
  Counted& operator=(const Counted& other) {
    value_ = other.value_;
    ++writes_;
    return *this;
  }
  Counted& operator=(T value) {
    value_ = std::move(value);
    ++writes_;
    return *this;
  }

  // Only the values count: two equal parts are equal whatever their writes.
  bool operator==(const Counted& other) const { return value_ == other.value_; }

  const T& all() const { return value_; }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }
  operator const T&() const { return value_; }
  T& edit() {
    ++writes_;
    return value_;
  }

  // For a container: its elements, read or (counted) changed in place.
  decltype(auto) operator[](size_t i) const { return value_[i]; }
  decltype(auto) operator[](size_t i) { return edit()[i]; }
  size_t size() const { return value_.size(); }
  bool empty() const { return value_.empty(); }
  auto data() const { return value_.data(); }
  auto begin() const { return value_.begin(); }
  auto end() const { return value_.end(); }
  auto begin() { return edit().begin(); }
  auto end() { return value_.end(); }

  // Changes since the object was made; equal counts mean equal values.
  uint64_t writes() const { return writes_; }

 private:
  T value_{};
  uint64_t writes_ = 0;
};

}  // namespace korvane
