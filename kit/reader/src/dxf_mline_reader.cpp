/*
 * Reads multilines and multiline styles. readMline collects an MLINE's vertices and settings and
 * queues the multiline in the context with its style's upper-cased name and handle. readMlineStyle
 * adds each style to the database and records it under its handle and its upper-cased name.
 * linkMlineStyles runs after both, resolves each queued multiline's style and empties the queue.
 * Names are upper-cased on both sides, so the lookup by name ignores letter case.
 */
#include "dxf_mline_reader.h"

#include <cctype>
#include <string>

#include "db_database.h"
#include "db_mline.h"
#include "dxf_entity_groups.h"
#include "dxf_tokenizer.h"

namespace dxf {
namespace {

std::string upperCase(std::string_view name) {
  std::string upper(name);
  // Each byte goes through unsigned char before toupper, since a negative char value there is
  // undefined behaviour.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::uint64_t handleOf(std::string_view text) {
  std::uint64_t handle = 0;
  // Zero when the text does not parse, which readers below treat as no handle.
  return parseHandle(text, handle) ? handle : 0;
}

// Vertex groups: 11/21/31 the point (11 opens a vertex), 12/22/32 the direction, 13/23/33 the
// miter, then per element 74 (a count) opening its parameters, each a 41. Counts are not trusted:
// what the groups hold is what is kept.
bool takeVertexGroup(const Group& group, OdDbMline::Vertex& vertex, bool& opened) {
  // Returns true when the group belongs to the vertex, so the caller stops looking at it.
  switch (group.code) {
    // Code 11 resets the whole vertex, so direction, miter and parameters of the previous vertex
    // do not carry over.
    case 11: vertex = OdDbMline::Vertex(); vertex.point.x = group.real; opened = true; return true;
    case 21: vertex.point.y = group.real; return true;
    case 31: vertex.point.z = group.real; return true;
    case 12: vertex.direction.x = group.real; return true;
    case 22: vertex.direction.y = group.real; return true;
    case 32: vertex.direction.z = group.real; return true;
    case 13: vertex.miter.x = group.real; return true;
    case 23: vertex.miter.y = group.real; return true;
    case 33: vertex.miter.z = group.real; return true;
    // Code 74 opens a new parameter list; its count value is not used.
    case 74: vertex.parameters.emplace_back(); return true;
    case 41:
      // A 41 before any 74 has no list to go to and is dropped.
      if (!vertex.parameters.empty()) vertex.parameters.back().push_back(group.real);
      return true;
    default: return false;
  }
}

Mline::MlineJustification justificationOf(long long value) {
  if (value == 0) return Mline::kTop;
  if (value == 2) return Mline::kBottom;
  // Anything other than 0 or 2, including 1, gives the zero justification.
  return Mline::kZero;
}

}  // namespace

OdDbEntityPtr readMline(const Record& record, ReadContext& context) {
  auto mline = OdDbMline::createObject();
  ReadContext::MlineStyleLink link;
  NormalSlot normal;
  OdDbMline::Vertex vertex;
  bool opened = false;
  forEachOwnGroup(record, [&](const Group& group) {
    // Groups the normal slot takes never reach the vertex or setting handling.
    if (normal.take(group)) return;
    // The finished vertex must be appended here, before takeVertexGroup resets it for the new 11.
    if (group.code == 11 && opened) mline->appendVertex(vertex);
    if (takeVertexGroup(group, vertex, opened)) return;
    switch (group.code) {
      // Upper-cased to match the keys readMlineStyle stores.
      case 2: link.styleName = upperCase(group.text); break;
      case 340: link.styleHandle = handleOf(group.text); break;
      case 40: mline->setScale(group.real); break;
      case 70: mline->setJustification(justificationOf(group.integer)); break;
      case 71:
        // Bits 2, 4 and 8 are read and bit 1 is not; for example 71 = 6 gives an open multiline
        // with start caps suppressed and end caps drawn.
        mline->setClosedMline((group.integer & 2) != 0);
        mline->setSupressStartCaps((group.integer & 4) != 0);
        mline->setSupressEndCaps((group.integer & 8) != 0);
        break;
      default: break;
    }
  });
  // The last vertex has no following 11 to flush it.
  if (opened) mline->appendVertex(vertex);
  mline->setNormal(normal.normal);
  link.mline = asEntity(mline);
  // The entity is queued so linkMlineStyles can set its style once the styles exist.
  context.mlineStyleLinks().push_back(link);
  return link.mline;
}

void readMlineStyle(const Record& record, ReadContext& context) {
  auto style = OdDbMlineStyle::createObject();
  std::uint64_t handle = 0;
  std::string_view name;
  long long flags = 0;
  long long fillIndex = 256;
  bool hasElements = false;
  OdDbMlineStyle::Element element;
  bool elementOpen = false;
  auto closeElement = [&] {
    if (elementOpen) style->addElement(element);
    elementOpen = false;
  };
  forEachOwnGroup(record, [&](const Group& group) {
    switch (group.code) {
      case 5: handle = handleOf(group.text); break;
      case 2: name = group.text; break;
      case 70: flags = group.integer; break;
      // Only the presence of 71 is used: from here on, 62 and 420 belong to elements instead of
      // the fill.
      case 71: hasElements = true; break;
      case 62:
        if (!hasElements) fillIndex = group.integer;
        else if (elementOpen) element.color = colorOfGroups(group.integer, false, 0);
        break;
      case 420:
        if (!hasElements) style->setFillColor(colorOfGroups(0, true, group.integer));
        else if (elementOpen) element.color = colorOfGroups(0, true, group.integer);
        break;
      // Each 49 closes the previous element and opens a new one, so colour or linetype groups
      // before the first 49 are dropped.
      case 49:
        closeElement();
        element = OdDbMlineStyle::Element();
        element.offset = group.real;
        elementOpen = true;
        break;
      case 6:
        if (elementOpen) element.linetypeId = context.linetypeId(group.text);
        break;
      default: break;
    }
  });
  closeElement();
  // The 62 index is applied only when the fill colour is still ByLayer, so a true colour from 420
  // wins over it.
  if (style->fillColor().isByLayer()) style->setFillColor(colorOfGroups(fillIndex, false, 0));
  style->setName(context.decode(name));
  style->setFilled((flags & 1) != 0);
  style->setShowMiters((flags & 2) != 0);
  // Each end reads three bits, and the end-cap bits are the start-cap bits shifted by four: 16, 64
  // and 32 become 256, 1024 and 512.
  style->setStartCaps(OdDbMlineStyle::Caps{(flags & 16) != 0, (flags & 64) != 0, (flags & 32) != 0});
  style->setEndCaps(OdDbMlineStyle::Caps{(flags & 256) != 0, (flags & 1024) != 0, (flags & 512) != 0});
  OdDbObjectId id = context.database()->addOdDbObject(style.get());
  // A missing or unparsed handle leaves the style reachable only by name.
  if (handle != 0) context.registerHandle(handle, id);
  // emplace keeps the first style with a given name; later styles with that name are not found by
  // name.
  context.mlineStylesByName().emplace(upperCase(name), id);
}

void linkMlineStyles(ReadContext& context) {
  for (ReadContext::MlineStyleLink& link : context.mlineStyleLinks()) {
    OdDbObjectId id = context.idOfHandle(link.styleHandle);
    OdDbObject* object = id.object();
    // The handle's result is kept only when it opens as a multiline style; anything else falls
    // back to the name.
    if (!object || !object->isKindOf(OdDbMlineStyle::desc())) {
      auto named = context.mlineStylesByName().find(link.styleName);
      // With neither a style by handle nor one by name, the multiline is given a null style id.
      id = named == context.mlineStylesByName().end() ? OdDbObjectId() : named->second;
    }
    static_cast<OdDbMline*>(link.mline.get())->setStyle(id);
  }
  // Emptied so a later call does not link these multilines again.
  context.mlineStyleLinks().clear();
}

}  // namespace dxf
