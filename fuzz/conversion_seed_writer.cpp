// Writes the seed inputs of the conversion fuzz target into a folder: every hand-made hostile
// drawing of the conversion tests and each drawing file named on the command line, with the
// default request.
//   conversion_seed_writer <folder> [drawing files...]
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "conversion_options.h"
#include "hostile_drawings.h"

namespace {

bool writeSeed(const std::string& path, const std::string& options, const std::string& drawing) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << options << drawing;
  return static_cast<bool>(file.flush());
}

bool readDrawing(const char* path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  bytes = text.str();
  return static_cast<bool>(file);
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder> [drawing files...]\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const std::string defaultRequest = conversion_fuzz::optionBytesForScope(-1);
  bool written = true;
  int number = 0;
  for (const hostile::Drawing& drawing : hostile::drawings()) {
    const std::string name = folder + "/hostile_" + std::to_string(++number) + ".seed";
    written = writeSeed(name, defaultRequest, drawing.text) && written;
  }
  for (int i = 2; i < argc; ++i) {
    std::string bytes;
    const bool read = readDrawing(argv[i], bytes);
    if (!read) std::fprintf(stderr, "conversion_seed_writer: cannot read %s\n", argv[i]);
    written = read && writeSeed(folder + "/" + baseName(argv[i]) + ".seed", defaultRequest, bytes) && written;
  }
  return written ? 0 : 1;
}
