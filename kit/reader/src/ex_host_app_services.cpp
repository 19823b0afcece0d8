/*
 * Host services that print read progress to the console in tenths unless output is disabled, and
 * read a drawing with a meter that is released however the read ends.
 */
#include "ex_host_app_services.h"

#include "drawing_file_reader.h"
#include "od_console.h"

ODRX_DEFINE_MEMBERS(ExHostAppServices, OdDbHostAppServices, nullptr)

void ExHostAppServices::start(const OdString& displayString) {
  m_message = displayString;
  m_current = 0;
  m_lastTenth = 0;
  if (!m_outputDisabled) odPrintConsoleString(L"%ls\n", m_message.c_str());
}

void ExHostAppServices::stop() {
  if (!m_outputDisabled) odPrintConsoleString(L"%ls: done\n", m_message.c_str());
}

void ExHostAppServices::meterProgress() {
  ++m_current;
  if (m_limit < 1) return;
  // With limit 100 and current 35 the tenth is 3, printed once as 30%; counts past the limit print
  // nothing.
  const int tenth = static_cast<int>(m_current * 10 / m_limit);
  if (tenth <= m_lastTenth || tenth > 10) return;
  m_lastTenth = tenth;
  if (!m_outputDisabled) odPrintConsoleString(L"%ls: %d%%\n", m_message.c_str(), tenth * 10);
}

void ExHostAppServices::warning(const OdString& message) {
  if (!m_outputDisabled) odPrintConsoleString(L"%ls\n", message.c_str());
}

void ExHostAppServices::setLimit(int max) {
  m_limit = max;
  m_current = 0;
  m_lastTenth = 0;
}

OdDbDatabasePtr ExHostAppServices::readFile(const OdString& path, bool, bool, Oda::FileShareMode, const OdString&) {
  OdDbHostAppProgressMeter* meter = newProgressMeter();
  struct Release {
    ExHostAppServices* services;
    OdDbHostAppProgressMeter* meter;
    ~Release() { services->releaseProgressMeter(meter); }
  } release{this, meter};
  return odReadDrawingFile(path, this, meter);
}
