// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a radio data file: any bytes at all, read by the validating reader and by File Open.
// The verdict and the message follow the reader's checks in their order; an accepted file lands
// byte for byte; a refused one leaves the buffer, and the live document, exactly as they were.
#include <cstring>
#include <memory>

#include "fuzz_program.h"
#include "fuzz_target.h"
#include "image/document_lifecycle.h"
#include "image/image_layout.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "resources/main_menu.h"

namespace {

// The reader's checks written out again from the file format, apart from the code under test.
std::string ExpectedRefusal(FuzzInput file, const std::string& path) {
  const auto has = [&](std::size_t offset, std::string_view bytes) {
    return file.size() >= offset + bytes.size() &&
           std::memcmp(file.data() + offset, bytes.data(), bytes.size()) == 0;
  };
  if (file.size() < 180 || !has(0, std::string_view("RDF\0", 4))) {
    return "Not a radio data file:\n" + path;
  }
  if (!has(4, "FT10")) {
    std::string type;
    for (std::size_t i = 16; i < 56 && file[i] != 0; ++i) type += static_cast<char>(file[i]);
    return "Radio data file for for different radio:\n" + type;
  }
  const std::uint32_t size =
      file[12] | file[13] << 8 | file[14] << 16 | static_cast<std::uint32_t>(file[15]) << 24;
  if (size != 6603) return "Radio data file has invalid header";
  if (file.size() < 6603) return "Radio data file has invalid format";
  return "";
}

void ExpectOneStopBox(HeadlessBackend& backend, const std::string& text) {
  FUZZ_EXPECT(backend.Boxes().size() == 1);
  const HeadlessBackend::ShownBox& box = backend.Boxes().front();
  FUZZ_EXPECT_MSG(box.text == text, "shown: " + box.text + "\nexpected: " + text);
  FUZZ_EXPECT(box.caption == gProgram.title);
  FUZZ_EXPECT(box.icon == MsgIcon::Stop);
  FUZZ_EXPECT(box.buttons == MsgButtons::Ok);
  FUZZ_EXPECT(box.owner == gProgram.mainWindow);
}

void CheckReader(HeadlessBackend& backend, FuzzInput file, const std::string& path,
                 const std::string& refusal) {
  auto buffer = std::make_unique<DocumentData>();
  std::memset(buffer->data(), 0xA5, kDocumentSize);
  const DocumentData before = *buffer;
  const bool read = ReadRadioDataFile(gProgram.mainWindow, *buffer, path);
  FUZZ_EXPECT(read == refusal.empty());
  if (read) {
    FUZZ_EXPECT(std::memcmp(buffer->data(), file.data(), kDocumentSize) == 0);
    FUZZ_EXPECT(backend.Boxes().empty());
  } else {
    FUZZ_EXPECT(*buffer == before);
    ExpectOneStopBox(backend, refusal);
  }
}

// File Open over a changed FT-40 document: the save prompt answered No, then the file; a file
// whose image shows the FT-10 asks first whether to open it there, answered No (open it here).
void CheckOpen(HeadlessBackend& backend, FuzzInput file, const std::string& path,
               const std::string& refusal) {
  backend.Reset();
  gProgram.mainWindow =
      backend.CreateMainWindow({"FT10MainWin", gProgram.title, &kMainMenu, "", nullptr});
  gDocument.contents.comments[40] = 'q';
  gDocument.changed = true;
  gDocument.documentName = "club.rdf";
  // The file's folder is the data folder already, so the profile is not written.
  gProfile.dataDir = path.substr(0, path.rfind('/'));
  const RadioDocument before = gDocument;
  backend.QueueAnswer(kIdNo);
  backend.QueueAnswer(kIdNo);
  backend.QueueFileAnswer(path);
  OpenDocument();
  ExpectBackendClean(backend);
  FUZZ_EXPECT(!backend.Boxes().empty());  // the save prompt
  if (refusal.empty()) {
    RadioImage image;
    std::memcpy(image.bytes.data(), file.data() + kImageOffset, kImageSize);
    const bool asked = DetectImageEdition(image) == Edition::Ft10;
    FUZZ_EXPECT(backend.Boxes().size() == (asked ? 2u : 1u));
    FUZZ_EXPECT(std::memcmp(gDocument.contents.data(), file.data(), kDocumentSize) == 0);
    FUZZ_EXPECT(!gDocument.changed && !gDocument.untitled);
    FUZZ_EXPECT(gDocument.documentPath == path);
  } else {
    FUZZ_EXPECT(backend.Boxes().size() == 2);
    FUZZ_EXPECT(backend.Boxes().back().text == refusal);
    FUZZ_EXPECT(gDocument.contents == before.contents);
    FUZZ_EXPECT(gDocument.changed && gDocument.documentName == before.documentName);
  }
}

void Run(FuzzInput input) {
  HeadlessBackend& backend = FreshProgram(Edition::Ft40, true);
  MemoryFile file(input);
  const std::string refusal = ExpectedRefusal(input, file.Path());
  CheckReader(backend, input, file.Path(), refusal);
  CheckOpen(backend, input, file.Path(), refusal);
}

FuzzBytes Cut(FuzzBytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

FuzzBytes Patch(FuzzBytes bytes, std::size_t offset, std::string_view with) {
  std::memcpy(bytes.data() + offset, with.data(), with.size());
  return bytes;
}

// The files the program wrote, and each of them broken the ways the reader tells apart.
std::vector<FuzzSeed> Seeds(const SeedSources& sources) {
  std::vector<FuzzSeed> seeds;
  for (const FuzzSeed& file : sources.programFiles) {
    seeds.push_back(file);
    if (file.bytes.size() < 6603) continue;
    const std::string& name = file.name;
    seeds.push_back({name + "-cut-179", Cut(file.bytes, 179)});
    seeds.push_back({name + "-cut-6000", Cut(file.bytes, 6000)});
    seeds.push_back({name + "-magic", Patch(file.bytes, 0, "RDX")});
    seeds.push_back({name + "-other-radio", Patch(file.bytes, 4, "FT40")});
    seeds.push_back({name + "-size", Patch(file.bytes, 12, "\xCC")});
    FuzzBytes longer = file.bytes;
    longer.insert(longer.end(), 100, 0x99);
    seeds.push_back({name + "-longer", longer});
  }
  return seeds;
}

}  // namespace

const FuzzTarget kRdfFileTarget{"rdf_file", Run, Seeds};
