/*
 * Reads the HEADER section in two passes over its groups. The first pass splits the groups into
 * variables, one at each code-9 group. Version and code page are then settled first, so the
 * decoder is chosen before any other value is applied. The second pass applies each valid variable
 * whose name applyVariable lists to the database or to the read context. Names not listed are
 * passed over, and most listed ones are also passed over when their value is missing, of the wrong
 * kind or out of range, which leaves the database's value as it was.
 */
#include <cmath>
#include <string_view>

#include "dxf_sections.h"

namespace dxf {
namespace {

// Radians per degree: $ANGBASE arrives in degrees and the database takes radians, so 90 becomes
// about 1.5708.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The value groups of one variable: groups [first, last) after its "9 $NAME" group.
struct Variable {
  // A view into the record's own group text, so it lives only as long as the section record.
  std::string_view name;
  const Group* first = nullptr;
  // Set by readHeaderSection when the next code-9 group or the end of the section is reached.
  const Group* last = nullptr;

  // One unparsed group makes the whole variable skipped, not just that value, and a name with no
  // value groups after it is never valid.
  bool valid() const {
    for (const Group* group = first; group != last; ++group) {
      if (!group->valid) return false;
    }
    return first != last;
  }
  // The first group with the code in file order, or null when there is none.
  const Group* find(int code) const {
    for (const Group* group = first; group != last; ++group) {
      if (group->code == code) return group;
    }
    return nullptr;
  }
  // Takes the first integer-typed group whatever its code, so values under 70 or 290 both work;
  // real and string groups before it are stepped over.
  bool integer(long long& value) const {
    for (const Group* group = first; group != last; ++group) {
      if (group->type == ValueType::kInt16 || group->type == ValueType::kInt32 ||
          group->type == ValueType::kBool || group->type == ValueType::kInt64) {
        value = group->integer;
        return true;
      }
    }
    return false;
  }
  bool real(double& value) const {
    for (const Group* group = first; group != last; ++group) {
      if (group->type == ValueType::kReal) {
        value = group->real;
        return true;
      }
    }
    return false;
  }
  // An empty view when no string group exists, which callers treat as no value.
  std::string_view text() const {
    for (const Group* group = first; group != last; ++group) {
      if (group->type == ValueType::kString) return group->text;
    }
    return {};
  }
  // Needs 10 and 20 but not 30, so a 2D variable such as $LIMMIN still reads with z set to 0.
  bool point(OdGePoint3d& point) const {
    const Group* x = find(10);
    const Group* y = find(20);
    if (!x || !y) return false;
    const Group* z = find(30);
    point.set(x->real, y->real, z ? z->real : 0.0);
    return true;
  }
};

// The name is tested first in each branch, so the accessors run only for the matching variable,
// and only the first branch whose name and value checks both hold is applied.
void applyVariable(const Variable& variable, ReadContext& context) {
  OdDbDatabase* db = context.database();
  const std::string_view name = variable.name;
  long long integer = 0;
  double real = 0.0;
  OdGePoint3d point;
  // The range guard keeps the cast to the units enum within 0..20.
  if (name == "$INSUNITS" && variable.integer(integer) && integer >= 0 && integer <= 20) {
    db->setINSUNITS(static_cast<OdDb::UnitsValue>(integer));
  } else if (name == "$LWDEFAULT" && variable.integer(integer) && integer >= 0 && integer <= 211) {
    // Once within 0..211, the raw value passes through getNearestLineWeight rather than a direct
    // cast to a line weight.
    db->setLWDEFAULT(OdDbDatabase::getNearestLineWeight(static_cast<int>(integer)));
  } else if (name == "$LWDISPLAY" && variable.integer(integer)) {
    db->setLWDISPLAY(integer != 0);
  } else if (name == "$LIMMIN" && variable.point(point)) {
    db->setLIMMIN(OdGePoint2d(point.x, point.y));
  } else if (name == "$LIMMAX" && variable.point(point)) {
    db->setLIMMAX(OdGePoint2d(point.x, point.y));
  } else if (name == "$PLIMMIN" && variable.point(point)) {
    db->setPLIMMIN(OdGePoint2d(point.x, point.y));
  } else if (name == "$PLIMMAX" && variable.point(point)) {
    db->setPLIMMAX(OdGePoint2d(point.x, point.y));
  } else if (name == "$EXTMIN" && variable.point(point)) {
    db->setEXTMIN(point);
  } else if (name == "$EXTMAX" && variable.point(point)) {
    db->setEXTMAX(point);
  } else if (name == "$PEXTMIN" && variable.point(point)) {
    db->setPEXTMIN(point);
  } else if (name == "$PEXTMAX" && variable.point(point)) {
    db->setPEXTMAX(point);
  } else if (name == "$INSBASE" && variable.point(point)) {
    db->setINSBASE(point);
  } else if (name == "$LIMCHECK" && variable.integer(integer)) {
    db->setLIMCHECK(integer != 0);
  } else if (name == "$TILEMODE" && variable.integer(integer)) {
    db->setTILEMODE(integer != 0);
  } else if (name == "$LTSCALE" && variable.real(real) && real > 0.0) {
    db->setLTSCALE(real);
  } else if (name == "$CELTSCALE" && variable.real(real) && real > 0.0) {
    db->setCELTSCALE(real);
  } else if (name == "$PSLTSCALE" && variable.integer(integer)) {
    db->setPSLTSCALE(integer != 0);
  } else if (name == "$PDMODE" && variable.integer(integer)) {
    db->setPDMODE(static_cast<OdInt16>(integer));
  } else if (name == "$PDSIZE" && variable.real(real)) {
    db->setPDSIZE(real);
  } else if (name == "$TEXTSIZE" && variable.real(real) && real > 0.0) {
    db->setTEXTSIZE(real);
  } else if (name == "$FILLMODE" && variable.integer(integer)) {
    db->setFILLMODE(integer != 0);
  } else if (name == "$MIRRTEXT" && variable.integer(integer)) {
    db->setMIRRTEXT(integer != 0);
  } else if (name == "$ANGBASE" && variable.real(real)) {
    db->setANGBASE(real * kDegree);
  } else if (name == "$ANGDIR" && variable.integer(integer)) {
    db->setANGDIR(integer != 0);
  } else if (name == "$MEASUREMENT" && variable.integer(integer)) {
    // Only 0 gives English; any other value, such as 1 or 5, gives metric.
    db->setMEASUREMENT(integer == 0 ? OdDb::kEnglish : OdDb::kMetric);
  } else if (name == "$DIMASZ" && variable.real(real) && real >= 0.0) {
    // Dimension values go to the context's header dimension style, not the database, and zero is
    // accepted here.
    context.headerDimensionStyle().arrowSize = real;
  } else if (name == "$DIMSCALE" && variable.real(real) && real >= 0.0) {
    context.headerDimensionStyle().scale = real;
  } else if (name == "$DIMLDRBLK") {
    // Runs without a value check: a variable with no string group clears the leader arrow name.
    context.headerDimensionStyle().leaderArrowName.assign(variable.text());
  } else if (name == "$CLAYER") {
    context.setCurrentLayerName(variable.text());
  }
}

}  // namespace

// First pass: each code-9 group starts a variable whose values are the groups after it.
void readHeaderSection(const Record& sectionRecord, ReadContext& context) {
  std::vector<Variable> variables;
  const Group* begin = sectionRecord.groups.data();
  const Group* end = begin + sectionRecord.groups.size();
  for (const Group* group = begin; group != end; ++group) {
    if (group->code == 9) {
      // The previous variable ends where this name group begins.
      if (!variables.empty()) variables.back().last = group;
      Variable variable;
      variable.name = group->text;
      // A code-9 group at the very end gives first equal to last, so that variable is invalid.
      variable.first = group + 1;
      variables.push_back(variable);
    }
  }
  // The last variable runs to the end of the section.
  if (!variables.empty()) variables.back().last = end;

  std::string_view version, codePage;
  // A repeated $ACADVER or $DWGCODEPAGE is kept from its last valid copy.
  for (const Variable& variable : variables) {
    if (variable.name == "$ACADVER" && variable.valid()) version = variable.text();
    if (variable.name == "$DWGCODEPAGE" && variable.valid()) codePage = variable.text();
  }
  OdDbDatabase* db = context.database();
  // Without $ACADVER the context is given AC1009, but the database's original file version is left
  // unset.
  context.setVersion(version.empty() ? std::string_view("AC1009") : version);
  // These two strings are decoded with the decoder in place before the switch below.
  if (!version.empty()) db->setOriginalFileVersion(context.decode(version));
  if (!codePage.empty()) db->setDWGCODEPAGE(context.decode(codePage));
  // R2007 (AC1021) and later hold UTF-8; earlier files the drawing's code page.
  if (!version.empty() && version >= "AC1021") {
    context.decoder().useUtf8();
  } else if (!codePage.empty()) {
    // Reached for versions that sort below AC1021 as strings, such as AC1018, or when the version
    // is missing; with neither version nor code page the decoder is left as it was.
    context.decoder().useCodePage(codePage);
  }
  // Applied only after the decoder is chosen, so every variable sees the final version and code
  // page wherever $ACADVER stood in the section.
  for (const Variable& variable : variables) {
    if (variable.valid()) applyVariable(variable, context);
  }
}

}  // namespace dxf
