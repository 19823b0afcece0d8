/*
 * OdError carries a result code that is never eOk, plus an optional description that replaces the
 * generic text from odResultDescription. The derived errors build that description from a path or
 * from two class names.
 */
#include "od_error.h"

namespace {

// An error object never reports success: eOk becomes eExtendedError.
OdResult nonZero(OdResult code) { return code == eOk ? eExtendedError : code; }

std::shared_ptr<const OdString> describe(const OdString& text) {
  // Copies of an error share one immutable string.
  return std::make_shared<const OdString>(text);
}

OdString withPath(OdResult code, const OdString& path) {
  return OdString(odResultDescription(code)) + L": " + path;
}

}  // namespace

OdError::OdError(OdResult code) : m_code(nonZero(code)) {}

OdError::OdError(OdResult code, const OdString& description)
    : m_code(nonZero(code)), m_description(describe(description)) {}

// A text-only error gets eTextOnlyError, whose generic text is used only when no description is
// set, and here one always is.
OdError::OdError(const OdString& description) : m_code(eTextOnlyError), m_description(describe(description)) {}

OdString OdError::description() const {
  if (m_description) return *m_description;
  return OdString(odResultDescription(m_code));
}

OdError_NotThatKindOfClass::OdError_NotThatKindOfClass(const OdString& from, const OdString& to)
    : OdError(eNotThatKindOfClass, OdString().format(L"Object of class %ls can't be cast to %ls",
                                                     from.c_str(), to.c_str())) {}

OdError_CantOpenFile::OdError_CantOpenFile(const OdString& path)
    : OdError(eCantOpenFile, withPath(eCantOpenFile, path)) {}

OdError_FileNotFound::OdError_FileNotFound(const OdString& path)
    : OdError(eFileNotFound, withPath(eFileNotFound, path)) {}

OdError_FileWriteError::OdError_FileWriteError(const OdString& path)
    : OdError(eFileWriteError, withPath(eFileWriteError, path)) {}
