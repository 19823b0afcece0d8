#pragma once
// A PDF document assembled from finished content streams and written through libqpdf (object
// structure, cross references, object streams, linearisation). Content data arrives already in
// its final encoding (Flate or raw); the writer stores it as it is.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "writer/embedded_font.h"

namespace pdf_writer {

// Stream data in its final form: Flate-compressed or raw.
struct StreamData {
  std::string bytes;
  bool compressed = false;
};

// A link area of a page, in page points (before any user unit): it opens uri when that is not
// empty, and shows contents (UTF-8) as its text.
struct LinkAnnotation {
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  std::string uri;  // 7-bit ASCII
  std::string contents;
};

// A smooth shading in page points: axial (coords x0 y0 x1 y1, parameter 0 at the first point)
// or radial (coords x y 0 x y r, parameter 0 at the centre), extended beyond both ends. Its
// colour runs through the stops (parameter ascending from 0 to 1), each span between two stops
// shaped by exponent (1: linear).
struct ShadingStop {
  double parameter = 0.0;
  std::uint8_t red = 0, green = 0, blue = 0;
};
struct Shading {
  bool radial = false;
  double coords[6] = {0, 0, 0, 0, 0, 0};
  std::vector<ShadingStop> stops;  // at least two
  double exponent = 1.0;
};

// An area of a page measured in drawing units: a viewer's measuring tool reads distances and
// areas inside the box (page points) as unitsPerPoint drawing units per page point, labelled unit
// (e.g. "mm", "ft"). Where measured areas overlap, the later one holds.
struct MeasuredArea {
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  double unitsPerPoint = 1.0;  // > 0 and finite
  std::string unit;            // 7-bit ASCII
};

struct DocumentInfo {  // UTF-8 texts; empty ones are left out
  std::string title;
  std::string author;
  std::string subject;
  std::string keywords;
  std::string creator;
  std::string producer;
};

struct WriteOptions {
  bool compress = true;    // object streams and compression of the document's own streams
  bool linearize = false;  // "fast web view"
};

// Receives the file's bytes in order. It raises to abort writing.
using OutputFunction = std::function<void(const unsigned char* data, std::size_t length)>;

class PdfDocument {
 public:
  PdfDocument();
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // A form XObject of the shared resources, drawn with "/<name> Do". Its bounding box is in its
  // own units. Returns the resource name.
  std::string addForm(double minX, double minY, double maxX, double maxY, StreamData content);

  // A shading of the shared resources, painted with "/<name> sh" (in page points, so only
  // from content that draws in them). Returns the resource name.
  std::string addShading(const Shading& shading);

  // A font of the shared resources, selected with "/<name> 1 Tf", whose program is given
  // later by defineFont (once the document knows which glyphs it shows). Returns the name.
  std::string reserveFont();
  // The font behind a name reserveFont gave. Every reserved font must be defined before write().
  void defineFont(const std::string& name, const EmbeddedFont& font);

  // An optional content group (a layer viewers list and switch) named utf8Name, shown or hidden
  // when the document opens. Content inside "/OC /<name> BDC ... EMC" belongs to it. Returns
  // the resource name.
  std::string addOptionalContentGroup(const std::string& utf8Name, bool visible);

  // Appends a page of widthPt x heightPt points. Every page shares the document's resources.
  // A page of widthPt x heightPt units of userUnit / 72 inch (1: points; above 1 for pages beyond
  // the format's default size limit, content then drawn in those units).
  // links become the page's link annotations; measured become its measuring viewports (in the
  // order given), with the scale stated as "1 mm = <n> <unit>" of paper.
  void addPage(double widthPt, double heightPt, StreamData content, double userUnit = 1.0,
               const std::vector<LinkAnnotation>& links = {}, const std::vector<MeasuredArea>& measured = {});
  std::size_t pageCount() const;

  // Writes the whole file. Raises std::exception on writer errors (a reserved font left
  // undefined among them); whatever `output` raises
  // passes through.
  void write(const DocumentInfo& info, const WriteOptions& options, const OutputFunction& output);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// A PDF text string: literal bytes when the text is ASCII, else UTF-16BE with its byte-order
// mark. Returned as the raw bytes of the string object.
std::string encodeTextString(const std::string& utf8);

}  // namespace pdf_writer
