// Entities' extended data from DWG: the data of the applications the appending layer keeps (the
// hyperlink application) reaches the entity through the same code as a DXF file's; the data of
// other applications is passed over.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "db_curves.h"
#include "db_entity.h"
#include "db_host_app_services.h"
#include "dwg_bit_writer.h"
#include "dwg_extended_data.h"
#include "dxf_extended_data.h"
#include "dxf_read_context.h"
#include "reader_test_support.h"

namespace {

using dwg_test::BitWriter;

constexpr std::uint32_t kOtherApplication = 0x11;
constexpr std::uint32_t kLinkApplication = 0x12;

// Extended-data items as bytes, in the format of `version`.
class Items {
 public:
  explicit Items(dwg::Version version) : m_version(version) {}
  // A string: R2007+ UTF-16 units (given as code points below 0x10000); before, bytes in the
  // drawing's code page.
  void text(const std::u16string& units, const std::string& codePageBytes) {
    m_bytes.push_back(0);
    if (m_version >= dwg::Version::kR2007) {
      shortValue(static_cast<std::uint16_t>(units.size()));
      for (char16_t unit : units) shortValue(unit);
      return;
    }
    m_bytes.push_back(static_cast<std::uint8_t>(codePageBytes.size()));
    shortValue(30);  // code page number: the reader decodes with the drawing's
    m_bytes.insert(m_bytes.end(), codePageBytes.begin(), codePageBytes.end());
  }
  void control(bool open) {
    m_bytes.push_back(2);
    m_bytes.push_back(open ? 0 : 1);
  }
  void real(double value) {
    m_bytes.push_back(40);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof value);
  }
  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

 private:
  void shortValue(std::uint16_t value) {
    m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  dwg::Version m_version;
  std::vector<std::uint8_t> m_bytes;
};

void writeApplication(BitWriter& data, std::uint32_t application, const Items& items) {
  data.bitShort(static_cast<std::uint16_t>(items.bytes().size()));
  data.handle(5, application);
  for (std::uint8_t byte : items.bytes()) data.rawChar(byte);
}

// The hyperlink data of `entity` as (code, text) pairs after the application's name.
std::vector<std::pair<int, std::wstring>> hyperlinkGroups(const OdDbEntity& entity) {
  std::vector<std::pair<int, std::wstring>> groups;
  OdResBufPtr data = entity.xData(OdString(L"PE_URL"));
  if (data.isNull()) return groups;
  for (OdResBufPtr item = data->next(); !item.isNull(); item = item->next()) {
    groups.emplace_back(item->restype(), item->getString().c_str());
  }
  return groups;
}

TEST(DwgExtendedData, HyperlinksReachTheEntityAndOtherApplicationsDoNot) {
  struct Case {
    dwg::Version version;
    const char* acadVersion;
    const char* codePage;
  };
  const Case cases[] = {
      {dwg::Version::kR2000, "AC1015", "ANSI_1252"},
      {dwg::Version::kR2007, "AC1021", "ANSI_1252"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acadVersion);
    // An application that is not kept (its data first), then the hyperlink: address,
    // "{" description and location "}", the address with a character beyond ASCII.
    Items other(c.version);
    other.text(u"not kept", "not kept");
    other.real(2.5);
    Items link(c.version);
    link.text(u"https://example.com/pl\u00e4ne", "https://example.com/pl\xE4ne");
    link.control(true);
    link.text(u"Walls", "Walls");
    link.text(u"view1", "view1");
    link.control(false);
    BitWriter data;
    writeApplication(data, kOtherApplication, other);
    writeApplication(data, kLinkApplication, link);
    data.bitShort(0);

    dwg::ClassMap classes;
    dwg::ObjectContext context(std::string_view(), c.version, classes);
    context.keptApplications[kLinkApplication] = "PE_URL";
    dwg::ObjectFrame frame;
    frame.handle = 0x40;
    frame.data = dwg::BitStream(data.bytes().data(), data.bytes().size(), c.version);
    dwg::RecordWriter record;
    record.begin("LINE");
    dwg::writeKeptExtendedData(frame, context, record);

    OdDbDatabasePtr database = reader_test::services().createDatabase(true);
    dxf::ReadContext readContext(database.get());
    readContext.setVersion(c.acadVersion);
    if (c.version >= dwg::Version::kR2007) {
      readContext.decoder().useUtf8();
    } else {
      ASSERT_TRUE(readContext.decoder().useCodePage(c.codePage));
    }
    OdDbEntityPtr line = OdDbLine::createObject();
    dxf::readKeptExtendedData(record.record(), readContext, *line);

    const std::vector<std::pair<int, std::wstring>> expected = {
        {OdResBuf::kDxfXdAsciiString, L"https://example.com/pl\u00e4ne"},
        {OdResBuf::kDxfXdControlString, L"{"},
        {OdResBuf::kDxfXdAsciiString, L"Walls"},
        {OdResBuf::kDxfXdAsciiString, L"view1"},
        {OdResBuf::kDxfXdControlString, L"}"},
    };
    EXPECT_EQ(hyperlinkGroups(*line), expected);
    OdResBufPtr all = line->xData();
    ASSERT_FALSE(all.isNull());
    EXPECT_EQ(all->getString(), OdString(L"PE_URL"));  // the first and only application

    // Without a kept application nothing is written (a drawing with no hyperlinks pays nothing).
    context.keptApplications.clear();
    record.begin("LINE");
    dwg::writeKeptExtendedData(frame, context, record);
    EXPECT_TRUE(record.record().groups.empty());
  }
}

// A size past the end of the data or an item of no known kind ends the data without harm: what
// came before stays.
TEST(DwgExtendedData, DamagedDataKeepsWhatCameBefore) {
  Items link(dwg::Version::kR2000);
  link.text(u"", "https://example.com");
  BitWriter data;
  writeApplication(data, kLinkApplication, link);
  data.bitShort(40);  // a second part, 40 bytes long, that is not there
  data.handle(5, kLinkApplication);
  data.rawChar(99);
  dwg::ClassMap classes;
  dwg::ObjectContext context(std::string_view(), dwg::Version::kR2000, classes);
  context.keptApplications[kLinkApplication] = "PE_URL";
  dwg::ObjectFrame frame;
  frame.data = dwg::BitStream(data.bytes().data(), data.bytes().size(), dwg::Version::kR2000);
  dwg::RecordWriter record;
  record.begin("LINE");
  dwg::writeKeptExtendedData(frame, context, record);
  ASSERT_EQ(record.record().groups.size(), 2u);
  EXPECT_EQ(record.record().groups[0].code, 1001);
  EXPECT_EQ(record.record().groups[1].text, "https://example.com");
}

}  // namespace
