/*
 * Wraps a std::vector behind the kit's array interface, with aliases such as length, logicalLength
 * and getAt forwarding to the same few members. Every indexed access goes through check, which
 * throws OdError_InvalidIndex, and every growing call goes through guard, which turns the vector's
 * allocation and length errors into OdError_OutOfMemory. Iterators and data pointers come straight
 * from the vector, so growth or erasure invalidates them as it does for std::vector.
 */
#pragma once
// The kit's growable array. Indexing is checked: an index outside the array raises
// OdError_InvalidIndex instead of reading or writing memory it does not own. Allocation failure
// raises OdError_OutOfMemory.
#include <algorithm>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <vector>

#include "od_error.h"
#include "od_string.h"

template <class T>
class OdArray {
 public:
  using size_type = unsigned int;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  OdArray() = default;
  // Reserves capacity only; the array stays empty.
  explicit OdArray(size_type physicalLength) { reserve(physicalLength); }
  OdArray(std::initializer_list<T> values) : m_items(values) {}

  size_type size() const { return static_cast<size_type>(m_items.size()); }
  size_type length() const { return size(); }
  size_type logicalLength() const { return size(); }
  // The vector's capacity, which may exceed what was reserved.
  size_type physicalLength() const { return static_cast<size_type>(m_items.capacity()); }
  bool isEmpty() const { return m_items.empty(); }
  bool empty() const { return m_items.empty(); }

  T& operator[](size_type index) { check(index); return m_items[index]; }
  const T& operator[](size_type index) const { check(index); return m_items[index]; }
  T& at(size_type index) { return (*this)[index]; }
  const T& at(size_type index) const { return (*this)[index]; }
  const T& getAt(size_type index) const { return (*this)[index]; }
  OdArray& setAt(size_type index, const T& value) { (*this)[index] = value; return *this; }
  T& first() { return (*this)[0]; }
  const T& first() const { return (*this)[0]; }
  // On an empty array size() - 1 wraps to the largest unsigned value, which check refuses with
  // OdError_InvalidIndex.
  T& last() { return (*this)[size() - 1]; }
  const T& last() const { return (*this)[size() - 1]; }

  // Returns the new element's index: appending to an array of 3 gives 3.
  size_type append(const T& value) { guard([&] { m_items.push_back(value); }); return size() - 1; }
  size_type append(T&& value) { guard([&] { m_items.push_back(std::move(value)); }); return size() - 1; }
  OdArray& append(const OdArray& other) {
    guard([&] { m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end()); });
    return *this;
  }
  void push_back(const T& value) { append(value); }
  OdArray& insertAt(size_type index, const T& value) {
    // index == size() is allowed and appends at the end.
    if (index > size()) throw OdError_InvalidIndex();
    guard([&] { m_items.insert(m_items.begin() + index, value); });
    return *this;
  }
  OdArray& removeAt(size_type index) { check(index); m_items.erase(m_items.begin() + index); return *this; }
  OdArray& removeFirst() { return removeAt(0); }
  OdArray& removeLast() { return removeAt(size() - 1); }
  OdArray& removeSubArray(size_type first, size_type lastIndex) {
    // A reversed range removes nothing; only lastIndex is checked, since first <= lastIndex keeps
    // first in range once lastIndex is.
    if (first > lastIndex) return *this;
    check(lastIndex);
    // The range is inclusive: first 1 and lastIndex 3 remove three elements.
    m_items.erase(m_items.begin() + first, m_items.begin() + lastIndex + 1);
    return *this;
  }
  // Removes only the first equal element and reports whether one was found.
  bool remove(const T& value) {
    auto it = std::find(m_items.begin(), m_items.end(), value);
    if (it == m_items.end()) return false;
    m_items.erase(it);
    return true;
  }
  OdArray& clear() { m_items.clear(); return *this; }
  // Growing value-initializes new elements; shrinking drops the tail.
  OdArray& resize(size_type count) { guard([&] { m_items.resize(count); }); return *this; }
  OdArray& resize(size_type count, const T& value) { guard([&] { m_items.resize(count, value); }); return *this; }
  OdArray& reserve(size_type count) { guard([&] { m_items.reserve(count); }); return *this; }
  // Only reserves; the logical length is unchanged.
  OdArray& setPhysicalLength(size_type count) { return reserve(count); }
  OdArray& setLogicalLength(size_type count) { return resize(count); }

  bool contains(const T& value, size_type start = 0) const {
    // contains discards the index that find reports.
    size_type found = 0;
    return find(value, found, start);
  }
  // foundAt is written only on success; a start at or past the end finds nothing.
  bool find(const T& value, size_type& foundAt, size_type start = 0) const {
    for (size_type i = start; i < size(); ++i) {
      if (m_items[i] == value) { foundAt = i; return true; }
    }
    return false;
  }

  T* asArrayPtr() { return m_items.data(); }
  const T* asArrayPtr() const { return m_items.data(); }
  const T* getPtr() const { return m_items.data(); }
  T* data() { return m_items.data(); }
  const T* data() const { return m_items.data(); }

  iterator begin() { return m_items.begin(); }
  iterator end() { return m_items.end(); }
  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }

  // Equal when sizes and elements match in order; capacity plays no part.
  friend bool operator==(const OdArray& a, const OdArray& b) { return a.m_items == b.m_items; }
  friend bool operator!=(const OdArray& a, const OdArray& b) { return a.m_items != b.m_items; }

 private:
  void check(size_type index) const {
    if (index >= m_items.size()) throw OdError_InvalidIndex();
  }
  template <class F>
  static void guard(F&& grow) {
    try {
      grow();
    } catch (const std::bad_alloc&) {
      throw OdError_OutOfMemory();
    } catch (const std::length_error&) {
      throw OdError_OutOfMemory();
    }
  }

  std::vector<T> m_items;
};

using OdStringArray = OdArray<OdString>;
using OdUInt8Array = OdArray<OdUInt8>;
using OdBinaryData = OdArray<OdUInt8>;  // the kit's byte array
using OdInt32Array = OdArray<OdInt32>;
using OdUInt32Array = OdArray<OdUInt32>;
using OdDoubleArray = OdArray<double>;
