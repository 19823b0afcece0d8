/*
 * Gives tests views of a written PDF through poppler's and qpdf's command-line tools. run pipes a
 * shell command and collects its standard output; the other probes build commands around the path
 * in single quotes and parse the text that comes back. render has pdftoppm write a PPM under a
 * name from temporaryPath and loads it into a Raster, whose ink queries and the pixel comparisons
 * then work on its RGB bytes. temporaryPath names are unique per process and per call, and render,
 * renderSilently and the tests all draw on them.
 */
#include "pdf_probe.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sys/wait.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace pdf_probe {

// Reads the pipe in 4096-byte blocks until end of file. exitCode becomes -1 when popen fails or
// the child did not exit normally.
std::string run(const std::string& command, int* exitCode) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    if (exitCode) *exitCode = -1;
    return output;
  }
  std::array<char, 4096> buffer;
  std::size_t count;
  while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), count);
  const int status = pclose(pipe);
  if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

// Matching the field plus its colon at the start of a line keeps "Page" from matching "Pages:".
// The first match wins, with leading spaces trimmed.
std::string info(const std::string& pdfPath, const std::string& field) {
  std::istringstream lines(run("pdfinfo '" + pdfPath + "' 2>/dev/null"));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.compare(0, field.size() + 1, field + ":") != 0) continue;
    std::string value = line.substr(field.size() + 1);
    const auto first = value.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : value.substr(first);
  }
  return std::string();
}

bool pageSize(const std::string& pdfPath, int page, double& widthPoints, double& heightPoints) {
  const std::string output = run("pdfinfo -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                 " '" + pdfPath + "' 2>/dev/null");
  // The spacing matches how pdfinfo pads the page number, e.g. "Page    1 size:" for one digit and
  // three spaces for two.
  const std::string key = "Page" + std::string(page < 10 ? "    " : "   ") + std::to_string(page) + " size:";
  auto position = output.find(key);
  if (position == std::string::npos) return false;
  // Parses "W x H" after the key, and succeeds only when both numbers are read.
  return std::sscanf(output.c_str() + position + key.size(), " %lf x %lf", &widthPoints, &heightPoints) == 2;
}

std::string pageContent(const std::string& pdfPath, int page) {
  // `qpdf --show-pages` lists "page N: ..." then "  content:" and one "    K 0 R" line per stream.
  std::istringstream lines(run("qpdf --show-pages '" + pdfPath + "' 2>/dev/null"));
  const std::string key = "page " + std::to_string(page) + ":";
  std::string line, content;
  bool inPage = false;
  while (std::getline(lines, line)) {
    // Once inside the wanted page, the next "page " line ends its block.
    if (line.compare(0, 5, "page ") == 0) {
      if (inPage) break;
      inPage = line.compare(0, key.size(), key) == 0;
      continue;
    }
    int object = 0;
    // Only lines of the form "K 0 R" within the page yield an object number; each such stream is
    // dumped decoded and appended in listed order.
    if (!inPage || std::sscanf(line.c_str(), " %d 0 R", &object) != 1) continue;
    content += run("qpdf --show-object=" + std::to_string(object) + " --filtered-stream-data '" + pdfPath +
                   "' 2>/dev/null");
  }
  return content;
}

// Standard error is merged into the output, so a clean result needs exit code 0 and neither
// "WARNING" nor "ERROR" anywhere in the text.
bool qpdfCheckClean(const std::string& pdfPath, std::string* report) {
  int code = 0;
  const std::string output = run("qpdf --check '" + pdfPath + "' 2>&1", &code);
  if (report) *report = output;
  return code == 0 && output.find("WARNING") == std::string::npos && output.find("ERROR") == std::string::npos;
}

bool renderSilently(const std::string& pdfPath) {
  int code = 0;
  const std::string root = temporaryPath("silent");
  // "2>&1 >/dev/null" sends standard error into the pipe and discards standard output, so only
  // error text is captured.
  const std::string errors = run("pdftoppm -r 20 '" + pdfPath + "' '" + root + "' 2>&1 >/dev/null", &code);
  // Deletes whatever images pdftoppm wrote under the root prefix.
  run("rm -f '" + root + "'*");
  return code == 0 && errors.empty();
}

// Maps page coordinates to pixels with y flipped, since rows run from the top. With a 100-wide
// page and 101 pixels, x = 50 maps to column 50. It then looks at the 3×3 neighbourhood, skipping
// pixels off the raster.
bool Raster::inkNear(double x, double y, double pageWidth, double pageHeight) const {
  const int cx = static_cast<int>(x / pageWidth * (width - 1) + 0.5);
  const int cy = static_cast<int>((1.0 - y / pageHeight) * (height - 1) + 0.5);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = cx + dx, py = cy + dy;
      if (px >= 0 && py >= 0 && px < width && py < height && !isWhite(px, py)) return true;
    }
  }
  return false;
}

std::size_t Raster::inkCount() const {
  std::size_t count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) count += isWhite(x, y) ? 0 : 1;
  }
  return count;
}

