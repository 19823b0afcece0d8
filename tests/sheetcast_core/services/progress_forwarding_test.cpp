// Progress of the kit forwarded to the host's callback as percentages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "my_services.h"
#include "recording_callback.h"

namespace sheetcast {
namespace {

using test::ProgressCall;
using test::RecordingCallback;

// One step of a script played on the services' progress meter.
struct Step {
  // Kind selects which services call the test loop makes. Only kLimit reads limit and only kStart
  // reads text; the other kinds leave both at their defaults.
  enum Kind { kStart, kLimit, kProgress, kStop, kAttach } kind;
  int limit = 0;
  const wchar_t* text = L"";
};

Step Start(const wchar_t* text) { return {Step::kStart, 0, text}; }
Step Limit(int limit) { return {Step::kLimit, limit}; }
Step Progress() { return {Step::kProgress}; }
Step Stop() { return {Step::kStop}; }
Step Attach() { return {Step::kAttach}; }  // the callback is set here (else from the beginning)

struct ProgressCase {
  const char* name;
  std::vector<Step> script;
  std::vector<ProgressCall> expected;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class ProgressForwarding : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressForwarding, ReportsTheExpectedCalls) {
  const ProgressCase& c = GetParam();
  OdStaticRxObject<MyServices> services;
  services.disableOutput(true);
  RecordingCallback callback;
  bool attachLater = false;
  // A kAttach step anywhere in the script holds the callback back until that step. Otherwise the
  // callback is attached before the first step. Steps played before attaching reach no callback,
  // yet the cases expect them to advance the count.
  for (const Step& step : c.script) attachLater = attachLater || step.kind == Step::kAttach;
  if (!attachLater) services.SetProgressMeterCallback(&callback);

  for (const Step& step : c.script) {
    switch (step.kind) {
      case Step::kStart: services.start(OdString(step.text)); break;
      case Step::kLimit: services.setLimit(step.limit); break;
      case Step::kProgress: services.meterProgress(); break;
      case Step::kStop: services.stop(); break;
      case Step::kAttach: services.SetProgressMeterCallback(&callback); break;
    }
  }
  // Compares the whole ordered sequence with exact float equality. Expected fractions are
  // therefore written as the same float conversion, for example static_cast<float>(100.0 / 3.0)
  // for one step of three.
  EXPECT_EQ(c.expected, callback.calls);
  EXPECT_EQ(0, callback.releases) << "the services never release the callback";
}

// The cases expect start to report 0 with its text, setLimit to report nothing, each meterProgress
// to report count / limit * 100 capped at 100, and stop to report 100. A limit of zero or less
// reports 0. For example, with Start, Limit(4) and five steps, the calls are 0, 25, 50, 75, 100,
// then 100 from the fifth step and 100 from stop. In SetLimitResetsTheCount one step after
// Limit(5) gives 1 / 5 = 20. In StepsWithoutCallbackStillCount the attached step is the third of
// four, so it reports 75. The lambda names each instance from the case's name, so every name must
// be unique.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ProgressForwarding,
    ::testing::Values(
        ProgressCase{"StepsBeforeAnyLimitReportZero",
                     {Progress(), Progress()},
                     {{L"", 0.0f}, {L"", 0.0f}}},
        ProgressCase{"ZeroOrNegativeLimitReportsZero",
                     {Start(L"Reading"), Limit(0), Progress(), Limit(-5), Progress()},
                     {{L"Reading", 0.0f}, {L"Reading", 0.0f}, {L"Reading", 0.0f}}},
        ProgressCase{"ProportionalStepsClampedAtHundred",
                     {Start(L"Pages"), Limit(4), Progress(), Progress(), Progress(), Progress(), Progress(), Stop()},
                     {{L"Pages", 0.0f}, {L"Pages", 25.0f}, {L"Pages", 50.0f}, {L"Pages", 75.0f},
                      {L"Pages", 100.0f}, {L"Pages", 100.0f}, {L"Pages", 100.0f}}},
        ProgressCase{"OneOfThreeIsAThirdNotAnInteger",
                     {Limit(3), Progress()},
                     {{L"", static_cast<float>(100.0 / 3.0)}}},
        ProgressCase{"StartResetsTheCountButKeepsTheLimit",
                     {Limit(10), Progress(), Progress(), Start(L"Export"), Progress()},
                     {{L"", 10.0f}, {L"", 20.0f}, {L"Export", 0.0f}, {L"Export", 10.0f}}},
        ProgressCase{"SetLimitResetsTheCount",
                     {Limit(10), Progress(), Progress(), Limit(5), Progress()},
                     {{L"", 10.0f}, {L"", 20.0f}, {L"", 20.0f}}},
        ProgressCase{"StopReportsHundredWithTheLastMessage",
                     {Start(L"A"), Limit(100), Progress(), Stop(), Stop()},
                     {{L"A", 0.0f}, {L"A", 1.0f}, {L"A", 100.0f}, {L"A", 100.0f}}},
        ProgressCase{"StepsWithoutCallbackStillCount",
                     {Start(L"Quiet"), Limit(4), Progress(), Progress(), Attach(), Progress(), Stop()},
                     {{L"Quiet", 75.0f}, {L"Quiet", 100.0f}}},
        ProgressCase{"LargeLimitKeepsPrecision",
                     {Limit(2000000000), Progress()},
                     {{L"", static_cast<float>(100.0 / 2000000000.0)}}}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

// Replacing the callback with nullptr must stop forwarding. Only start's call, made before the
// replacement, is recorded; the later meterProgress and stop reach nothing.
TEST(ProgressForwardingCallback, NullCallbackStopsForwarding) {
  OdStaticRxObject<MyServices> services;
  services.disableOutput(true);
  RecordingCallback callback;
  services.SetProgressMeterCallback(&callback);
  services.start(OdString(L"x"));
  services.SetProgressMeterCallback(nullptr);
  services.meterProgress();
  services.stop();
  EXPECT_EQ(1u, callback.calls.size());
}

}  // namespace
}  // namespace sheetcast
