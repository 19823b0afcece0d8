// Which bitmap-device module the services load for each kind of output. The kit has none of these
// modules, so the test registers its own under their names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gs_device.h"
#include "my_services.h"
#include "od_error.h"
#include "od_initialize.h"
#include "od_rx_module.h"

namespace sheetcast {
namespace {

// This order is the search order and the order of Prepare's arguments: index 0 is tried only for
// some flag sets, then index 1, then index 2. Loaded reports names in this order too.
const OdChar* const kModuleNames[] = {L"WinGLES2.txv", L"WinOpenGL.txv", L"WinBitmap.txv"};

// A device that remembers which module made it.
class TestDevice : public OdGsDevice {
 public:
  // Set from moduleName() when the device is made, so a test can tell which registered name
  // produced it.
  OdString madeBy;
};

class DeviceModule : public OdGsModule {
 public:
  OdGsDevicePtr createBitmapDevice() override {
    OdSmartPtr<TestDevice> device = OdRxObjectImpl<TestDevice>::createObject();
    device->madeBy = moduleName();
    return device;
  }
};

// A graphics module whose device is null; the cases show that a null device here ends the search
// instead of moving on to the next name.
class NullDeviceModule : public OdGsModule {
 public:
  OdGsDevicePtr createBitmapDevice() override { return OdGsDevicePtr(); }
};

// Registered under a graphics module's name but not a graphics module itself, so looking it up as
// one throws.
class PlainModule : public OdRxModule {};

template <class Module>
OdRxModulePtr MakeModule() {
  return OdRxModulePtr(OdRxObjectImpl<Module>::createObject());
}

enum class Kind { kAbsent, kDevice, kNullDevice, kNotGraphics };

struct DeviceCase {
  const char* name;
  unsigned long flags;
  Kind gles2, openGl, bitmap;
  const wchar_t* expectedMaker;  // empty: a null device
  // Names expected to be loaded afterwards, listed in kModuleNames order because Loaded builds its
  // list that way.
  std::vector<std::wstring> expectedLoaded;
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

void Register(const OdChar* name, Kind kind) {
  // Unregistering first clears any factory an earlier case left behind, so kAbsent really leaves
  // the name unknown.
  odrxUnregisterModuleFactory(OdString(name));
  switch (kind) {
    case Kind::kAbsent: return;
    case Kind::kDevice: odrxRegisterModuleFactory(OdString(name), &MakeModule<DeviceModule>); return;
    case Kind::kNullDevice: odrxRegisterModuleFactory(OdString(name), &MakeModule<NullDeviceModule>); return;
    case Kind::kNotGraphics: odrxRegisterModuleFactory(OdString(name), &MakeModule<PlainModule>); return;
  }
}

// The run time up with the three modules registered as asked; everything undone afterwards.
class BitmapDeviceTest : public ::testing::Test {
 protected:
  void Prepare(Kind gles2, Kind openGl, Kind bitmap) {
    Register(kModuleNames[0], gles2);
    Register(kModuleNames[1], openGl);
    Register(kModuleNames[2], bitmap);
    odInitialize(&services);
  }
  // Runs after every test, including those that never call Prepare, and removes all three
  // factories so no case sees another's registrations.
  void TearDown() override {
    odUninitialize();
    for (const OdChar* name : kModuleNames) odrxUnregisterModuleFactory(OdString(name));
  }
  std::vector<std::wstring> Loaded() const {
    std::vector<std::wstring> loaded;
    for (const OdChar* name : kModuleNames) {
      // A name counts as loaded when the dynamic linker returns a module for it, so an absent
      // name, or one never tried, stays out of the list.
      if (!odrxDynamicLinker()->getModule(OdString(name)).isNull()) loaded.push_back(name);
    }
    return loaded;
  }

