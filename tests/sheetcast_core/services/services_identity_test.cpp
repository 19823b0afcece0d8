// One services object answers as the kit's system services and as its host services.
#include <gtest/gtest.h>

#include "my_services.h"
#include "od_smart_ptr.h"
#include "od_system_services.h"

namespace sheetcast {
namespace {

TEST(ServicesIdentity, BothServiceClassesReachTheSameObject) {
  OdStaticRxObject<MyServices> services;
  const OdRxObject* object = &services;

  EXPECT_TRUE(object->isKindOf(OdDbHostAppServices::desc()));
  OdSmartPtr<OdDbHostAppServices> hostServices(object);
  OdSmartPtr<OdRxSystemServices> systemServices(object);
  ASSERT_FALSE(hostServices.isNull());
  ASSERT_FALSE(systemServices.isNull());
  EXPECT_EQ(static_cast<OdDbHostAppServices*>(&services), hostServices.get());
  EXPECT_EQ(static_cast<OdRxSystemServices*>(&services), systemServices.get());
  EXPECT_THROW(OdSmartPtr<OdRxModule>{object}, OdError_NotThatKindOfClass);
}

}  // namespace
}  // namespace sheetcast
