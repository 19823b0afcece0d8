#pragma once
// What the section readers share while one file is read: the database being filled, name and
// handle look-ups (cached, so entities do not decode their layer name each time), the text
// decoder and the file's version.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db_database.h"
#include "db_entity.h"
#include "dxf_text_decoder.h"
#include "entity_file_handles.h"

namespace dxf {

class ReadContext {
 public:
  explicit ReadContext(OdDbDatabase* database);

  OdDbDatabase* database() const { return m_database; }
  TextDecoder& decoder() { return m_decoder; }
  OdString decode(std::string_view bytes) { return m_decoder.decode(bytes); }

  // "AC1009" and older: no handles needed, no OBJECTS section, heavy polylines only.
  bool isR12() const { return m_r12; }
  void setVersion(std::string_view acadVersion);

  // Binary DXF: binary chunks are raw bytes, not hexadecimal text.
  bool isBinaryFile() const { return m_binaryFile; }
  void setBinaryFile(bool binaryFile) { m_binaryFile = binaryFile; }

  // The layer of that name; a missing layer is created (colour 7, continuous) as CAD programs
  // do when they meet one. An empty name gives layer "0".
  OdDbObjectId layerId(std::string_view name);
  // The linetype of that name, or the null id (continuous) when the table has none.
  OdDbObjectId linetypeId(std::string_view name);
  // The text style of that name, or the database's standard style.
  OdDbObjectId textStyleId(std::string_view name);
  // The block record of that name; created empty when missing (a later BLOCK fills it).
  OdDbObjectId blockRecordId(std::string_view name);

  // Objects by their file handle: only those registered (table records, layouts, styles...). An
  // entity's handle is not among them (the database gives entities handles of its own): entities
  // are found through fileHandles() once they are all read.
  void registerHandle(std::uint64_t handle, OdDbObjectId id);
  OdDbObjectId idOfHandle(std::uint64_t handle) const;
  OdDbObjectId idOfHandle(std::string_view handleText) const;

  // $CLAYER as read from the header (applied once the layers are known).
  void setCurrentLayerName(std::string_view name) { m_currentLayer.assign(name.data(), name.size()); }
  const std::string& currentLayerName() const { return m_currentLayer; }

  // What leaders take from a dimension style: arrow size (DIMASZ), overall scale (DIMSCALE) and
  // the leader's arrow block (DIMLDRBLK, by handle or, from the header, by name; none: closed
  // filled).
  struct DimensionStyle {
    double arrowSize = 0.18;
    double scale = 1.0;
    std::uint64_t leaderArrowHandle = 0;
    std::string leaderArrowName;
  };
  // The header's values stand for a style the file does not define.
  DimensionStyle& headerDimensionStyle() { return m_headerDimensionStyle; }
  void addDimensionStyle(std::string_view name, const DimensionStyle& style);
  const DimensionStyle& dimensionStyle(std::string_view name) const;
  // The block record of a style's leader arrow; null for the closed filled arrow.
  OdDbObjectId leaderArrowBlock(const DimensionStyle& style);

  // References between block records met while reading (block references and dimensions), for
  // the nesting and cycle check at the end.
  struct ReferenceLink {
    OdDbObjectId reference;  // the entity
    OdDbObjectId owner;      // the block record holding it
    OdDbObjectId target;     // the block record it draws
  };
  std::vector<ReferenceLink>& referenceLinks() { return m_referenceLinks; }

  // Block references with an extension dictionary (its file handle), where a clip boundary
  // may be found once the objects are read.
  struct ReferenceDictionary {
    OdDbObjectId reference;
    std::uint64_t dictionary;
  };
  std::vector<ReferenceDictionary>& referenceDictionaries() { return m_referenceDictionaries; }

  // Multilines read, waiting for their styles (objects come after the entities), and the styles
  // read, by upper-case name.
  struct MlineStyleLink {
    OdDbEntityPtr mline;
    std::uint64_t styleHandle = 0;
    std::string styleName;
  };
  std::vector<MlineStyleLink>& mlineStyleLinks() { return m_mlineStyleLinks; }
  std::unordered_map<std::string, OdDbObjectId>& mlineStylesByName() { return m_mlineStylesByName; }

  // Viewports whose clip outline is an entity (its file handle), found once the entities are read.
  struct ViewportClipLink {
    OdDbEntityPtr viewport;
    std::uint64_t clipHandle = 0;
  };
  std::vector<ViewportClipLink>& viewportClipLinks() { return m_viewportClipLinks; }

  // File handles of the entities appended so far.
  EntityFileHandles& fileHandles() { return m_fileHandles; }

  // Entities placed and refused so far.
  std::size_t entitiesRead = 0;
  std::size_t entitiesSkipped = 0;

  // Forgets cached names (after a table changed records under a cached name).
  void clearNameCaches();

 private:
  using NameCache = std::unordered_map<std::string, OdDbObjectId>;
  static OdDbObjectId cached(NameCache& cache, std::string_view name);

  OdDbDatabase* m_database;
  TextDecoder m_decoder;
  bool m_r12 = false;
  bool m_binaryFile = false;
  NameCache m_layers;
  NameCache m_linetypes;
  NameCache m_textStyles;
  NameCache m_blocks;
  std::unordered_map<std::uint64_t, OdDbObjectId> m_handles;
  std::string m_currentLayer;
  DimensionStyle m_headerDimensionStyle;
  std::unordered_map<std::string, DimensionStyle> m_dimensionStyles;  // by upper-case name
  std::vector<ReferenceLink> m_referenceLinks;
  EntityFileHandles m_fileHandles;
  std::vector<ReferenceDictionary> m_referenceDictionaries;
  std::vector<MlineStyleLink> m_mlineStyleLinks;
  std::vector<ViewportClipLink> m_viewportClipLinks;
  std::unordered_map<std::string, OdDbObjectId> m_mlineStylesByName;
};

}  // namespace dxf
