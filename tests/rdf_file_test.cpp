// SPDX-License-Identifier: GPL-3.0-or-later
// Radio data files: the reader's checks in their order with their messages, and the writer
// that never loses the old file.
#include "image/rdf_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/program_reset.h"
#include "file_size_limit.h"
#include "image/backup_folder.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "platform/headless/headless_backend.h"
#include "temp_folder.h"
#include "test_home.h"
#include "unprivileged.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr WindowId kOwner = 42;

Bytes ToBytes(const DocumentData& document) {
  return Bytes(document.data(), document.data() + kDocumentSize);
}

Bytes NewDocumentBytes(Edition edition = Edition::Ft10, bool keypad99 = false) {
  DocumentData document;
  MakeNewDocumentContents(document, edition, keypad99);
  return ToBytes(document);
}

class RdfFileTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(folder.Valid());
    SetPlatform(&backend);
    ResetProgramState();
  }
  void TearDown() override {
    EXPECT_TRUE(backend.Failures().empty());
    SetPlatform(nullptr);
    ResetProgramState();
  }

  std::string PathOf(const std::string& name) const { return folder.PathOf(name); }
  std::string WriteFile(const std::string& name, const Bytes& bytes) const {
    return folder.Write(name, bytes);
  }
  static Bytes ReadFile(const std::string& path) { return TempFolder::ReadBytes(path); }
  std::set<std::string> FolderEntries() const { return folder.Entries(); }

  // Asserts that exactly one stop box with this text was shown, owned and captioned as every
  // file error is.
  void ExpectOneStopBox(const std::string& text) {
    ASSERT_EQ(backend.Boxes().size(), 1u) << text;
    const HeadlessBackend::ShownBox& box = backend.Boxes().front();
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.owner, kOwner);
    EXPECT_EQ(box.caption, gProgram.title);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.icon, MsgIcon::Stop);
  }

  TempFolder folder;
  const fs::path& dir = folder.Path();
  HeadlessBackend backend;
};

// The names in a folder; none when it does not exist.
std::set<std::string> ListFolder(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    names.insert(entry.path().filename());
  return names;
}

