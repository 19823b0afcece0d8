// Start and stop of the run time, run-time hooks and the dynamic linker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "od_error.h"
#include "od_initialize.h"
#include "od_rx_module.h"
#include "od_system_services.h"

namespace {

// A function-local static shared by modules and hooks. The tests compare the order of its entries
// to check call order.
std::vector<std::wstring>& eventLog() {
  static std::vector<std::wstring> events;
  return events;
}

class TestModule : public OdRxModule {
 public:
  // moduleName is the name the module was loaded under. A and B share one factory but log
  // different names.
  void initApp() override { eventLog().push_back(L"init " + moduleName().str()); }
  void uninitApp() override { eventLog().push_back(L"uninit " + moduleName().str()); }
};

class FailingModule : public OdRxModule {
 public:
  void initApp() override { throw OdError(eInvalidInput); }
};

OdRxModulePtr createTestModule() { return OdRxObjectImpl<TestModule>::createObject(); }
OdRxModulePtr createFailingModule() { return OdRxObjectImpl<FailingModule>::createObject(); }

// Registered by a static registrar, the way module libraries do it.
class StaticallyRegisteredModule : public TestModule {};
// Registration happens during static initialisation, before any test runs.
ODRX_REGISTER_MODULE(L"TestStaticModule", StaticallyRegisteredModule);

// SetUp clears the log and registers the three factories. TearDown stops the run time first, which
// does nothing when it is already down. It then unregisters the factories and unhides TestModuleA
// in case a test left it hidden.
class RunTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eventLog().clear();
    odrxRegisterModuleFactory(OdString(L"TestModuleA"), &createTestModule);
    odrxRegisterModuleFactory(OdString(L"TestModuleB"), &createTestModule);
    odrxRegisterModuleFactory(OdString(L"TestFailing"), &createFailingModule);
  }
  void TearDown() override {
    odUninitialize();
    odrxUnregisterModuleFactory(OdString(L"TestModuleA"));
    odrxUnregisterModuleFactory(OdString(L"TestModuleB"));
    odrxUnregisterModuleFactory(OdString(L"TestFailing"));
    odrxHideModuleForTesting(OdString(L"TestModuleA"), false);
  }

  // A static rx object ignores reference counting, so it stays usable as long as the fixture
  // lives.
  OdStaticRxObject<ExSystemServices> m_services;
};

TEST_F(RunTimeTest, RepeatedStartAndStopLeavesNoState) {
  for (int round = 0; round < 3; ++round) {
    EXPECT_FALSE(odIsInitialized());
    EXPECT_EQ(odSystemServices(), nullptr);
    // While the run time is down, loading returns null instead of throwing.
    EXPECT_TRUE(odrxDynamicLinker()->loadModule(OdString(L"TestModuleA")).isNull()) << "loads while down";

    odInitialize(&m_services);
    EXPECT_TRUE(odIsInitialized());
    EXPECT_EQ(odSystemServices(), &m_services);
    // Each start begins with no loaded modules, even after an earlier round loaded one.
    EXPECT_EQ(odrxDynamicLinker()->numLoadedModules(), 0u) << "modules of an earlier round survived";
    EXPECT_FALSE(odrxDynamicLinker()->loadModule(OdString(L"TestModuleA")).isNull());
    odUninitialize();

    EXPECT_FALSE(odIsInitialized());
    EXPECT_EQ(odrxDynamicLinker()->numLoadedModules(), 0u);
  }
  odUninitialize();  // a stop while down does nothing
}

// A null services pointer throws eInvalidInput and leaves the run time down. A second start throws
// eAlreadyInitialized and keeps the first services.
TEST_F(RunTimeTest, StartRefusesNullServicesAndASecondStart) {
  try {
    odInitialize(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eInvalidInput);
  }
  EXPECT_FALSE(odIsInitialized());

  odInitialize(&m_services);
  OdStaticRxObject<ExSystemServices> other;
  try {
    odInitialize(&other);
    ADD_FAILURE() << "no error";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eAlreadyInitialized);
  }
  EXPECT_EQ(odSystemServices(), &m_services) << "the running start was disturbed";
}

void startFirst() { eventLog().push_back(L"start first"); }
void stopFirst() { eventLog().push_back(L"stop first"); }
// Loading a module from inside a start hook puts that module's init between this hook's start and
// the next hook's start.
void startLoadsModule() {
  eventLog().push_back(L"start loader");
  odrxDynamicLinker()->loadModule(OdString(L"TestModuleB"));
}
void stopLoader() { eventLog().push_back(L"stop loader"); }
// A hook whose start throws is never stopped, so its stop entry must not appear in the log.
void startFailing() { throw OdError(eNotImplemented); }
void stopFailing() { eventLog().push_back(L"stop failing (never started)"); }

