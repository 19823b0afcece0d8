// Extended data of objects: parts per application, replaced and removed by name, copied with
// the object.
#include <gtest/gtest.h>

#include <string>

#include "db_curves.h"
#include "db_object.h"

namespace {

// A chain of (code, text) links; numbers are stored as 32-bit integers for 1071.
OdResBufPtr chain(std::initializer_list<std::pair<int, const wchar_t*>> links) {
  OdResBufPtr first, last;
  for (const auto& entry : links) {
    OdResBufPtr link = OdResBuf::newRb(entry.first);
    if (entry.first == OdResBuf::kDxfXdInteger32) link->setInt32(std::stoi(entry.second));
    else link->setString(OdString(entry.second));
    if (last) last->setNext(link);
    else first = link;
    last = link;
  }
  return first;
}

// "code:text" of each link.
std::wstring describe(const OdResBufPtr& data) {
  std::wstring text;
  for (const OdResBuf* link = data.get(); link; link = link->next().get()) {
    const std::wstring value = link->restype() == OdResBuf::kDxfXdInteger32 ? std::to_wstring(link->getInt32())
                                                                            : std::wstring(link->getString().c_str());
    text += std::to_wstring(link->restype()) + L":" + value + L" ";
  }
  return text;
}

TEST(ExtendedDataTest, PartsAreKeptPerApplicationAndReplacedByName) {
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_TRUE(line->xData().isNull());
  ASSERT_EQ(line->setXData(chain({{1001, L"PE_URL"}, {1000, L"http://a"}, {1001, L"OTHER"}, {1071, L"7"}}).get()),
            eOk);
  EXPECT_EQ(describe(line->xData(L"pe_url")), L"1001:PE_URL 1000:http://a ");
  EXPECT_EQ(describe(line->xData(L"OTHER")), L"1001:OTHER 1071:7 ");
  EXPECT_TRUE(line->xData(L"NONE").isNull());

  // Replacing one part keeps the other; a bare name removes its part.
  ASSERT_EQ(line->setXData(chain({{1001, L"PE_URL"}, {1000, L"http://b"}}).get()), eOk);
  EXPECT_EQ(describe(line->xData()), L"1001:OTHER 1071:7 1001:PE_URL 1000:http://b ");
  ASSERT_EQ(line->setXData(chain({{1001, L"other"}}).get()), eOk);
  EXPECT_EQ(describe(line->xData()), L"1001:PE_URL 1000:http://b ");

  // What the caller gets is a copy; a chain without an application name is refused.
  line->xData(L"PE_URL")->next()->setString(OdString(L"changed"));
  EXPECT_EQ(describe(line->xData()), L"1001:PE_URL 1000:http://b ");
  EXPECT_EQ(line->setXData(chain({{1000, L"no name"}}).get()), eInvalidInput);
  EXPECT_EQ(line->setXData(nullptr), eInvalidInput);
  EXPECT_EQ(describe(line->xData()), L"1001:PE_URL 1000:http://b ");

  // Copies of the object carry its data.
  OdDbObjectPtr copy = line->clone();
  EXPECT_EQ(describe(copy->xData()), L"1001:PE_URL 1000:http://b ");
}

}  // namespace