// Sets a file's modification time two minutes back.
void MakeOld(const std::string& path) {
  const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 120, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A document's bytes with a few of them changed.
Bytes Patched(Bytes bytes, int offset, const std::string& with) {
  std::memcpy(bytes.data() + offset, with.data(), with.size());
  return bytes;
}

TEST_F(RdfFileTest, ASavedDocumentReadsBackByteForByte) {
  DocumentData document;
  MakeNewDocumentContents(document, Edition::Ft40, true);
  document.comments[7] = 'x';
  const std::string path = PathOf("radio.rdf");
  ASSERT_EQ(WriteRadioDataFile(path, document), WriteResult::Ok);
  EXPECT_EQ(ReadFile(path), ToBytes(document));

  DocumentData read;
  read.Clear();
  EXPECT_TRUE(ReadRadioDataFile(kOwner, read, path));
  EXPECT_TRUE(read == document);
  EXPECT_TRUE(backend.Boxes().empty());
  EXPECT_EQ(FolderEntries(), std::set<std::string>{"radio.rdf"});
}

TEST_F(RdfFileTest, TheReaderRefusesEachBadFileWithItsMessageAndLeavesTheBufferAlone) {
  const Bytes good = NewDocumentBytes();
  Bytes otherRadio = Patched(good, 4, "FT40");
  std::memset(otherRadio.data() + 16, 0, 40);
  otherRadio = Patched(otherRadio, 16, "Yaesu FT-40");
  // A type text that fills all 40 bytes is shown whole and no further.
  const Bytes longType = Patched(Patched(good, 4, "XX99"), 16, std::string(40, 'T') + "TAIL");
  Bytes badSize = good;
  badSize[12] = 0xCC;  // 6604
  Bytes otherRadioBadSize = otherRadio;
  otherRadioBadSize[12] = 0;

  struct Case {
    std::string name;
    std::function<std::string(RdfFileTest&)> make;  // answers the path to read
    std::string message;                            // "%s" stands for the path
  };
  const auto file = [](const char* name, Bytes bytes) {
    return [=](RdfFileTest& t) { return t.WriteFile(name, bytes); };
  };
  const Case cases[] = {
      {"missing file", [](RdfFileTest& t) { return t.PathOf("nothing.rdf"); },
       "Cannot open file:\n%s"},
      {"a folder",
       [](RdfFileTest& t) {
         fs::create_directory(t.dir / "folder.rdf");
         return t.PathOf("folder.rdf");
       },
       "Cannot open file:\n%s"},
      {"empty file", file("empty.rdf", {}), "Not a radio data file:\n%s"},
      {"179 bytes", file("short.rdf", Bytes(good.begin(), good.begin() + 179)),
       "Not a radio data file:\n%s"},
      {"wrong magic", file("magic.rdf", Patched(good, 0, "RDX")), "Not a radio data file:\n%s"},
      {"wrong magic and radio", file("both.rdf", Patched(otherRadio, 3, "!")),
       "Not a radio data file:\n%s"},
      {"other radio", file("ft40.rdf", otherRadio),
       "Radio data file for for different radio:\nYaesu FT-40"},
      {"other radio, long type text", file("long.rdf", longType),
       "Radio data file for for different radio:\n" + std::string(40, 'T')},
      {"other radio and bad size", file("ft40size.rdf", otherRadioBadSize),
       "Radio data file for for different radio:\nYaesu FT-40"},
      {"size field 6604", file("size.rdf", badSize), "Radio data file has invalid header"},
      {"header only", file("header.rdf", Bytes(good.begin(), good.begin() + 180)),
       "Radio data file has invalid format"},
      {"6000 bytes", file("cut.rdf", Bytes(good.begin(), good.begin() + 6000)),
       "Radio data file has invalid format"},
      {"6602 bytes", file("almost.rdf", Bytes(good.begin(), good.end() - 1)),
       "Radio data file has invalid format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend.Reset();
    const std::string path = c.make(*this);
    DocumentData buffer;
    std::memset(buffer.data(), 0x77, kDocumentSize);
    const DocumentData before = buffer;

    EXPECT_FALSE(ReadRadioDataFile(kOwner, buffer, path));
    std::string message = c.message;
    if (const std::size_t at = message.find("%s"); at != std::string::npos) {
      message.replace(at, 2, path);
    }
    ExpectOneStopBox(message);
    EXPECT_TRUE(buffer == before);
  }
}

TEST_F(RdfFileTest, TheReaderCaptionIsTheEditionsProgramTitle) {
  SetEdition(Edition::Ft40);
  DocumentData buffer;
  EXPECT_FALSE(ReadRadioDataFile(kOwner, buffer, PathOf("nothing.rdf")));
  ExpectOneStopBox("Cannot open file:\n" + PathOf("nothing.rdf"));
  EXPECT_EQ(backend.Boxes().front().caption, "FT-40 Tavrix");
}

TEST_F(RdfFileTest, VersionCountsOffsetsAndExtraBytesAreNotChecked) {
  Bytes odd = NewDocumentBytes(Edition::Ft40);
  odd[8] = 2;      // format version 2
  odd[56] = 7;     // channel count
  odd[64] = 0xEE;  // summary table offset
  odd[16] = 'Z';   // type text
  Bytes longer = odd;
  longer.insert(longer.end(), 500, 0x99);

  DocumentData buffer;
  EXPECT_TRUE(ReadRadioDataFile(kOwner, buffer, WriteFile("longer.rdf", longer)));
  EXPECT_EQ(ToBytes(buffer), odd);
  EXPECT_TRUE(backend.Boxes().empty());
}

TEST_F(RdfFileTest, ReplacingAFileKeepsItsPermissionBitsAndANewFileGetsTheUsualOnes) {
  const std::string path = WriteFile("kept.rdf", Bytes(10, 1));
  ::chmod(path.c_str(), 0640);
  DocumentData document;
  MakeNewDocumentContents(document, Edition::Ft10, false);
  ASSERT_EQ(WriteRadioDataFile(path, document), WriteResult::Ok);
  EXPECT_EQ(ReadFile(path), ToBytes(document));
  struct stat info {};
  ::stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  const mode_t mask = ::umask(022);
  const std::string fresh = PathOf("fresh.rdf");
  ASSERT_EQ(WriteRadioDataFile(fresh, document), WriteResult::Ok);
  ::umask(mask);
  ::stat(fresh.c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"fresh.rdf", "kept.rdf"}));
}

