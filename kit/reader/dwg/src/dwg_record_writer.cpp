/*
 * Fills the writer's current record with typed DXF groups. begin resets the record, and each value
 * method appends a group whose valid flag follows the DXF rules for its code. Texts are copied
 * into reused strings, so the views the groups hold survive until the next begin.
 */
#include "dwg_record_writer.h"

#include "dxf_tokenizer.h"

namespace dwg {

void RecordWriter::begin(std::string_view name) {
  m_record.name = name;
  m_record.groups.clear();
  m_record.complete = true;
  m_record.keepAsProxy = false;
  m_used = 0;
}

std::string_view RecordWriter::keep(std::string_view bytes) {
  // Slots from earlier records are reused. Appending to a deque keeps the strings already handed
  // out at their addresses.
  if (m_used == m_texts.size()) m_texts.emplace_back();
  std::string& slot = m_texts[m_used++];
  slot.assign(bytes.data(), bytes.size());
  return slot;
}

void RecordWriter::text(int code, std::string_view bytes) {
  dxf::Group group;
  group.code = code;
  group.type = dxf::valueTypeOf(code);
  group.text = keep(bytes);
  // Overlong text keeps its bytes, but the group is marked invalid.
  group.valid = bytes.size() <= dxf::kMaxValueLength;
  m_record.groups.push_back(group);
}

void RecordWriter::handle(int code, std::uint64_t handle) {
  char digits[16];
  int count = 0;
  do {
    // Digits fill the buffer from its end backwards: 0x2A0 gives "2A0", and 0 still yields "0".
    // Sixteen digits cover all 64 bits.
    digits[15 - count++] = "0123456789ABCDEF"[handle & 0xF];
    handle >>= 4;
  } while (handle != 0 && count < 16);
  text(code, std::string_view(digits + 16 - count, static_cast<std::size_t>(count)));
}

void RecordWriter::real(int code, double value) {
  dxf::Group group;
  group.code = code;
  group.type = dxf::ValueType::kReal;
  group.real = value;
  group.valid = dxf::realIsSane(value);
  m_record.groups.push_back(group);
}

void RecordWriter::integer(int code, std::int64_t value) {
  dxf::Group group;
  group.code = code;
  group.type = dxf::valueTypeOf(code);
  group.integer = value;
  group.valid = dxf::integerFits(group.type, value);
  m_record.groups.push_back(group);
}

void RecordWriter::point(int code, const Point3& point) {
  real(code, point.x);
  // As in DXF, y and z go at code + 10 and code + 20, for example 10/20/30.
  real(code + 10, point.y);
  real(code + 20, point.z);
}

void RecordWriter::point(int code, const Point2& point) {
  real(code, point.x);
  real(code + 10, point.y);
}

void RecordWriter::point(int code, const Point2& point, double z) {
  real(code, point.x);
  real(code + 10, point.y);
  real(code + 20, z);
}

void RecordWriter::extrusion(const Point3& normal) {
  // The comparison is exact, so only (0, 0, 1) itself is omitted.
  if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0) return;
  point(210, normal);
}

}  // namespace dwg
