// A container that counts the ways in which it could have been changed: every
// non-const access (an element, an iterator, the whole) counts as a write,
// whether or not a value is then stored. The undo history compares the count
// with the one it saw last instead of comparing every element, so reads that
// need no change go through a const view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace korvane {

template <class Items>
class CountedWrites {
 public:
  using value_type = typename Items::value_type;

  CountedWrites() = default;
  CountedWrites(Items items) : items_(std::move(items)) {}
  CountedWrites(const CountedWrites&) = default;
  // The count stays this object's own: a copy from elsewhere is a write.
  CountedWrites& operator=(const CountedWrites& other) {
    items_ = other.items_;
    ++writes_;
    return *this;
  }
  CountedWrites& operator=(Items items) {
    items_ = std::move(items);
    ++writes_;
    return *this;
  }

  // Only the elements count: two equal containers are equal whatever their writes.
  bool operator==(const CountedWrites& other) const { return items_ == other.items_; }

  const Items& all() const { return items_; }
  operator const Items&() const { return items_; }
  Items& edit() {
    ++writes_;
    return items_;
  }

  const value_type& operator[](size_t i) const { return items_[i]; }
  value_type& operator[](size_t i) { return edit()[i]; }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const value_type* data() const { return items_.data(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  auto begin() { return edit().begin(); }
  auto end() { return items_.end(); }

  // Changes since the object was made; equal counts mean equal elements.
  uint64_t writes() const { return writes_; }

 private:
  Items items_{};
  uint64_t writes_ = 0;
};

// A value read through -> and * and changed only through edit(), which
// counts, as CountedWrites does for a container.
template <class T>
class CountedValue {
 public:
  CountedValue() = default;
  CountedValue(T value) : value_(std::move(value)) {}
  CountedValue(const CountedValue&) = default;
  CountedValue& operator=(const CountedValue& other) {
    value_ = other.value_;
    ++writes_;
    return *this;
  }
  CountedValue& operator=(T value) {
    value_ = std::move(value);
    ++writes_;
    return *this;
  }

  bool operator==(const CountedValue& other) const { return value_ == other.value_; }

  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }
  operator const T&() const { return value_; }
  T& edit() {
    ++writes_;
    return value_;
  }

  uint64_t writes() const { return writes_; }

 private:
  T value_{};
  uint64_t writes_ = 0;
};

}  // namespace korvane
