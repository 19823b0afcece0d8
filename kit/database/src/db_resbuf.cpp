/*
 * Registers the result-buffer class; newRb creates one with its type code set.
 */
#include "db_resbuf.h"

ODRX_DEFINE_MEMBERS(OdResBuf, OdRxObject, nullptr)

OdResBufPtr OdResBuf::newRb(int restype) {
  OdResBufPtr rb = OdRxObjectImpl<OdResBuf>::createObject();
  rb->setRestype(restype);
  return rb;
}
