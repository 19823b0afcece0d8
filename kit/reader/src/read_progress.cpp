/*
 * Starts and stops the meter around a read, and turns byte positions into meter steps.
 */
#include "read_progress.h"

namespace drawing_read {

void ProgressSteps::advanceTo(std::size_t position) {
  if (!m_meter || m_size == 0) return;
  // Size 2000 and position 500 give 25 steps; m_steps never drops, so an earlier position steps
  // nothing.
  int reached = static_cast<int>(static_cast<double>(position) / static_cast<double>(m_size) * kProgressSteps);
  if (reached > kProgressSteps) reached = kProgressSteps;
  while (m_steps < reached) {
    m_meter->meterProgress();
    ++m_steps;
  }
}

MeterRun::MeterRun(OdDbHostAppProgressMeter* meter, const OdString& message) : m_meter(meter) {
  if (!m_meter) return;
  m_meter->start(message);
  m_meter->setLimit(kProgressSteps);
}

MeterRun::~MeterRun() {
  if (m_meter) m_meter->stop();
}

}  // namespace drawing_read
