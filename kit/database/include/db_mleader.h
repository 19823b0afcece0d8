#pragma once
// A multileader: leader lines with arrowheads that meet at connection points, a landing (dogleg)
// from each connection point, and one content, an MTEXT or a block reference.
//
// All points are world points. A leader line runs through its vertices (the first one the arrow's
// tip) to its leader's connection point; the landing runs from the connection point along the
// dogleg direction for the dogleg length. Colours of the lines and of the content that are ByBlock
// take the multileader's own colour.
#include "db_block_reference.h"
#include "db_curves.h"
#include "db_entity.h"
#include "db_mtext.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

class OdDbMLeader : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbMLeader);

 public:
  enum LeaderType { kInVisibleLeader = 0, kStraightLeader = 1, kSplineLeader = 2 };
  enum ContentType { kNoneContent = 0, kBlockContent = 1, kMTextContent = 2 };

  struct Leader {
    OdArray<OdGePoint3dArray> lines;  // each from the arrow tip towards the connection point
    bool hasConnection = false;
    OdGePoint3d connection;
    bool hasDogleg = false;
    OdGeVector3d doglegDirection = OdGeVector3d::kXAxis;
    double doglegLength = 0.0;
  };

  OdDbMLeader() = default;

  void addLeader(const Leader& leader) { m_leaders.append(leader); }
  unsigned numLeaders() const { return m_leaders.size(); }
  const Leader& leaderAt(unsigned index) const { return m_leaders[index]; }

  LeaderType leaderLineType() const { return m_leaderType; }
  void setLeaderLineType(LeaderType type) { m_leaderType = type; }
  const OdCmEntityColor& leaderLineColor() const { return m_leaderColor; }
  void setLeaderLineColor(const OdCmEntityColor& color) { m_leaderColor = color; }
  bool enableDogleg() const { return m_enableDogleg; }
  void setEnableDogleg(bool enable) { m_enableDogleg = enable; }
  double arrowSize() const { return m_arrowSize; }
  void setArrowSize(double size) { m_arrowSize = size; }
  // The arrow block; null: closed filled.
  OdDbObjectId arrowSymbolId() const { return m_arrowBlock; }
  void setArrowSymbolId(OdDbObjectId blockId) { m_arrowBlock = blockId; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }

  ContentType contentType() const;
  // The text content (its colour ByBlock for the multileader's); null when there is none.
  const OdDbMTextPtr& mtext() const { return m_mtext; }
  void setMText(const OdDbMTextPtr& mtext) { m_mtext = mtext; }
  // The block content; null when there is none.
  const OdDbBlockReferencePtr& blockContent() const { return m_block; }
  void setBlockContent(const OdDbBlockReferencePtr& reference) { m_block = reference; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // Leader lines (OdDbLine, or OdDbSpline through the vertices), arrowheads, landings, and a copy
  // of the content.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  void explodeLeader(const Leader& leader, const OdDbEntity& lineStyle, OdRxObjectPtrArray& entitySet) const;

  OdArray<Leader> m_leaders;
  LeaderType m_leaderType = kStraightLeader;
  OdCmEntityColor m_leaderColor = OdCmEntityColor(OdCmEntityColor::kByBlock);
  bool m_enableDogleg = true;
  double m_arrowSize = 0.18;
  OdDbObjectId m_arrowBlock;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdDbMTextPtr m_mtext;
  OdDbBlockReferencePtr m_block;
};
using OdDbMLeaderPtr = OdSmartPtr<OdDbMLeader>;
