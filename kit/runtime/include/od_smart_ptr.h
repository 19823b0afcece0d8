/*
 * Keeps one counted reference to a kit object and releases it when dropped or replaced. Plain
 * pointer construction from a T adds a reference, while the kOdRxObjAttach form takes over one the
 * caller already holds. Converting construction and assignment go through assignConverted, which
 * gets its reference from queryX. For example, createObject makes an object with count 0, and the
 * T* constructor raises it to 1.
 */
#pragma once
// Reference-counted smart pointer of kit objects.
//
// Converting construction (from a raw OdRxObject*, or from a smart pointer of another class)
// keeps null as null and otherwise asks the object's queryX(T::desc()): an object that is not
// a T and has no T extension raises OdError_NotThatKindOfClass.
#include <utility>

#include "od_error.h"
#include "od_rx_object.h"

// Raises OdError_NotThatKindOfClass built from the source object and the target class; it never
// returns.
[[noreturn]] void odThrowNotThatKindOfClass(const OdRxObject* from, const OdRxClass* to);

template <class T>
class OdSmartPtr {
 public:
  OdSmartPtr() = default;
  OdSmartPtr(std::nullptr_t) {}
  OdSmartPtr(const T* object) : m_object(const_cast<T*>(object)) { addRef(); }
  OdSmartPtr(T* object, OdRxObjMod) : m_object(object) {}  // takes over one reference
  OdSmartPtr(const OdSmartPtr& other) : m_object(other.m_object) { addRef(); }
  OdSmartPtr(OdSmartPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
  template <class U, class = std::enable_if_t<!std::is_same<U, T>::value>>
  OdSmartPtr(const OdSmartPtr<U>& other) { assignConverted(other.get()); }
  template <class U, class = std::enable_if_t<!std::is_same<U, T>::value &&
                                              std::is_base_of<OdRxObject, U>::value>>
  OdSmartPtr(const U* object) { assignConverted(object); }
  ~OdSmartPtr() { releaseObject(); }

  // Copy-and-swap adds the new reference before the old one is released. This makes
  // self-assignment harmless even when this holds the last reference.
  OdSmartPtr& operator=(const OdSmartPtr& other) {
    OdSmartPtr copy(other);
    swap(copy);
    return *this;
  }
  OdSmartPtr& operator=(OdSmartPtr&& other) noexcept {
    // Without this check, self-move would release the object and then keep the dangling pointer.
    if (this != &other) {
      releaseObject();
      m_object = other.m_object;
      other.m_object = nullptr;
    }
    return *this;
  }
  OdSmartPtr& operator=(std::nullptr_t) { release(); return *this; }
  // The converting copy is built first, so a failed conversion raises before *this changes and it
  // keeps its old object.
  template <class U, class = std::enable_if_t<!std::is_same<U, T>::value>>
  OdSmartPtr& operator=(const OdSmartPtr<U>& other) {
    OdSmartPtr copy(other);
    swap(copy);
    return *this;
  }

  T* get() const { return m_object; }
  T* operator->() const {
    // Dereferencing an empty pointer raises a kit error instead of crashing.
    if (!m_object) throw OdError(eNullObjectId);
    return m_object;
  }
  T& operator*() const { return *operator->(); }
  bool isNull() const { return m_object == nullptr; }
  explicit operator bool() const { return m_object != nullptr; }
  void release() { releaseObject(); m_object = nullptr; }
  // The reference goes to the caller, who must release it.
  T* detach() { T* object = m_object; m_object = nullptr; return object; }
  // Takes over the object's reference without adding one.
  void attach(T* object) { releaseObject(); m_object = object; }
  void swap(OdSmartPtr& other) noexcept { std::swap(m_object, other.m_object); }

  friend bool operator==(const OdSmartPtr& a, const OdSmartPtr& b) { return a.m_object == b.m_object; }
  friend bool operator!=(const OdSmartPtr& a, const OdSmartPtr& b) { return a.m_object != b.m_object; }
  friend bool operator==(const OdSmartPtr& a, std::nullptr_t) { return a.m_object == nullptr; }
  friend bool operator!=(const OdSmartPtr& a, std::nullptr_t) { return a.m_object != nullptr; }

 private:
  void addRef() {
    if (m_object) static_cast<OdRxObject*>(m_object)->addRef();
  }
  void releaseObject() {
    if (m_object) static_cast<OdRxObject*>(m_object)->release();
  }
  void assignConverted(const OdRxObject* object) {
    // A null source leaves the pointer null and never asks queryX.
    if (!object) return;
    OdRxObject* answer = object->queryX(T::desc());  // carries one reference
    if (!answer) odThrowNotThatKindOfClass(object, T::desc());
    // The answer may be an extension object, so its C++ type is checked too. On a mismatch the
    // reference queryX added is dropped before raising, so it is not leaked.
    T* typed = dynamic_cast<T*>(answer);
    if (!typed) {
      answer->release();
      odThrowNotThatKindOfClass(object, T::desc());
    }
    m_object = typed;
  }

  T* m_object = nullptr;
};

template <class T>
template <class... Args>
OdSmartPtr<T> OdRxObjectImpl<T>::createObject(Args&&... args) {
  return OdSmartPtr<T>(static_cast<T*>(new OdRxObjectImpl<T>(std::forward<Args>(args)...)));
}
