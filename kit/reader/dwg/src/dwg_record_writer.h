#pragma once
// Writes the record of one DWG object in the form the shared appending layer reads (the groups a
// DXF file gives the same object), so both readers build the database through the same code.
// Values pass the same rules as DXF values: a non-finite or absurd real, or an integer outside
// its group's range, makes its group invalid, and the appending layer refuses the object as it
// would refuse the DXF record. Texts are copied into storage the writer keeps until the next
// begin(), so the record's views stay valid while it is used.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "dwg_bit_stream.h"
#include "dxf_record_reader.h"

namespace dwg {

class RecordWriter {
 public:
  // Starts a record named `name` (a literal: the view is kept).
  void begin(std::string_view name);
  void text(int code, std::string_view bytes);
  void handle(int code, std::uint64_t handle);  // hexadecimal text, as DXF writes handles
  void real(int code, double value);
  void integer(int code, std::int64_t value);
  // code, code + 10, code + 20.
  void point(int code, const Point3& point);
  void point(int code, const Point2& point);
  void point(int code, const Point2& point, double z);
  // Extrusion (210/220/230) when it is not (0, 0, 1).
  void extrusion(const Point3& normal);

  const dxf::Record& record() const { return m_record; }
  dxf::Record& record() { return m_record; }

 private:
  std::string_view keep(std::string_view bytes);

  dxf::Record m_record;
  std::deque<std::string> m_texts;  // reused between records: no allocation once warm
  std::size_t m_used = 0;
};

}  // namespace dwg