TEST_F(RdfFileTest, SavingThroughASymbolicLinkReplacesTheFileItLeadsTo) {
  const std::string real = WriteFile("real.rdf", Bytes(10, 1));
  fs::create_symlink(real, dir / "link.rdf");
  DocumentData document;
  MakeNewDocumentContents(document, Edition::Ft10, true);
  ASSERT_EQ(WriteRadioDataFile(PathOf("link.rdf"), document), WriteResult::Ok);
  EXPECT_TRUE(fs::is_symlink(dir / "link.rdf"));
  EXPECT_EQ(ReadFile(real), ToBytes(document));
}

TEST_F(RdfFileTest, AFolderThatIsMissingOrInTheWayCannotBeCreated) {
  DocumentData document;
  MakeNewDocumentContents(document, Edition::Ft10, false);
  EXPECT_EQ(WriteRadioDataFile(PathOf("no-such-folder/radio.rdf"), document),
            WriteResult::CannotCreate);
  fs::create_directory(dir / "taken.rdf");
  EXPECT_EQ(WriteRadioDataFile(PathOf("taken.rdf"), document), WriteResult::CannotCreate);
  EXPECT_EQ(FolderEntries(), std::set<std::string>{"taken.rdf"});
  EXPECT_TRUE(fs::is_empty(dir / "taken.rdf"));
}

