#pragma once
// Reference-counted kit objects, their run-time classes and protocol extensions.
//
// Every kit object derives (virtually, so one object has one identity however many service
// bases it has) from OdRxObject. Its run-time class is an OdRxClass reached by T::desc() and
// obj->isA(); isKindOf accepts derived classes. queryX(cls) is what a converting smart pointer
// asks: the object itself when it is of that class, else the protocol extension registered for
// cls on the object's class or one of its parents, else null.
#include <atomic>
#include <map>
#include <memory>

#include "od_string.h"

class OdRxObject;
class OdRxClass;
template <class T> class OdSmartPtr;
using OdRxObjectPtr = OdSmartPtr<OdRxObject>;

enum OdRxObjMod { kOdRxObjAttach };

class OdRxObject {
 public:
  OdRxObject() = default;
  OdRxObject(const OdRxObject&) : m_references(0) {}
  OdRxObject& operator=(const OdRxObject&) { return *this; }
  virtual ~OdRxObject() = default;

  virtual void addRef() { m_references.fetch_add(1, std::memory_order_relaxed); }
  virtual void release() {
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  virtual long numRefs() const { return m_references.load(); }

  static OdRxClass* desc();
  virtual OdRxClass* isA() const;
  bool isKindOf(const OdRxClass* cls) const;
  // The object itself (with a reference added) when it is of class cls, else its protocol
  // extension for cls, else null. Never raises.
  virtual OdRxObject* queryX(const OdRxClass* cls) const;

 private:
  std::atomic<long> m_references{0};
};

using OdRxObjectCreateFn = OdRxObjectPtr (*)();

class OdRxClass {
 public:
  OdRxClass(const OdChar* name, OdRxClass* parent, OdRxObjectCreateFn create = nullptr);
  OdRxClass(const OdRxClass&) = delete;
  OdRxClass& operator=(const OdRxClass&) = delete;
  ~OdRxClass();

  const OdString& name() const { return m_name; }
  OdRxClass* myParent() const { return m_parent; }
  bool isDerivedFrom(const OdRxClass* other) const;
  // A new object of this class; raises OdError(eClassNotLoaded, "<name> is not loaded") when the
  // class has no factory.
  OdRxObjectPtr create() const;

  // Protocol extensions: an object registered here answers queryX(extensionClass) for objects
  // of this class and its descendants. The class keeps a reference; delX drops it.
  void addX(const OdRxClass* extensionClass, OdRxObject* extension);
  void delX(const OdRxClass* extensionClass);
  OdRxObject* getX(const OdRxClass* extensionClass) const;  // no reference added

 private:
  OdString m_name;
  OdRxClass* m_parent;
  OdRxObjectCreateFn m_create;
  std::map<const OdRxClass*, OdRxObject*> m_extensions;
};

// Declares desc()/isA() for a class; define with ODRX_DEFINE_MEMBERS in one .cpp file.
#define ODRX_DECLARE_MEMBERS(ClassName)                      \
 public:                                                      \
  static OdRxClass* desc();                                   \
  OdRxClass* isA() const override;                            \
  static OdSmartPtr<ClassName> cast(const OdRxObject* object)

// ParentName must be the class's primary kit base. CreateFn may be nullptr for abstract classes.
#define ODRX_DEFINE_MEMBERS(ClassName, ParentName, CreateFn)                                   \
  OdRxClass* ClassName::desc() {                                                               \
    static OdRxClass s_class(L## #ClassName, ParentName::desc(), CreateFn);                   \
    return &s_class;                                                                           \
  }                                                                                            \
  OdRxClass* ClassName::isA() const { return ClassName::desc(); }                             \
  OdSmartPtr<ClassName> ClassName::cast(const OdRxObject* object) {                            \
    return OdSmartPtr<ClassName>(object);                                                      \
  }

// Objects that live on the stack or in static storage: reference counting does nothing.
template <class T>
class OdStaticRxObject : public T {
 public:
  using T::T;
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
};

// Heap objects owned by smart pointers.
template <class T>
class OdRxObjectImpl : public T {
 public:
  using T::T;
  template <class... Args>
  static OdSmartPtr<T> createObject(Args&&... args);
};
