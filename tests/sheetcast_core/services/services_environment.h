#pragma once
// A library directory with Fonts and PlotStyles, a drawing directory, the two search-path variables
// and the conversion's remembered directories set as a conversion sets them; all restored after.
#include <cstdlib>
#include <optional>
#include <string>

#include "conversion_state.h"
#include "temp_directory.h"

namespace sheetcast {
namespace test {

class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : m_name(name) {
    if (const char* value = std::getenv(name)) m_value = value;
  }
  ~SavedVariable() {
    if (m_value) {
      setenv(m_name, m_value->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }
  SavedVariable(const SavedVariable&) = delete;
  SavedVariable& operator=(const SavedVariable&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_value;
};

class ServicesEnvironment {
 public:
  ServicesEnvironment() : m_savedExeDir(g_exeDir), m_savedInputDir(g_inputDwgDir) {
    root.Write("lib/PlotStyles/.keep");
    root.Write("lib/Fonts/.keep");
    root.Write("drawing/.keep");
    setenv("DDPLOTSTYLEPATHS", (root.path() / "lib/PlotStyles").c_str(), 1);
    setenv("DDFONTSPATH", (root.path() / "lib/Fonts").c_str(), 1);
    g_exeDir = root.odPath("lib");
    g_inputDwgDir = root.odPath("drawing");
  }
  ~ServicesEnvironment() {
    g_exeDir = m_savedExeDir;
    g_inputDwgDir = m_savedInputDir;
  }
  ServicesEnvironment(const ServicesEnvironment&) = delete;
  ServicesEnvironment& operator=(const ServicesEnvironment&) = delete;

  TempDirectory root;

 private:
  SavedVariable m_plotStyles{"DDPLOTSTYLEPATHS"};
  SavedVariable m_fonts{"DDFONTSPATH"};
  OdString m_savedExeDir;
  OdString m_savedInputDir;
};

}  // namespace test
}  // namespace sheetcast
