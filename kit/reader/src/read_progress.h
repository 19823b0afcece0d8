#pragma once
// The progress meter around one read: started with a message and a limit of kProgressSteps,
// stepped by position through the bytes, stopped also when the read raises.
#include <cstddef>

#include "db_host_app_services.h"
#include "od_string.h"

namespace drawing_read {

constexpr int kProgressSteps = 100;

// Steps the meter by position through the bytes; start and stop are MeterRun's.
class ProgressSteps {
 public:
  ProgressSteps(OdDbHostAppProgressMeter* meter, std::size_t size) : m_meter(meter), m_size(size) {}
  // Steps the meter up to the share of the bytes `position` has reached (never back).
  void advanceTo(std::size_t position);

 private:
  OdDbHostAppProgressMeter* m_meter;
  std::size_t m_size;
  int m_steps = 0;
};

// start and setLimit on construction, stop on destruction (null meter: nothing).
class MeterRun {
 public:
  MeterRun(OdDbHostAppProgressMeter* meter, const OdString& message);
  MeterRun(const MeterRun&) = delete;
  MeterRun& operator=(const MeterRun&) = delete;
  ~MeterRun();

 private:
  OdDbHostAppProgressMeter* m_meter;
};

}  // namespace drawing_read