TEST_F(RdfFileTest, AnUnwritableFolderOrReadOnlyFileKeepsTheOldFile) {
  // Root is not stopped by permission bits: as root the writes run as the user nobody.
  const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
  if (!user) GTEST_SKIP() << "running as root and there is no user nobody to drop to";
  const Bytes old(6603, 0x31);
  DocumentData document;
  MakeNewDocumentContents(document, Edition::Ft10, false);
  ::chmod(dir.c_str(), 0755);
  const fs::path locked = dir / "locked";
  fs::create_directory(locked);
  const std::string readOnly = WriteFile("readonly.rdf", old);
  const std::string inLocked = WriteFile("locked/locked.rdf", old);
  for (const std::string& path : {dir.string(), readOnly, locked.string(), inLocked}) {
    ASSERT_EQ(::chown(path.c_str(), user->uid, user->gid), 0) << path;
  }
  ::chmod(readOnly.c_str(), 0444);
  ::chmod(locked.c_str(), 0555);

  const UnprivilegedResult result = RunUnprivileged([&] {
    std::string problems;
    if (WriteRadioDataFile(readOnly, document) != WriteResult::CannotCreate) {
      problems += "a read-only file was not refused\n";
    }
    if (WriteRadioDataFile(inLocked, document) != WriteResult::CannotCreate) {
      problems += "a file in a read-only folder was not refused\n";
    }
    return problems;
  });
  ::chmod(locked.c_str(), 0755);
  ASSERT_TRUE(result.ran);
  EXPECT_EQ(result.problems, "");
  EXPECT_EQ(ReadFile(readOnly), old);
  EXPECT_EQ(ReadFile(inLocked), old);
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"locked", "readonly.rdf"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

// The disk filling up half-way through: the file-size limit makes the write stop part-way
// (root included).
TEST_F(RdfFileTest, AWriteThatStopsPartWayKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const Bytes old(6603, 0x31);
  const std::string path = WriteFile("radio.rdf", old);
  DocumentData document;
  MakeNewDocumentContents(document, Edition::Ft10, false);
  {
    FileSizeLimit limit(4096);
    EXPECT_EQ(WriteRadioDataFile(path, document), WriteResult::WriteFailed);
  }
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(FolderEntries(), std::set<std::string>{"radio.rdf"});
}

TEST_F(RdfFileTest, ASaveThatFailsShowsWhichWayItFailed) {
  DocumentData document;
  MakeNewDocumentContents(document, Edition::Ft10, false);
  const std::string missing = PathOf("no-such-folder/radio.rdf");
  EXPECT_FALSE(SaveRadioDataFile(kOwner, missing, document));
  ExpectOneStopBox("Cannot create file:\n" + missing);

  backend.Reset();
  const std::string path = PathOf("radio.rdf");
  {
    FileSizeLimit limit(100);
    EXPECT_FALSE(SaveRadioDataFile(kOwner, path, document));
  }
  ExpectOneStopBox("Error writing file:\n" + path);
  EXPECT_TRUE(FolderEntries().empty());

  backend.Reset();
  EXPECT_TRUE(SaveRadioDataFile(kOwner, path, document));
  EXPECT_TRUE(backend.Boxes().empty());
}

// The writer as the saves found it wanting: long names, a save killed half-way, files that
// cannot simply be replaced, and what a file is to the rest of the system.

TEST_F(RdfFileTest, NamesUpToTheFileSystemsLimitSaveAndReplace) {
  const Bytes document = NewDocumentBytes();
  DocumentData contents;
  MakeNewDocumentContents(contents, Edition::Ft10, false);
  // Two long names that differ only at their end must not share temporary files.
  const std::string umlaut = "\xC3\xA4";  // a two-byte character where a cut could fall
  for (const std::string& name :
       {std::string(240, 'a') + ".rdf", std::string(251, 'b') + ".rdf", std::string(255, 'c'),
        std::string(254, 'c'), std::string(60, 'u') + [&] {
          std::string text;
          while (text.size() < 190) text += umlaut;
          return text;
        }() + ".rdf"}) {
    SCOPED_TRACE(name.size());
    const std::string path = PathOf(name);
    ASSERT_EQ(WriteRadioDataFile(path, contents), WriteResult::Ok);
    EXPECT_EQ(ReadFile(path), document);
    WriteFile(name, Bytes(10, 1));
    ASSERT_EQ(WriteRadioDataFile(path, contents), WriteResult::Ok);  // over an existing file
    EXPECT_EQ(ReadFile(path), document);
  }
  EXPECT_EQ(FolderEntries().size(), 5u);  // the five files, no temporary one
  EXPECT_EQ(WriteRadioDataFile(PathOf(std::string(256, 'd')), contents), WriteResult::CannotCreate);
}

// A save killed between creating its temporary file and renaming it (here: by the file-size
// signal, as kill -9 would) leaves the temporary file; the next save of that file removes it,
// and only it.
TEST_F(RdfFileTest, TheNextSaveRemovesTheTemporaryFileOfAKilledSaveAndNothingElse) {
  DocumentData contents;
  MakeNewDocumentContents(contents, Edition::Ft10, false);
  for (const std::string& name : {std::string("club.rdf"), std::string(250, 'k') + ".rdf"}) {
    SCOPED_TRACE(name.size());
    const std::string path = WriteFile(name, Bytes(6603, 0x31));
    const std::set<std::string> before = FolderEntries();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_DFL);
      rlimit limit{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      WriteRadioDataFile(path, contents);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    std::set<std::string> left = FolderEntries();
    for (const std::string& entry : before) left.erase(entry);
    ASSERT_EQ(left.size(), 1u) << "the killed save left nothing";
    // Just killed, it could still be a live save on another machine: it stays a while.
    ASSERT_EQ(WriteRadioDataFile(path, contents), WriteResult::Ok);
    EXPECT_TRUE(fs::exists(dir / *left.begin()));
    MakeOld(PathOf(*left.begin()));

    ASSERT_EQ(WriteRadioDataFile(path, contents), WriteResult::Ok);
    EXPECT_EQ(FolderEntries(), before);
    EXPECT_EQ(ReadFile(path), ToBytes(contents));
    fs::remove(path);
  }

  // Names that only look alike, a live save's file and a folder of the pattern stay.
  pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), live = std::to_string(::getppid());
  const std::set<std::string> kept{
      ".club.rdf.saving-" + live + "-0",   ".other.rdf.saving-" + dead + "-0",
      ".club.rdf.saving-" + dead,          ".club.rdf.saving-" + dead + "-1x",
      ".club.rdf.saving-" + dead + "-123", "club.rdf.saving-" + dead + "-0",
      ".xclub.rdf.saving-" + dead + "-0"};
  for (const std::string& name : kept) MakeOld(WriteFile(name, Bytes(3, 7)));
  fs::create_directory(dir / (".club.rdf.saving-" + dead + "-2"));
  MakeOld(WriteFile(".club.rdf.saving-" + dead + "-0", Bytes(3, 7)));
  MakeOld(WriteFile(".club.rdf.saving-" + dead + "-17", Bytes(3, 7)));
  ASSERT_EQ(WriteRadioDataFile(PathOf("club.rdf"), contents), WriteResult::Ok);
  std::set<std::string> expected = kept;
  expected.insert({".club.rdf.saving-" + dead + "-2", "club.rdf"});
  EXPECT_EQ(FolderEntries(), expected);
}

