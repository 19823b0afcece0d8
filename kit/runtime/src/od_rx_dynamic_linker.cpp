/*
 * A single process-wide linker keeps the loaded modules in load order. loadModule returns an
 * already loaded module of the same name. Otherwise it creates one through the registered factory,
 * names it, runs initApp and records it. Unloading removes the module from the list before calling
 * uninitApp, and unloadAll goes from the most recent module back.
 */
#include <utility>
#include <vector>

#include "od_console.h"
#include "od_initialize.h"
#include "od_module_registry.h"
#include "od_rx_module.h"
#include "od_runtime_internal.h"

ODRX_DEFINE_MEMBERS(OdRxModule, OdRxObject, nullptr)
ODRX_DEFINE_MEMBERS(OdRxDynamicLinker, OdRxObject, nullptr)

class OdRxDynamicLinkerImpl : public OdRxDynamicLinker {
 public:
  OdRxModulePtr loadModule(const OdString& name, bool silent) override {
    // Before odInitialize every load fails as if the module were missing.
    if (!odIsInitialized()) return reportMissing(name, silent);
    OdRxModulePtr loaded = getModule(name);
    if (!loaded.isNull()) return loaded;
    const OdRxModuleFactory factory = odrxFindModuleFactory(name);
    if (!factory) return reportMissing(name, silent);
    OdRxModulePtr module = factory();
    if (module.isNull()) return reportMissing(name, silent);
    // The name is set before initApp so that the module can already read it.
    module->m_moduleName = name;
    module->initApp();  // a raising initApp drops the module with the error
    // The module is recorded only after initApp has returned.
    m_loaded.push_back(module);
    return module;
  }

  OdRxModulePtr loadApp(const OdString& name, bool silent) override { return loadModule(name, silent); }

  bool unloadModule(const OdString& name) override {
    for (auto it = m_loaded.begin(); it != m_loaded.end(); ++it) {
      if ((*it)->moduleName() != name) continue;
      OdRxModulePtr module = *it;
      // The local pointer keeps the module alive through uninitApp after it leaves the list. The
      // loop returns right away, so the erased iterator is never used again.
      m_loaded.erase(it);
      module->uninitApp();
      return true;
    }
    return false;
  }

  OdRxModulePtr getModule(const OdString& name) const override {
    for (const OdRxModulePtr& module : m_loaded) {
      if (module->moduleName() == name) return module;
    }
    return OdRxModulePtr();
  }

  OdString loadedModuleName(unsigned index) const override {
    // An out-of-range index yields an empty name.
    return index < m_loaded.size() ? m_loaded[index]->moduleName() : OdString();
  }

  unsigned numLoadedModules() const override { return static_cast<unsigned>(m_loaded.size()); }

  // Unloads everything, most recent first. uninitApp must not raise; if one does anyway the
  // others are still unloaded.
  void unloadAll() {
    while (!m_loaded.empty()) {
      // Taken off the list before uninitApp, so a throw cannot leave it behind or stop the loop.
      OdRxModulePtr module = std::move(m_loaded.back());
      m_loaded.pop_back();
      try {
        module->uninitApp();
      } catch (...) {
      }
    }
  }

 private:
  // Every failed load returns a null pointer, and a message is printed only when silent is false.
  static OdRxModulePtr reportMissing(const OdString& name, bool silent) {
    if (!silent) odPrintConsoleString(L"Module \"%ls\" is not available\n", name.c_str());
    return OdRxModulePtr();
  }

  std::vector<OdRxModulePtr> m_loaded;
};

namespace {

OdStaticRxObject<OdRxDynamicLinkerImpl>& linker() {
  static OdStaticRxObject<OdRxDynamicLinkerImpl> instance;
  return instance;
}

}  // namespace

OdRxDynamicLinker* odrxDynamicLinker() { return &linker(); }

void odrxUnloadAllModules() { linker().unloadAll(); }
