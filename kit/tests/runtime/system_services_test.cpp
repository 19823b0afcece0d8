// File streams through the system services, and the in-memory stream.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "od_error.h"
#include "od_system_services.h"
#include "temp_dir.h"

namespace {

// Binary mode keeps the bytes unchanged, so the content compares exactly.
std::string readWhole(const std::filesystem::path& path) {
  std::ifstream input(path, std::ios::binary);
  std::ostringstream text;
  text << input.rdbuf();
  return text.str();
}

void writeWhole(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // code under test opens it.
  std::ofstream(path, std::ios::binary) << text;
}

OdString kitPath(const std::filesystem::path& path) { return OdString(path.string().c_str()); }

class SystemServicesTest : public ::testing::Test {
 protected:
  // Each test gets its own services object and scratch directory; the directory is removed with
  // the fixture.
  OdStaticRxObject<ExSystemServices> m_services;
  TempDir m_dir;
};

TEST_F(SystemServicesTest, CreateInAMissingDirectoryRaisesANonZeroKitError) {
  // The parent directory does not exist, so creation fails with eCantOpenFile and the error text
  // names the path.
  const OdString path = kitPath(m_dir.path() / "missing" / "out.pdf");
  try {
    m_services.createFile(path, Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
    ADD_FAILURE() << "no error";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eCantOpenFile);
    EXPECT_NE(error.description().find(path.c_str()), -1);
  }
}

TEST_F(SystemServicesTest, CreateAlwaysTruncatesAnExistingFile) {
  // A non-ASCII file name checks that the path survives conversion both ways: fileName must equal
  // what was passed.
  const std::filesystem::path file = m_dir.path() / "out \u00e9.pdf";
  writeWhole(file, std::string(1000, 'x'));
  // The qualified call runs that class's createFile directly, bypassing virtual dispatch.
  OdStreamBufPtr stream =
      m_services.RxSystemServicesImpl::createFile(kitPath(file), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
  stream->putBytes("new", 3);
  EXPECT_EQ(stream->fileName(), kitPath(file));
  stream->close();
  stream->close();  // a second close does nothing
  EXPECT_EQ(readWhole(file), "new");
}

TEST_F(SystemServicesTest, OpeningErrorsByCase) {
  writeWhole(m_dir.path() / "exists", "x");
  struct Case {
    std::filesystem::path path;
    OdUInt32 access;
    Oda::FileCreationDisposition creation;
    OdResult expected;
  };
  // Only a missing file under kOpenExisting or kTruncateExisting gives eFileNotFound; an existing
  // file with kCreateNew, a directory and an empty path all give eCantOpenFile.
  const Case cases[] = {
      {m_dir.path() / "absent", Oda::kFileRead, Oda::kOpenExisting, eFileNotFound},
      {m_dir.path() / "absent", Oda::kFileWrite, Oda::kTruncateExisting, eFileNotFound},
      {m_dir.path() / "exists", Oda::kFileWrite, Oda::kCreateNew, eCantOpenFile},
      {m_dir.path(), Oda::kFileRead, Oda::kOpenExisting, eCantOpenFile},
      {m_dir.path(), Oda::kFileWrite, Oda::kCreateAlways, eCantOpenFile},
      {"", Oda::kFileRead, Oda::kOpenExisting, eCantOpenFile},
  };
  for (const Case& c : cases) {
    try {
      m_services.createFile(kitPath(c.path), c.access, Oda::kShareDenyNo, c.creation);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), c.expected) << c.path;
    }
  }
}

TEST_F(SystemServicesTest, ReadsSeeksAndReportsTheEnd) {
  const std::filesystem::path file = m_dir.path() / "data.bin";
  writeWhole(file, "0123456789");
  // Opened with the default arguments, which the last check shows to be read-only.
  OdStreamBufPtr stream = m_services.createFile(kitPath(file));
  EXPECT_EQ(stream->length(), 10u);
  char buffer[4] = {};
  stream->getBytes(buffer, 4);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  // Ten bytes, two back from the end: position 8.
  EXPECT_EQ(stream->seek(-2, OdDb::kSeekFromEnd), 8u);
  EXPECT_EQ(stream->getByte(), '8');
  // After reading '8', one byte is left, so readBytes returns 1 rather than failing; at the end it
  // returns 0, while getBytes raises eFileReadError.
  EXPECT_EQ(stream->readBytes(buffer, 4), 1u);
  EXPECT_TRUE(stream->isEof());
  EXPECT_EQ(stream->readBytes(buffer, 4), 0u);
  try {
    stream->getBytes(buffer, 1);
    ADD_FAILURE() << "read past the end";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eFileReadError);
  }
  EXPECT_THROW(stream->putBytes("x", 1), OdError_FileWriteError) << "written through a read-only stream";
}

TEST_F(SystemServicesTest, WriteFailuresRaiseAtFlushOrClose) {
  // On Linux /dev/full opens, but every write to it fails for lack of space; since writes may be
  // buffered, the error may come from putBytes, flush or close, and any of them counts.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not available";
  OdStreamBufPtr stream =
      m_services.createFile(OdString(L"/dev/full"), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kOpenExisting);
  const std::string block(64 * 1024, 'z');
  try {
    stream->putBytes(block.data(), static_cast<OdUInt32>(block.size()));
    stream->flush();
    stream->close();
    ADD_FAILURE() << "a full device reported success";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eFileWriteError);
  }
}

TEST_F(SystemServicesTest, StreamsAfterCloseRaise) {
  OdStreamBufPtr stream = m_services.createFile(kitPath(m_dir.path() / "c"), Oda::kFileWrite, Oda::kShareDenyNo,
                                                Oda::kCreateAlways);
  stream->close();
  // Once the stream is closed, writes and flushes raise instead of being ignored.
  EXPECT_THROW(stream->putBytes("x", 1), OdError);
  EXPECT_THROW(stream->flush(), OdError);
}

TEST_F(SystemServicesTest, AccessFileAndCodePage) {
  writeWhole(m_dir.path() / "present", "x");
  EXPECT_TRUE(m_services.accessFile(kitPath(m_dir.path() / "present"), Oda::kFileRead));
  EXPECT_FALSE(m_services.accessFile(kitPath(m_dir.path() / "absent"), Oda::kFileRead));
  // An empty path reports false.
  EXPECT_FALSE(m_services.accessFile(OdString(), 0));
  // The services report UTF-8 as the system code page.
  EXPECT_EQ(m_services.systemCodePage(), CP_UTF_8);
}

TEST(MemoryStream, ReadsWritesAndOverwrites) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  stream->putBytes("hello", 5);
  stream->seek(1, OdDb::kSeekFromStart);
  stream->putBytes("EL", 2);
  stream->seek(7, OdDb::kSeekFromStart);
  stream->putByte('!');
  // Writing at 7, past a 5-byte end, fills positions 5 and 6 with zero bytes, giving 8 bytes in
  // all.
  EXPECT_EQ(std::string(stream->data().begin(), stream->data().end()), std::string("hELlo\0\0!", 8));
  stream->seek(0, OdDb::kSeekFromStart);
  char buffer[8];
  EXPECT_EQ(stream->readBytes(buffer, 8), 8u);
  // A negative absolute position raises.
  EXPECT_THROW(stream->seek(-1, OdDb::kSeekFromStart), OdError);
  stream->close();
  EXPECT_TRUE(stream->isClosed());
  EXPECT_THROW(stream->putByte('x'), OdError);
}

}  // namespace
