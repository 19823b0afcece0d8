/*
 * Copies the extended data of kept applications from a record onto an object as one chain of
 * result buffers. Groups with codes below 1000 are passed over, and each application-name group
 * turns keeping on or off for the groups after it. Every kept valid group becomes a link through
 * linkOf, except that Y and Z groups are folded into the X point link before them.
 */
#include "dxf_extended_data.h"

#include "dxf_text_decoder.h"

namespace dxf {
namespace {

constexpr const char* kKeptApplication = "PE_URL";

// One extended-data group as a link; points take their Y and Z from the groups that follow.
OdResBufPtr linkOf(const Group& group, ReadContext& context) {
  OdResBufPtr link = OdResBuf::newRb(group.code);
  switch (group.type) {
    case ValueType::kReal: link->setDouble(group.real); break;
    case ValueType::kInt16:
    case ValueType::kInt32:
    case ValueType::kInt64:
    // Integer values are narrowed to 32 bits, whatever width they were read with.
    case ValueType::kBool: link->setInt32(static_cast<OdInt32>(group.integer)); break;
    default: link->setString(context.decode(group.text)); break;
  }
  return link;
}

}  // namespace

bool keepsExtendedDataOf(std::string_view application) {
  return equalsIgnoringAsciiCase(application, kKeptApplication);
}

void readKeptExtendedData(const Record& record, ReadContext& context, OdDbObject& object) {
  OdResBufPtr first, last;
  bool kept = false;
  for (const Group& group : record.groups) {
    if (group.code < 1000) continue;
    // The application name switches keeping before validity is checked, so an application-name
    // group with a bad value still ends or starts a kept run.
    if (group.code == OdResBuf::kDxfRegAppName) kept = keepsExtendedDataOf(group.text);
    if (!kept || !group.valid) continue;
    // Y and Z of a point (codes 1020..1039) complete the X link before them.
    if (group.code >= 1020 && group.code < 1040) {
      // A Y or Z is used only right after an X point with the same last digit: 1021 after 1011
      // sets y, and 1031 sets z. Any other placement drops it.
      const bool afterPoint = last && last->restype() >= 1010 && last->restype() < 1020;
      if (afterPoint && group.code % 10 == last->restype() % 10) {
        OdGePoint3d point = last->getPoint3d();
        (group.code < 1030 ? point.y : point.z) = group.real;
        last->setPoint3d(point);
      }
      continue;
    }
    OdResBufPtr link = linkOf(group, context);
    // The X link starts with Y and Z at zero until their groups arrive.
    if (group.code >= 1010 && group.code < 1020) link->setPoint3d(OdGePoint3d(group.real, 0.0, 0.0));
    if (last) last->setNext(link);
    else first = link;
    last = link;
  }
  if (first) object.setXData(first.get());
}

}  // namespace dxf