  OdStaticRxObject<MyServices> services;
};

class BitmapDeviceChoice : public BitmapDeviceTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(BitmapDeviceChoice, LoadsModulesInOrderUntilOneExists) {
  const DeviceCase& c = GetParam();
  Prepare(c.gles2, c.openGl, c.bitmap);
  OdGsDevicePtr device = services.gsBitmapDevice(nullptr, nullptr, c.flags);
  // No case passes a null expectedMaker; only its first character is tested.
  if (*c.expectedMaker == L'\0') {
    EXPECT_TRUE(device.isNull());
  } else {
    ASSERT_FALSE(device.isNull());
    auto* made = dynamic_cast<TestDevice*>(device.get());
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(OdString(c.expectedMaker), made->madeBy);
  }
  EXPECT_EQ(c.expectedLoaded, Loaded());
}

const Kind A = Kind::kAbsent, D = Kind::kDevice, N = Kind::kNullDevice;

// Worked cases: flags 2 and 2|1|8 = 11 try WinGLES2.txv first, while 2|4 = 6 and 15 load none of
// the three. Flags 0, 1, 4 and 8 start at WinOpenGL.txv. A loaded module that yields a null device
// stops the search, so the later names stay unloaded.
INSTANTIATE_TEST_SUITE_P(
    Flags, BitmapDeviceChoice,
    ::testing::Values(
        DeviceCase{"Export2dTriesGles2First", 2, D, D, D, L"WinGLES2.txv", {L"WinGLES2.txv"}},
        DeviceCase{"Export2dWithoutGles2", 2, A, D, D, L"WinOpenGL.txv", {L"WinOpenGL.txv"}},
        DeviceCase{"Export2dOnlyBitmap", 2, A, A, D, L"WinBitmap.txv", {L"WinBitmap.txv"}},
        DeviceCase{"Export2dWithSoftwareHlrAndThumbnail", 2 | 1 | 8, D, D, D, L"WinGLES2.txv", {L"WinGLES2.txv"}},
        DeviceCase{"Export2dAndHlrLoadNothing", 2 | 4, D, D, D, L"", {}},
        DeviceCase{"AllBitsLoadNothing", 15, D, D, D, L"", {}},
        DeviceCase{"NoFlagsNeverTriesGles2", 0, D, D, D, L"WinOpenGL.txv", {L"WinOpenGL.txv"}},
        DeviceCase{"ThumbnailNeverTriesGles2", 8, D, D, D, L"WinOpenGL.txv", {L"WinOpenGL.txv"}},
        DeviceCase{"HlrOnlyNeverTriesGles2", 4, D, D, D, L"WinOpenGL.txv", {L"WinOpenGL.txv"}},
        DeviceCase{"SoftwareHlrOnly", 1, D, D, D, L"WinOpenGL.txv", {L"WinOpenGL.txv"}},
        DeviceCase{"GeneralFallsBackToBitmap", 0, D, A, D, L"WinBitmap.txv", {L"WinBitmap.txv"}},
        DeviceCase{"LoadedModuleWithNullDeviceEndsTheSearch", 0, D, N, D, L"", {L"WinOpenGL.txv"}},
        DeviceCase{"Gles2WithNullDeviceEndsTheSearch", 2, N, D, D, L"", {L"WinGLES2.txv"}},
        DeviceCase{"NoModuleGivesNull", 2, A, A, A, L"", {}},
        DeviceCase{"NoGeneralModuleGivesNull", 0, D, A, A, L"", {}}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

TEST_F(BitmapDeviceTest, ModuleOfAnotherClassRaises) {
  Prepare(Kind::kAbsent, Kind::kNotGraphics, Kind::kDevice);
  EXPECT_THROW(services.gsBitmapDevice(nullptr, nullptr, 0), OdError_NotThatKindOfClass);
  EXPECT_TRUE(odrxDynamicLinker()->getModule(OdString(L"WinBitmap.txv")).isNull());
}

TEST_F(BitmapDeviceTest, NoDeviceWhileTheRunTimeIsDown) {
  Register(kModuleNames[1], Kind::kDevice);
  // The run time has not been started here, so the services return null even though a module is
  // registered.
  EXPECT_TRUE(services.gsBitmapDevice(nullptr, nullptr, 0).isNull());
  // Started only so that TearDown's odUninitialize has a running run time to stop.
  odInitialize(&services);  // TearDown stops it
}

}  // namespace
}  // namespace sheetcast