TEST_F(RdfFileTest, SymbolicLinksAreFollowedToTheFileTheyLeadToEvenWhenItIsMissing) {
  DocumentData contents;
  MakeNewDocumentContents(contents, Edition::Ft10, false);
  fs::create_directory(dir / "real");
  // A dangling link: the save makes the file it names, the link stays a link.
  fs::create_symlink("real/new.rdf", dir / "dangling.rdf");
  ASSERT_EQ(WriteRadioDataFile(PathOf("dangling.rdf"), contents), WriteResult::Ok);
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.rdf"));
  EXPECT_EQ(ReadFile(PathOf("real/new.rdf")), ToBytes(contents));
  // A chain of relative links, one of them in another folder.
  WriteFile("real/old.rdf", Bytes(10, 1));
  fs::create_symlink("old.rdf", dir / "real" / "hop.rdf");
  fs::create_symlink("real/hop.rdf", dir / "chain.rdf");
  ASSERT_EQ(WriteRadioDataFile(PathOf("chain.rdf"), contents), WriteResult::Ok);
  EXPECT_TRUE(fs::is_symlink(dir / "chain.rdf"));
  EXPECT_TRUE(fs::is_symlink(dir / "real" / "hop.rdf"));
  EXPECT_EQ(ReadFile(PathOf("real/old.rdf")), ToBytes(contents));
  // Links in a loop lead nowhere: refused, the links untouched.
  fs::create_symlink("loop-b.rdf", dir / "loop-a.rdf");
  fs::create_symlink("loop-a.rdf", dir / "loop-b.rdf");
  EXPECT_EQ(WriteRadioDataFile(PathOf("loop-a.rdf"), contents), WriteResult::CannotCreate);
  EXPECT_TRUE(fs::is_symlink(dir / "loop-a.rdf"));
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"chain.rdf", "dangling.rdf", "loop-a.rdf",
                                                    "loop-b.rdf", "real"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 3);
}

TEST_F(RdfFileTest, AFileWithSeveralLinksIsRewrittenSoEveryNameSeesTheNewContents) {
  DocumentData contents;
  MakeNewDocumentContents(contents, Edition::Ft10, true);
  const TempFolder dataHome;
  ::setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);
  const std::string path = WriteFile("club.rdf", Bytes(6603, 0x31));
  fs::create_hard_link(path, dir / "also.rdf");
  struct stat before {};
  ::stat(path.c_str(), &before);
  ASSERT_EQ(WriteRadioDataFile(path, contents), WriteResult::Ok);
  struct stat after {};
  ::stat(path.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(ReadFile(PathOf("also.rdf")), ToBytes(contents));
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"also.rdf", "club.rdf"}));
  EXPECT_TRUE(ListFolder(BackupFolder()).empty()) << "the copy of the old contents stayed";
  PointXdgFoldersAtTestHome();
}

// Root saving over another user's file: the file stays that user's, with its group and mode.
TEST_F(RdfFileTest, ReplacingAnotherUsersFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "saving over another user's file needs root";
  const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
  if (!user) GTEST_SKIP() << "there is no user nobody to own the file";
  const std::string path = WriteFile("theirs.rdf", Bytes(10, 1));
  ASSERT_EQ(::chown(path.c_str(), user->uid, user->gid), 0);
  ::chmod(path.c_str(), 0640);
  DocumentData contents;
  MakeNewDocumentContents(contents, Edition::Ft10, false);
  ASSERT_EQ(WriteRadioDataFile(path, contents), WriteResult::Ok);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, user->uid);
  EXPECT_EQ(info.st_gid, user->gid);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFile(path), ToBytes(contents));
}

