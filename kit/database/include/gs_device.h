#pragma once
// Graphics devices and the modules that make them. The kit's own exporter never needs one; the
// host services hand them out when asked (gsBitmapDevice) and may give null.
#include "od_rx_module.h"
#include "od_rx_object.h"
#include "od_smart_ptr.h"

class OdGsDevice : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdGsDevice);
};
using OdGsDevicePtr = OdSmartPtr<OdGsDevice>;

class OdGsModule : public OdRxModule {
  ODRX_DECLARE_MEMBERS(OdGsModule);

 public:
  // A new bitmap device, or null when the module cannot make one (the default).
  virtual OdGsDevicePtr createBitmapDevice();
};
using OdGsModulePtr = OdSmartPtr<OdGsModule>;
