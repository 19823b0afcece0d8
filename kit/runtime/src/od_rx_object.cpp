/*
 * Provides run-time class information. Each OdRxClass has a name, a parent link, an optional
 * factory and a map of extension objects keyed by class. A class holds one reference to each
 * extension, and that reference is released on replacement, on delX or when the class is
 * destroyed. queryX answers from the object's own class chain first and only then from the
 * extensions.
 */
#include "od_rx_object.h"

#include "od_error.h"
#include "od_smart_ptr.h"

OdRxClass* OdRxObject::desc() {
  static OdRxClass s_class(L"OdRxObject", nullptr, nullptr);
  return &s_class;
}

OdRxClass* OdRxObject::isA() const { return OdRxObject::desc(); }

bool OdRxObject::isKindOf(const OdRxClass* cls) const { return cls && isA()->isDerivedFrom(cls); }

// The pointer returned holds an added reference that the caller must release. A null class yields
// null.
OdRxObject* OdRxObject::queryX(const OdRxClass* cls) const {
  if (!cls) return nullptr;
  auto* self = const_cast<OdRxObject*>(this);
  if (isKindOf(cls)) {
    self->addRef();
    return self;
  }
  // Walks from the object's class up through its parents, so a derived class's extension shadows a
  // parent's.
  for (const OdRxClass* owner = isA(); owner; owner = owner->myParent()) {
    OdRxObject* extension = owner->getX(cls);
    if (!extension) continue;
    extension->addRef();
    return extension;
  }
  return nullptr;
}

OdRxClass::OdRxClass(const OdChar* name, OdRxClass* parent, OdRxObjectCreateFn create)
    : m_name(name), m_parent(parent), m_create(create) {}

OdRxClass::~OdRxClass() {
  for (auto& entry : m_extensions) entry.second->release();
}

bool OdRxClass::isDerivedFrom(const OdRxClass* other) const {
  // A class counts as derived from itself.
  for (const OdRxClass* cls = this; cls; cls = cls->m_parent) {
    if (cls == other) return true;
  }
  return false;
}

OdRxObjectPtr OdRxClass::create() const {
  // A class without a factory throws eClassNotLoaded instead of returning null.
  if (!m_create) throw OdError(eClassNotLoaded, m_name + L" is not loaded");
  return m_create();
}

void OdRxClass::addX(const OdRxClass* extensionClass, OdRxObject* extension) {
  if (!extensionClass) return;
  // Passing a null extension removes the entry.
  if (!extension) {
    delX(extensionClass);
    return;
  }
  extension->addRef();  // before releasing an old entry, which may be the same object
  auto found = m_extensions.find(extensionClass);
  if (found != m_extensions.end()) {
    found->second->release();
    found->second = extension;
    return;
  }
  m_extensions.emplace(extensionClass, extension);
}

void OdRxClass::delX(const OdRxClass* extensionClass) {
  auto found = m_extensions.find(extensionClass);
  if (found == m_extensions.end()) return;
  OdRxObject* extension = found->second;
  m_extensions.erase(found);
  extension->release();
}

OdRxObject* OdRxClass::getX(const OdRxClass* extensionClass) const {
  // Unlike queryX, no reference is added.
  auto found = m_extensions.find(extensionClass);
  return found == m_extensions.end() ? nullptr : found->second;
}

void odThrowNotThatKindOfClass(const OdRxObject* from, const OdRxClass* to) {
  // Null arguments are named "(null)" in the message.
  const OdString fromName = from ? from->isA()->name() : OdString(L"(null)");
  const OdString toName = to ? to->name() : OdString(L"(null)");
  throw OdError_NotThatKindOfClass(fromName, toName);
}
