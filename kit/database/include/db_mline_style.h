#pragma once
// A multiline style: the parallel lines (elements) a multiline draws, each at its offset from the
// multiline's centre with its own colour and linetype, and how the ends and joints are closed.
#include <vector>

#include "db_object.h"
#include "od_cm_color.h"

class OdDbMlineStyle : public OdDbObject {
  ODDB_DECLARE_MEMBERS(OdDbMlineStyle);

 public:
  OdDbMlineStyle() = default;

  struct Element {
    double offset = 0.0;       // drawing units at multiline scale 1, positive to the left
    OdCmEntityColor color;     // ByLayer by default
    OdDbObjectId linetypeId;   // null: ByLayer
  };

  const OdString& name() const { return m_name; }
  void setName(const OdString& name) { m_name = name; }

  int numElements() const { return static_cast<int>(m_elements.size()); }
  const Element& element(int index) const { return m_elements.at(static_cast<std::size_t>(index)); }
  void addElement(const Element& element) { m_elements.push_back(element); }

  // Fill between the outermost elements, in fillColor().
  bool filled() const { return m_filled; }
  void setFilled(bool filled) { m_filled = filled; }
  const OdCmEntityColor& fillColor() const { return m_fillColor; }
  void setFillColor(const OdCmEntityColor& color) { m_fillColor = color; }
  // A line across the elements at every inner vertex.
  bool showMiters() const { return m_showMiters; }
  void setShowMiters(bool show) { m_showMiters = show; }

  // End caps: a line across the elements, a half circle joining the outermost elements, half
  // circles joining the inner elements pairwise from the outside in.
  struct Caps {
    bool line = false;
    bool outerArc = false;
    bool innerArcs = false;
  };
  const Caps& startCaps() const { return m_startCaps; }
  const Caps& endCaps() const { return m_endCaps; }
  void setStartCaps(const Caps& caps) { m_startCaps = caps; }
  void setEndCaps(const Caps& caps) { m_endCaps = caps; }

 private:
  OdString m_name;
  std::vector<Element> m_elements;
  bool m_filled = false;
  OdCmEntityColor m_fillColor;
  bool m_showMiters = false;
  Caps m_startCaps;
  Caps m_endCaps;
};
using OdDbMlineStylePtr = OdSmartPtr<OdDbMlineStyle>;
