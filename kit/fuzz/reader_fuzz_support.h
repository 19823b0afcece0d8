#pragma once
// What the readers' fuzz targets share: the kit's services for the process (started from
// LLVMFuzzerInitialize, defined here once) and one run of a reader over an input, with a walk
// over the database that came out (block references measured, so cycles and deep nesting are
// exercised there as well).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "db_database.h"
#include "ex_host_app_services.h"
#include "od_result.h"

namespace fuzz_support {

using BytesReader = std::function<OdDbDatabasePtr(std::string_view bytes, ExHostAppServices& services)>;

// Reads the input with read and measures the database, if any. A kit error that isExpected does
// not accept stops the process as a finding.
void readAndMeasure(const std::uint8_t* data, std::size_t size, const BytesReader& read,
                    bool (*isExpected)(OdResult code));

}  // namespace fuzz_support
