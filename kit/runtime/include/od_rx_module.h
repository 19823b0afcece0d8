#pragma once
// Modules and the dynamic linker.
//
// Modules are known by name from an in-process registry of factories, filled by static
// registrars of the module libraries (ODRX_REGISTER_MODULE). A name is only ever looked up in
// that registry; it never becomes a file path, so nothing can make the kit load code from disk.
//
// A loaded module lives from its first load until odUninitialize (or unloadModule); loading it
// again returns the same instance. odUninitialize unloads the modules in reverse order of
// loading, calling uninitApp() on each.
#include "od_rx_object.h"
#include "od_smart_ptr.h"
#include "od_string.h"

class OdRxModule : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdRxModule);

 public:
  // Called once after the module is created by the linker; may raise (the load then fails with
  // that error and the module is dropped).
  virtual void initApp() {}
  // Called once when the module is unloaded; must not raise.
  virtual void uninitApp() {}
  // The registry name it was loaded under.
  const OdString& moduleName() const { return m_moduleName; }

 private:
  friend class OdRxDynamicLinkerImpl;
  OdString m_moduleName;
};
using OdRxModulePtr = OdSmartPtr<OdRxModule>;

class OdRxDynamicLinker : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdRxDynamicLinker);

 public:
  // The module registered under name (created and initialised on first load), or null when the
  // name is not registered, is hidden, or the run time is not initialised. With silent false a
  // missing module is also reported on the kit console.
  virtual OdRxModulePtr loadModule(const OdString& name, bool silent = true) = 0;
  // Loading an application module: the same as loadModule.
  virtual OdRxModulePtr loadApp(const OdString& name, bool silent = true) = 0;
  // Calls uninitApp() and forgets the module; false when it is not loaded.
  virtual bool unloadModule(const OdString& name) = 0;
  // The loaded module of that name, or null (never loads).
  virtual OdRxModulePtr getModule(const OdString& name) const = 0;
  // Names of the loaded modules in order of loading.
  virtual OdString loadedModuleName(unsigned index) const = 0;
  virtual unsigned numLoadedModules() const = 0;
};

// The process's linker. Always valid; it loads nothing while the run time is down.
OdRxDynamicLinker* odrxDynamicLinker();

using OdRxModuleFactory = OdRxModulePtr (*)();

// Registers a module factory under name (case-sensitive). False, and nothing changed, when the
// name is empty, the factory null, or the name already registered.
bool odrxRegisterModuleFactory(const OdString& name, OdRxModuleFactory factory);
// Removes a registration (for tests); false when the name is not registered.
bool odrxUnregisterModuleFactory(const OdString& name);
// True when name is registered and not hidden.
bool odrxIsModuleRegistered(const OdString& name);
// Test hook: a hidden module is treated as not registered by the linker.
void odrxHideModuleForTesting(const OdString& name, bool hidden);

// Registers a module class at static initialisation: ODRX_REGISTER_MODULE(L"TD_PdfExport", Impl)
// in one .cpp file of the module library (link that library whole-archive so the registrar runs).
struct OdRxModuleRegistrar {
  OdRxModuleRegistrar(const OdChar* name, OdRxModuleFactory factory) {
    odrxRegisterModuleFactory(OdString(name), factory);
  }
};
#define ODRX_REGISTER_MODULE(NameLiteral, ModuleClass)                                          \
  static OdRxModulePtr odrxCreate_##ModuleClass() {                                             \
    return OdRxModulePtr(OdRxObjectImpl<ModuleClass>::createObject());                          \
  }                                                                                             \
  static const OdRxModuleRegistrar odrxRegistrar_##ModuleClass(NameLiteral, &odrxCreate_##ModuleClass)
