/*
 * Forwards the font engine's requests for font files and substitute fonts to the host services of
 * one database. The database is held by reference, so it must outlive the adapter. Each call
 * fetches the services again and returns an empty string when there are none. The engine's hint
 * and font-type enums are cast straight to the host's enums, so their values must match.
 */
#pragma once
// Lets the font engine ask the drawing's host services for font files and substitutes.
#include "db_database.h"
#include "db_host_app_services.h"
#include "ft_font_services.h"

namespace pdf_export {

class FontServicesAdapter : public TD_FONT::FontFileServices {
 public:
  explicit FontServicesAdapter(OdDbDatabase& database) : m_database(database) {}

  OdString findFile(const OdString& fileName, TD_FONT::FontFileHint hint) override {
    OdDbHostAppServices* services = m_database.appServices();
    if (!services) return OdString();
    return services->findFile(fileName, &m_database,
                              static_cast<OdDbBaseHostAppServices::FindFileHint>(hint));
  }
  OdString getSubstituteFont(const OdString& fontName, TD_FONT::FontType type) override {
    OdDbHostAppServices* services = m_database.appServices();
    if (!services) return OdString();
    return services->getSubstituteFont(fontName, static_cast<OdTagFontType>(type));
  }

 private:
  OdDbDatabase& m_database;
};

}  // namespace pdf_export
