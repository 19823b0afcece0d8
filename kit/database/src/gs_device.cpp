/*
 * Registers the graphics device and module classes; the base module creates no bitmap device and
 * returns a null pointer.
 */
#include "gs_device.h"

ODRX_DEFINE_MEMBERS(OdGsDevice, OdRxObject, nullptr)
ODRX_DEFINE_MEMBERS(OdGsModule, OdRxModule, nullptr)

OdGsDevicePtr OdGsModule::createBitmapDevice() { return OdGsDevicePtr(); }
