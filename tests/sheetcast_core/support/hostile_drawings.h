#pragma once
// Small hand-made drawings that ask for endless or enormous work: huge angles, hatch patterns
// from far away or with thousands of families, arrays of cells and arrays of arrays. The
// conversion tests convert each one; the conversion fuzz target starts from them.
#include <string>
#include <vector>

namespace hostile {

inline std::string dxf(const std::string& entities, const std::string& blocks = "") {
  std::string text = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n";
  if (!blocks.empty()) text += "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n";
  return text + "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

inline std::string block(const std::string& name, const std::string& entities) {
  return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n3\n" + name + "\n" + entities + "0\nENDBLK\n8\n0\n";
}

inline std::string arc(const std::string& start, const std::string& end) {
  return "0\nARC\n8\n0\n10\n0\n20\n0\n30\n0\n40\n5\n50\n" + start + "\n51\n" + end + "\n";
}

inline std::string insert(const std::string& name, int columns, int rows) {
  return "0\nINSERT\n8\n0\n2\n" + name + "\n10\n0\n20\n0\n30\n0\n70\n" + std::to_string(columns) + "\n71\n" +
         std::to_string(rows) + "\n44\n1\n45\n1\n";
}

inline const std::string kLine = "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n0.5\n21\n0.5\n31\n0\n";

// A pattern hatch over a polyline boundary, with `families` horizontal line families.
inline std::string patternHatch(const std::string& low, const std::string& high, int families) {
  std::string text = "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\n_USER\n70\n0\n71\n0\n91\n1\n92\n3\n72\n0\n73\n1\n93\n4\n";
  text += "10\n0\n20\n" + low + "\n10\n1\n20\n" + low + "\n10\n1\n20\n" + high + "\n10\n0\n20\n" + high + "\n";
  text += "75\n0\n76\n0\n78\n" + std::to_string(families) + "\n";
  for (int i = 0; i < families; ++i) text += "53\n0\n43\n0\n44\n0\n45\n0\n46\n1\n79\n0\n";
  return text;
}

inline std::string manyReferences(const std::string& name, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += insert(name, 1, 1);
  return text;
}

struct Drawing {
  const char* what;
  std::string text;
  bool cutShort;  // past the work budget: the trace says so
};

inline std::vector<Drawing> drawings() {
  const std::string edgeArc =
      "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n1\n"
      "72\n2\n10\n0\n20\n0\n40\n5\n50\n0\n51\n1e18\n73\n1\n75\n0\n76\n1\n";
  return {
      {"arc ending at 1e18 degrees", dxf(arc("0", "1e18")), false},
      {"arc starting at 1e20 degrees", dxf(arc("1e20", "90")), false},
      {"arc starting at -1e20 degrees", dxf(arc("-1e20", "90")), false},
      {"ellipse ending at parameter 1e18",
       dxf("0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n5\n21\n0\n31\n0\n40\n0.5\n41\n0.5\n42\n1e18\n"),
       false},
      {"hatch arc edge ending at 1e18 degrees", dxf(edgeArc), false},
      {"pattern hatch from y = -1e30", dxf(patternHatch("-1e30", "1", 1)), false},
      {"pattern hatch with 2000 families referenced 100 times",
       dxf(manyReferences("H", 100), block("H", patternHatch("0", "100", 2000))), false},
      {"array of 32767 x 32767 cells", dxf(insert("B", 32767, 32767), block("B", kLine)), true},
      {"100 x 100 array of 100 x 100 arrays",
       dxf(insert("OUTER", 100, 100), block("INNER", kLine) + block("OUTER", insert("INNER", 100, 100))), true},
  };
}

}  // namespace hostile