// A writable file in a folder the user may not write into: rewritten in place, the old contents
// copied to the backups folder meanwhile. A write that fails half-way puts the old contents back
// and the copy goes.
TEST_F(RdfFileTest, AWritableFileInALockedFolderIsRewrittenInPlace) {
  const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
  if (!user) GTEST_SKIP() << "running as root and there is no user nobody to drop to";
  DocumentData contents;
  MakeNewDocumentContents(contents, Edition::Ft10, false);
  ::chmod(dir.c_str(), 0755);
  const fs::path locked = dir / "locked", data = dir / "data";
  fs::create_directory(locked);
  fs::create_directory(data);
  const std::string club = WriteFile("locked/club.rdf", Bytes(6603, 0x31));
  const std::string small = WriteFile("locked/small.rdf", Bytes(100, 0x32));
  for (const fs::path& path : {dir, locked, data, fs::path(club), fs::path(small)}) {
    ASSERT_EQ(::chown(path.c_str(), user->uid, user->gid), 0) << path;
  }
  ::chmod(locked.c_str(), 0555);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);

  const UnprivilegedResult result = RunUnprivileged([&] {
    PieceReport report;
    report.Expect(WriteRadioDataFile(club, contents) == WriteResult::Ok, "not saved in place");
    {
      FileSizeLimit limit(4096);
      std::string kept;
      report.Expect(WriteRadioDataFile(small, contents, &kept) == WriteResult::WriteFailed,
                    "a write past the limit was not a write error");
      report.Expect(kept.empty(), "the old contents were not put back but kept in " + kept);
    }
    return report.Text();
  });
  const std::string backups = BackupFolder();
  PointXdgFoldersAtTestHome();
  ::chmod(locked.c_str(), 0755);
  ASSERT_TRUE(result.ran);
  EXPECT_EQ(result.problems, "");
  EXPECT_EQ(ReadFile(club), ToBytes(contents));
  EXPECT_EQ(ReadFile(small), Bytes(100, 0x32));
  EXPECT_EQ(ListFolder(locked), (std::set<std::string>{"club.rdf", "small.rdf"}));
  EXPECT_TRUE(ListFolder(backups).empty()) << "the copy of the old contents stayed";
}

// Nothing can keep a copy of the old contents (the backups folder cannot be made): the file is
// not rewritten at all.
TEST_F(RdfFileTest, WithoutAPlaceForTheOldContentsAFileIsNotRewrittenInPlace) {
  DocumentData contents;
  MakeNewDocumentContents(contents, Edition::Ft10, false);
  const std::string path = WriteFile("club.rdf", Bytes(6603, 0x31));
  fs::create_hard_link(path, dir / "also.rdf");
  WriteFile("data", Bytes(1, 0));  // a file where the backups folder's parent would be
  ::setenv("XDG_DATA_HOME", PathOf("data").c_str(), 1);
  EXPECT_EQ(WriteRadioDataFile(path, contents), WriteResult::CannotCreate);
  PointXdgFoldersAtTestHome();
  EXPECT_EQ(ReadFile(path), Bytes(6603, 0x31));
}

// A FIFO or a device is no radio data file: refused at once, even when a FIFO holds a valid
// document and a writer keeps it open (reading it would wait for ever for the end).
TEST_F(RdfFileTest, TheReadersTakeOnlyRegularFiles) {
  const std::string fifo = PathOf("pipe.rdf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FileHandle writer(::open(fifo.c_str(), O_RDWR | O_NONBLOCK));
  ASSERT_TRUE(writer.Valid());
  const Bytes document = NewDocumentBytes();
  ASSERT_EQ(::write(writer.Get(), document.data(), document.size()),
            static_cast<ssize_t>(document.size()));
  for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    backend.Reset();
    DocumentData buffer{};
    EXPECT_FALSE(ReadRadioDataFile(kOwner, buffer, path));
    ExpectOneStopBox("Cannot open file:\n" + path);
    EXPECT_EQ(OpenForReading(path), -1);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(ReadWholeFile(path, 100000, bytes), ReadResult::CannotOpen);
  }
}

}  // namespace
