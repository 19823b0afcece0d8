#pragma once
// Kit errors. They are thrown by value and caught by reference to OdError. OdError does not
// derive from std::exception on purpose: a catch of std::exception must not swallow a kit error.
#include <memory>

#include "od_result.h"
#include "od_string.h"

class OdError {
 public:
  // A code of 0 is never stored: it becomes eExtendedError.
  explicit OdError(OdResult code);
  OdError(OdResult code, const OdString& description);
  // A text-only error (eTextOnlyError) carrying the given description.
  explicit OdError(const OdString& description);
  OdError(const OdError&) = default;
  OdError& operator=(const OdError&) = default;
  virtual ~OdError() = default;

  OdResult code() const { return m_code; }
  OdString description() const;

 private:
  OdResult m_code;
  std::shared_ptr<const OdString> m_description;  // null: the code's standard text
};

class OdError_NotThatKindOfClass : public OdError {
 public:
  OdError_NotThatKindOfClass() : OdError(eNotThatKindOfClass) {}
  OdError_NotThatKindOfClass(const OdString& from, const OdString& to);
};

class OdError_InvalidIndex : public OdError {
 public:
  OdError_InvalidIndex() : OdError(eInvalidIndex) {}
};

class OdError_OutOfMemory : public OdError {
 public:
  OdError_OutOfMemory() : OdError(eOutOfMemory) {}
};

class OdError_CantOpenFile : public OdError {
 public:
  explicit OdError_CantOpenFile(const OdString& path);
};

class OdError_FileNotFound : public OdError {
 public:
  explicit OdError_FileNotFound(const OdString& path);
};

class OdError_FileWriteError : public OdError {
 public:
  explicit OdError_FileWriteError(const OdString& path);
};
