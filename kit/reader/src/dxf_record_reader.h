#pragma once
// Groups a DXF group stream into records: a record is one "0 NAME" group and every group up to
// the next group of code 0 (an entity, a table entry, an object, a section marker).
#include <cstddef>
#include <string_view>
#include <vector>

#include "dxf_group.h"
#include "dxf_tokenizer.h"

namespace dxf {

struct Record {
  std::string_view name;      // the value of the leading 0 group ("LINE", "SECTION"...)
  std::vector<Group> groups;  // the groups after it (not the 0 group); reused between records
  bool complete = false;      // false when the stream ended or broke inside the record
  // Set by a reader that kept the groups of an entity whose type-specific data it did not read:
  // the entity is kept as a proxy, whatever its type.
  bool keepAsProxy = false;

  // The first group with `code`, or null.
  const Group* find(int code) const;
  // Values of the first group with `code`, or the fallback when absent or invalid.
  std::string_view text(int code, std::string_view fallback = {}) const;
  double real(int code, double fallback = 0.0) const;
  long long integer(int code, long long fallback = 0) const;
  // True when some group of the record did not parse or was refused by the tokenizer.
  bool hasInvalidGroup() const;
};

class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : m_tokenizer(bytes) {}

  // Reads the next record. False at the end of the stream or after a broken group; then
  // broken() tells which. Groups before the first 0 group of the stream make it broken.
  bool next(Record& record);

  bool broken() const { return m_broken; }
  const char* error() const { return m_tokenizer.error(); }
  std::size_t position() const { return m_tokenizer.position(); }
  std::size_t size() const { return m_tokenizer.size(); }
  bool binary() const { return m_tokenizer.format() == Tokenizer::Format::kBinary; }

 private:
  Tokenizer m_tokenizer;
  Group m_pending;          // the 0 group that starts the next record
  bool m_hasPending = false;
  bool m_started = false;
  bool m_broken = false;
  bool m_ended = false;
};

}  // namespace dxf
