/*
 * Keeps the process-wide table of module factories by name, together with a hidden set, both under
 * one mutex. Hiding a name makes lookups miss it without removing its factory, so a test can make
 * a module look absent and then restore it.
 */
#include <map>
#include <mutex>
#include <set>

#include "od_module_registry.h"

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::wstring, OdRxModuleFactory> factories;
  std::set<std::wstring> hidden;
};

// Function-local so that static registrars of other translation units can use it whatever the
// order of static initialisation.
Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace

bool odrxRegisterModuleFactory(const OdString& name, OdRxModuleFactory factory) {
  if (name.isEmpty() || !factory) return false;
  Registry& reg = registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  // emplace never overwrites, so registering a second factory under a taken name returns false and
  // the first one stays.
  return reg.factories.emplace(name.str(), factory).second;
}

bool odrxUnregisterModuleFactory(const OdString& name) {
  Registry& reg = registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  return reg.factories.erase(name.str()) > 0;
}

// Respects hiding: a hidden module reports as unregistered.
bool odrxIsModuleRegistered(const OdString& name) { return odrxFindModuleFactory(name) != nullptr; }

void odrxHideModuleForTesting(const OdString& name, bool hidden) {
  Registry& reg = registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  // A name can be hidden before any factory exists for it, and the hiding survives later
  // registration.
  if (hidden) reg.hidden.insert(name.str());
  else reg.hidden.erase(name.str());
}

OdRxModuleFactory odrxFindModuleFactory(const OdString& name) {
  Registry& reg = registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  if (reg.hidden.count(name.str())) return nullptr;
  auto found = reg.factories.find(name.str());
  return found == reg.factories.end() ? nullptr : found->second;
}