bool Raster::inkBox(int& minX, int& minY, int& maxX, int& maxY) const {
  // Minima start past the raster and maxima at -1, so the first ink pixel sets all four; maxX
  // stays -1 on a blank page.
  minX = width;
  minY = height;
  maxX = -1;
  maxY = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (isWhite(x, y)) continue;
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
  }
  return maxX >= 0;
}

Raster render(const std::string& pdfPath, int page, int dpi) {
  Raster raster;
  const std::string stem = temporaryPath("render");
  // -singlefile makes pdftoppm write stem.ppm with no page-number suffix.
  run("pdftoppm -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " -r " +
      std::to_string(dpi) + " '" + pdfPath + "' '" + stem + "' 2>/dev/null");
  std::ifstream file(stem + ".ppm", std::ios::binary);
  std::string magic;
  int maxValue = 0;
  file >> magic >> raster.width >> raster.height >> maxValue;
  // Skips the single whitespace byte that ends the header before the pixel data.
  file.get();
  // A missing file or a non-P6 header yields an empty Raster.
  if (magic != "P6" || raster.width <= 0 || raster.height <= 0) return Raster();
  raster.rgb.resize(static_cast<std::size_t>(raster.width) * raster.height * 3);
  file.read(reinterpret_cast<char*>(raster.rgb.data()), static_cast<std::streamsize>(raster.rgb.size()));
  std::remove((stem + ".ppm").c_str());
  return raster;
}

std::string temporaryPath(const std::string& stem) {
  // The counter grows on every call, and together with the process id it keeps names apart within
  // and across runs.
  static int counter = 0;
  const char* directory = std::getenv("TMPDIR");
  return std::string(directory ? directory : "/tmp") + "/sheetcast_pdf_" + stem + "_" +
         std::to_string(getpid()) + "_" + std::to_string(++counter);
}

std::size_t differingPixels(const Raster& a, const Raster& b) {
  // Rasters of different sizes count as wholly different, using the larger width and height.
  if (a.width != b.width || a.height != b.height) return static_cast<std::size_t>(std::max(a.width, b.width)) * std::max(a.height, b.height);
  std::size_t count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::uint8_t* p = a.at(x, y);
      const std::uint8_t* q = b.at(x, y);
      for (int c = 0; c < 3; ++c) {
        // One channel beyond 80 is enough, and each pixel counts once.
        if (std::abs(p[c] - q[c]) > 80) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

namespace {

bool similar(const std::uint8_t* p, const std::uint8_t* q) {
  return std::abs(p[0] - q[0]) <= 80 && std::abs(p[1] - q[1]) <= 80 && std::abs(p[2] - q[2]) <= 80;
}

// Pixels of a with no pixel of the same colour within one pixel in b.
std::size_t unmatchedPixels(const Raster& a, const Raster& b) {
  std::size_t count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      bool matched = false;
      // Searches the 3×3 neighbourhood in b and stops at the first similar pixel.
      for (int dy = -1; dy <= 1 && !matched; ++dy) {
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u >= 0 && v >= 0 && u < b.width && v < b.height) matched = similar(a.at(x, y), b.at(u, v));
        }
      }
      if (!matched) ++count;
    }
  }
  return count;
}

}  // namespace

std::size_t differingPixelsBeyondOnePixel(const Raster& a, const Raster& b) {
  if (a.width != b.width || a.height != b.height) return differingPixels(a, b);
  // Takes the larger of both directions, so ink that is missing from either raster is counted.
  return std::max(unmatchedPixels(a, b), unmatchedPixels(b, a));
}

std::vector<FontListing> fonts(const std::string& pdfPath) {
  // After two header lines, each line ends "emb sub uni objectNumber generation"; the name is
  // the first word and the type what lies between it and the encoding.
  std::istringstream lines(run("pdffonts '" + pdfPath + "' 2>/dev/null"));
  std::vector<FontListing> result;
  std::string line;
  // Skips the two header lines of the pdffonts table.
  for (int header = 0; header < 2 && std::getline(lines, line); ++header) {
  }
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    // At least 8 words are needed: name, one type word, encoding, emb, sub, uni, object number and
    // generation.
    if (tokens.size() < 8) continue;
    const std::size_t n = tokens.size();
    FontListing font;
    font.name = tokens[0];
    // Type words run from index 1 to n - 7, with the encoding at n - 6. In "F CID TrueType
    // Identity-H yes yes yes 12 0" (n = 9), the type is "CID TrueType" and emb is at index 4.
    for (std::size_t i = 1; i + 6 < n; ++i) font.type += (i > 1 ? " " : "") + tokens[i];
    font.embedded = tokens[n - 5] == "yes";
    font.subset = tokens[n - 4] == "yes";
    font.unicodeMap = tokens[n - 3] == "yes";
    result.push_back(font);
  }
  return result;
}

std::string text(const std::string& pdfPath, bool raw) {
  // "-" sends the text to standard output; raw adds -raw.
  return run(std::string("pdftotext -enc UTF-8 ") + (raw ? "-raw '" : "'") + pdfPath + "' - 2>/dev/null");
}

}  // namespace pdf_probe
