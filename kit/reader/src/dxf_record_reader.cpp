/*
 * Looks up values in a record's groups and cuts the tokenizer's group stream into records. next
 * keeps the 0 group that ends one record in m_pending, where it names the following record, and
 * drops comments (999). The value accessors read the first group with a code and fall back when it
 * is invalid or of another type.
 */
#include "dxf_record_reader.h"

namespace dxf {

const Group* Record::find(int code) const {
  for (const Group& group : groups) {
    if (group.code == code) return &group;
  }
  return nullptr;
}

std::string_view Record::text(int code, std::string_view fallback) const {
  const Group* group = find(code);
  return group && group->valid ? group->text : fallback;
}

double Record::real(int code, double fallback) const {
  const Group* group = find(code);
  // Only a group typed as real counts: an integer group gives the fallback.
  return group && group->valid && group->type == ValueType::kReal ? group->real : fallback;
}

long long Record::integer(int code, long long fallback) const {
  const Group* group = find(code);
  if (!group || !group->valid) return fallback;
  switch (group->type) {
    case ValueType::kInt16:
    case ValueType::kInt32:
    case ValueType::kInt64:
    case ValueType::kBool:
      // Booleans count as integers.
      return group->integer;
    default:
      return fallback;
  }
}

bool Record::hasInvalidGroup() const {
  for (const Group& group : groups) {
    if (!group.valid) return true;
  }
  return false;
}

bool RecordReader::next(Record& record) {
  // The record is cleared first, so after a false return it is empty.
  record.groups.clear();
  record.name = {};
  record.complete = false;
  if (m_ended) return false;
  if (!m_hasPending) {
    // The stream's first group (after comments) must start a record.
    Step step = m_tokenizer.next(m_pending);
    while (step == Step::kGroup && m_pending.code == 999) step = m_tokenizer.next(m_pending);
    if (step != Step::kGroup || m_pending.code != 0) {
      // Broken unless the stream ended before any record began: an empty stream, or one of
      // comments only, is not broken.
      m_broken = step != Step::kEnd || m_started;
      m_ended = true;
      return false;
    }
    m_hasPending = true;
  }
  m_started = true;
  record.name = m_pending.text;
  Group group;
  for (;;) {
    Step step = m_tokenizer.next(group);
    if (step == Step::kError) {
      m_broken = true;
      m_ended = true;
      m_hasPending = false;
      // The caller gets the partial record with complete false; the next call returns false.
      return true;  // the record so far, marked incomplete
    }
    if (step == Step::kEnd) {
      m_ended = true;
      m_hasPending = false;
      // The last record ends with the stream and counts as complete.
      record.complete = true;
      return true;
    }
    if (group.code == 0) {
      // This 0 group starts the next record, read by the next call.
      m_pending = group;
      record.complete = true;
      return true;
    }
    if (group.code != 999) record.groups.push_back(group);  // comments carry nothing
  }
}

}  // namespace dxf
