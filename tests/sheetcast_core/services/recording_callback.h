/*
 * Test double for ProgressMeterCallback. Each OnProgress call is appended to calls as a
 * ProgressCall, and a null message is stored as "<null>". Each Release only increments releases.
 * Tests can then compare the whole call sequence with exact float equality and check the release
 * count. PrintTo narrows each wide character to char, so failure output is readable only for ASCII
 * messages.
 */
#pragma once
// A progress callback that records every call.
#include <string>
#include <vector>

#include "export_params.h"

namespace sheetcast {
namespace test {

struct ProgressCall {
  std::wstring message;
  float percent;
  friend bool operator==(const ProgressCall& a, const ProgressCall& b) {
    return a.message == b.message && a.percent == b.percent;
  }
};

inline void PrintTo(const ProgressCall& call, std::ostream* os) {
  *os << "(\"" << std::string(call.message.begin(), call.message.end()) << "\", " << call.percent << ")";
}

class RecordingCallback : public ProgressMeterCallback {
 public:
  void OnProgress(const ExportChar* message, float percent) override {
    calls.push_back({message ? std::wstring(message) : std::wstring(L"<null>"), percent});
  }
  void Release() override { ++releases; }

  std::vector<ProgressCall> calls;
  int releases = 0;
};

}  // namespace test
}  // namespace sheetcast
