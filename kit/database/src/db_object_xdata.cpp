// Extended data of an object: one chain of application parts, replaced part by part.
#include <vector>

#include "db_object.h"

namespace {

bool isApplicationName(const OdResBuf* link) { return link && link->restype() == OdResBuf::kDxfRegAppName; }

// A copy of one link's value (its type decides which value it holds).
OdResBufPtr copyOf(const OdResBuf& link) {
  OdResBufPtr copy = OdResBuf::newRb(link.restype());
  const int code = link.restype();
  if (code >= OdResBuf::kDxfXdXCoord && code < OdResBuf::kDxfXdReal) {
    copy->setPoint3d(link.getPoint3d());
  } else if (code >= OdResBuf::kDxfXdReal && code < OdResBuf::kDxfXdInteger16) {
    copy->setDouble(link.getDouble());
  } else if (code == OdResBuf::kDxfXdInteger16 || code == OdResBuf::kDxfXdInteger32) {
    copy->setInt32(link.getInt32());
  } else {
    copy->setString(link.getString());
  }
  return copy;
}

// The links of one application's part, name first.
using Part = std::vector<const OdResBuf*>;

std::vector<Part> partsOf(const OdResBuf* chain) {
  std::vector<Part> parts;
  for (const OdResBuf* link = chain; link; link = link->next().get()) {
    if (isApplicationName(link)) parts.emplace_back();
    if (!parts.empty()) parts.back().push_back(link);
  }
  return parts;
}

bool sameApplication(const Part& a, const Part& b) {
  return a.front()->getString().iCompare(b.front()->getString()) == 0;
}

// A fresh chain holding copies of the parts' links, in order.
OdResBufPtr chainOf(const std::vector<Part>& parts) {
  OdResBufPtr first, last;
  for (const Part& part : parts) {
    for (const OdResBuf* link : part) {
      OdResBufPtr copy = copyOf(*link);
      if (last) last->setNext(copy);
      else first = copy;
      last = copy;
    }
  }
  return first;
}

}  // namespace

OdResBufPtr OdDbObject::xData(const OdString& applicationName) const {
  std::vector<Part> parts = partsOf(m_xdata.get());
  if (applicationName.isEmpty()) return chainOf(parts);
  for (const Part& part : parts) {
    if (part.front()->getString().iCompare(applicationName) == 0) return chainOf({part});
  }
  return OdResBufPtr();
}

OdResult OdDbObject::setXData(const OdResBuf* xdata) {
  if (!isApplicationName(xdata)) return eInvalidInput;
  std::vector<Part> kept = partsOf(m_xdata.get());
  for (const Part& replacement : partsOf(xdata)) {
    for (auto it = kept.begin(); it != kept.end();) {
      it = sameApplication(*it, replacement) ? kept.erase(it) : it + 1;
    }
    if (replacement.size() > 1) kept.push_back(replacement);
  }
  m_xdata = chainOf(kept);
  return eOk;
}