// Hooks start in registration order, and a duplicate name is refused. When a start throws, the
// hooks already started are stopped in reverse order. The module a hook loaded is unloaded before
// that hook's stop, and the error then propagates out of odInitialize.
TEST_F(RunTimeTest, FailedStartUndoesItselfInReverseOrder) {
  ASSERT_TRUE(odrxRegisterRunTimeHook(OdString(L"test.first"), &startFirst, &stopFirst));
  ASSERT_TRUE(odrxRegisterRunTimeHook(OdString(L"test.loader"), &startLoadsModule, &stopLoader));
  ASSERT_TRUE(odrxRegisterRunTimeHook(OdString(L"test.failing"), &startFailing, &stopFailing));
  EXPECT_FALSE(odrxRegisterRunTimeHook(OdString(L"test.first"), &startFirst, &stopFirst));

  try {
    odInitialize(&m_services);
    ADD_FAILURE() << "no error";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotImplemented);
  }
  EXPECT_FALSE(odIsInitialized());
  EXPECT_EQ(odSystemServices(), nullptr);
  const std::vector<std::wstring> expected = {L"start first", L"start loader", L"init TestModuleB",
                                              L"uninit TestModuleB", L"stop loader", L"stop first"};
  EXPECT_EQ(eventLog(), expected);

  // Without the failing hook the next start works and stops cleanly.
  ASSERT_TRUE(odrxUnregisterRunTimeHook(OdString(L"test.failing")));
  eventLog().clear();
  // A normal start and stop gives the same log as the undone start: stop order mirrors start
  // order.
  odInitialize(&m_services);
  odUninitialize();
  const std::vector<std::wstring> clean = {L"start first", L"start loader", L"init TestModuleB",
                                           L"uninit TestModuleB", L"stop loader", L"stop first"};
  EXPECT_EQ(eventLog(), clean);
  // TearDown does not remove hooks, so the test unregisters the two it still holds.
  odrxUnregisterRunTimeHook(OdString(L"test.first"));
  odrxUnregisterRunTimeHook(OdString(L"test.loader"));
}

TEST_F(RunTimeTest, LinkerReturnsNullForUnknownOrHiddenModules) {
  odInitialize(&m_services);
  OdRxDynamicLinker* linker = odrxDynamicLinker();
  EXPECT_TRUE(linker->loadModule(OdString(L"NoSuchModule")).isNull());
  EXPECT_TRUE(linker->loadApp(OdString(L"NoSuchModule"), true).isNull());
  // Each of these returns null: an empty name, a file path and a name differing only in case.
  EXPECT_TRUE(linker->loadModule(OdString()).isNull());
  // A name is never a path: a real library file on disk is not loaded.
  EXPECT_TRUE(linker->loadModule(OdString(L"/lib/x86_64-linux-gnu/libc.so.6")).isNull());
  EXPECT_TRUE(linker->loadModule(OdString(L"testmodulea")).isNull()) << "names are case-sensitive";

  // Hiding makes the module look unregistered until it is shown again.
  odrxHideModuleForTesting(OdString(L"TestModuleA"), true);
  EXPECT_FALSE(odrxIsModuleRegistered(OdString(L"TestModuleA")));
  EXPECT_TRUE(linker->loadModule(OdString(L"TestModuleA")).isNull());
  odrxHideModuleForTesting(OdString(L"TestModuleA"), false);
  EXPECT_FALSE(linker->loadModule(OdString(L"TestModuleA")).isNull());
}

// Loading a loaded name returns the same object, and loadedModuleName indexes modules in load
// order. The three local references are released before the stop. The log then shows modules
// uninitialised in the reverse of their load order.
TEST_F(RunTimeTest, ModulesLoadOnceAndUnloadInReverseOrder) {
  odInitialize(&m_services);
  OdRxDynamicLinker* linker = odrxDynamicLinker();
  OdRxModulePtr first = linker->loadModule(OdString(L"TestModuleA"));
  OdRxModulePtr second = linker->loadApp(OdString(L"TestModuleB"), true);
  OdRxModulePtr again = linker->loadModule(OdString(L"TestModuleA"));
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(first->moduleName(), OdString(L"TestModuleA"));
  EXPECT_EQ(linker->numLoadedModules(), 2u);
  EXPECT_EQ(linker->loadedModuleName(1), OdString(L"TestModuleB"));
  first.release();
  second.release();
  again.release();

  odUninitialize();
  const std::vector<std::wstring> expected = {L"init TestModuleA", L"init TestModuleB", L"uninit TestModuleB",
                                              L"uninit TestModuleA"};
  EXPECT_EQ(eventLog(), expected);
}

// An error from initApp propagates out of loadModule, and the module is not counted as loaded.
TEST_F(RunTimeTest, AModuleWhoseStartFailsIsNotKept) {
  odInitialize(&m_services);
  EXPECT_THROW(odrxDynamicLinker()->loadModule(OdString(L"TestFailing")), OdError);
  EXPECT_EQ(odrxDynamicLinker()->numLoadedModules(), 0u);
}

TEST_F(RunTimeTest, StaticRegistrarsRegisterModules) {
  EXPECT_TRUE(odrxIsModuleRegistered(OdString(L"TestStaticModule")));
  // Registration refuses a duplicate name, an empty name and a null factory.
  EXPECT_FALSE(odrxRegisterModuleFactory(OdString(L"TestStaticModule"), &createTestModule)) << "duplicate accepted";
  EXPECT_FALSE(odrxRegisterModuleFactory(OdString(), &createTestModule));
  EXPECT_FALSE(odrxRegisterModuleFactory(OdString(L"X"), nullptr));
  odInitialize(&m_services);
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(L"TestStaticModule"));
  ASSERT_FALSE(module.isNull());
  // unloadModule reports true only for a loaded module, so the second call returns false.
  EXPECT_TRUE(odrxDynamicLinker()->unloadModule(OdString(L"TestStaticModule")));
  EXPECT_FALSE(odrxDynamicLinker()->unloadModule(OdString(L"TestStaticModule")));
  EXPECT_TRUE(odrxDynamicLinker()->getModule(OdString(L"TestStaticModule")).isNull());
}

}  // namespace
