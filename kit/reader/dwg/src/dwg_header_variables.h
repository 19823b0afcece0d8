#pragma once
// The header variables section (AcDb:Header): the variables the database holds and the handles
// of the tables and dictionaries the object stage starts from.
#include <cstdint>
#include <string>
#include <string_view>

#include "dwg_bit_stream.h"
#include "dwg_version.h"

namespace dwg {

struct HeaderVariables {
  // Variables the database keeps (names as in DXF, without "$").
  bool fillMode = true, psLtScale = true, limCheck = false, angDir = false, mirrText = false, tileMode = true;
  std::int16_t pdMode = 0;
  double ltScale = 1.0, textSize = 0.2, angBase = 0.0, pdSize = 0.0, celtScale = 1.0;
  Point3 insBase, extMin, extMax, pInsBase, pExtMin, pExtMax;
  Point2 limMin, limMax{12.0, 9.0}, pLimMin, pLimMax{12.0, 9.0};
  std::int16_t insUnits = 0;
  std::int16_t lineweightDefault = -3;  // CELWEIGHT as stored
  bool lwDisplay = false;
  int measurement = -1;  // from the template section; -1 when the file has none
  double dimScale = 1.0, dimArrowSize = 0.18;  // DIMSCALE, DIMASZ
  std::uint64_t dimLeaderBlock = 0;             // DIMLDRBLK (R2000+; 0: the closed filled arrow)

  // Handles the object stage starts from.
  std::uint64_t currentLayer = 0;
  std::uint64_t blockControl = 0, layerControl = 0, styleControl = 0, linetypeControl = 0, viewControl = 0,
                ucsControl = 0, vportControl = 0, appIdControl = 0, dimStyleControl = 0;
  std::uint64_t namedObjectsDictionary = 0, layoutsDictionary = 0;
  std::uint64_t paperSpaceBlock = 0, modelSpaceBlock = 0;
};

// Reads the section as the container gives it (sentinel, size, data, CRC, sentinel). False when
// the sentinel, size or CRC is wrong or the data ends early.
bool readHeaderVariables(std::string_view section, Version version, std::uint8_t maintenanceVersion,
                         HeaderVariables& variables);

// The MEASUREMENT of an R13-R15 template section (locator 4); -1 when absent or damaged.
int readTemplateMeasurement(std::string_view section);

}  // namespace dwg
