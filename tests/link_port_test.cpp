// SPDX-License-Identifier: GPL-3.0-or-later
// The serial port: which device each COM number means, opening and its four kinds of failure,
// closing with the modem lines dropped first, the "Setup Port" dialog with the devices it shows
// and the port it pins, its loop, and a device that went away while the port stood open.
#include <gtest/gtest.h>

#include <filesystem>

#include "link_fixture.h"
#include "platform/profile.h"
#include "temp_folder.h"

namespace {

// Runs the port code on a TestLine in place of serial hardware. A test adds devices, stages a
// failed open or unplugs a device, calls OpenPort, RunPortSetup or ReadRadio, and then checks the
// line's event log, the message boxes and the profile. Dialog scripts are registered with OnDialog
// before the call, because they run inside it. The chosen number lives in gProfile.com and, once
// stored, under "Com" in the profile, while the [Ports] section ties a number to a device; the
// tests check these apart, since a dialog may change one and leave the others.
class PortTest : public LinkFixture {
 protected:
  // Reads the profile and not gProfile.com. "unset" tells a number that was never stored from a
  // stored 0, which means no port.
  std::string StoredCom() { return GetProfileString(gProgram.title, "Com", "unset"); }
  // The log reduced to its order, so that opening, raising and dropping the lines, and closing can
  // be compared as one sequence.
  std::vector<TestLine::Event::Kind> EventKinds() const {
    std::vector<TestLine::Event::Kind> kinds;
    for (const auto& e : line.Events()) kinds.push_back(e.kind);
    return kinds;
  }
};

using Ev = TestLine::Event;

TEST_F(PortTest, ComNumbersMapToProfileNamesThenToDevicesUsbFirstInNaturalOrder) {
  // Added out of order on purpose: the numbers must come from sorting. USB devices go first, then
  // the others, and ttyS2 stands before ttyS10, which a plain text comparison would reverse.
  line.AddDevice({"/dev/ttyS10", "", false});
  line.AddDevice({"/dev/ttyUSB1", "FT232R USB UART", true});
  line.AddDevice({"/dev/ttyS2", "", false});
  line.AddDevice({"/dev/ttyACM0", "CDC", true});
  // COM2 would have been ttyUSB1. The named device takes that number, while COM3 and COM4 keep the
  // devices they would have had without it.
  WriteProfile("[Ports]\nCOM2=/tmp/radio-link\n");
  EXPECT_EQ(PortDevicePath(1), "/dev/ttyACM0");
  EXPECT_EQ(PortDevicePath(2), "/tmp/radio-link");
  EXPECT_EQ(PortDevicePath(3), "/dev/ttyS2");
  EXPECT_EQ(PortDevicePath(4), "/dev/ttyS10");
  // The device whose place the profile's name took gets the first number left free.
  EXPECT_EQ(PortDevicePath(5), "/dev/ttyUSB1");
  // A number with no device behind it gives an empty path, and so does 0.
  EXPECT_EQ(PortDevicePath(6), "");
  EXPECT_EQ(PortDevicePath(0), "");
  // A device the program was given comes first of all.
  gCommPort.deviceOverrides[1] = "/dev/pts/4";
  EXPECT_EQ(PortDevicePath(1), "/dev/pts/4");

  // The text shown to the user: the path, followed by a comma and the description if the device
  // has one. ttyS2 has none, so its path stands alone.
  EXPECT_EQ(PortDeviceLine(1), "/dev/pts/4");
  EXPECT_EQ(PortDeviceLine(3), "/dev/ttyS2");
  EXPECT_EQ(PortDeviceLine(0), "No serial port");
  // With the override gone COM1 means the sorted list's first device again; nothing of the
  // override is kept.
  gCommPort.deviceOverrides.clear();
  EXPECT_EQ(PortDeviceLine(1), "/dev/ttyACM0, CDC");
  EXPECT_EQ(PortDeviceLine(6), "No device for COM6");
}

TEST_F(PortTest, OpeningAppliesTheCloneLineAndRaisesTheModemLines) {
  // The fixture's helper asserts the open itself; the checks below look at what it left on the
  // line.
  OpenRadioPort();
  EXPECT_TRUE(IsPortOpen());
  EXPECT_GE(PortDeviceId(), 0);
  EXPECT_TRUE(line.LinesUp("/dev/ttyUSB0"));
  // The four values come from kCloneLineSettings, the settings a clone transfer uses.
  const LineSettings settings = line.LastSettings();
  EXPECT_EQ(settings.baud, 4800);
  EXPECT_EQ(settings.parity, 'N');
  EXPECT_EQ(settings.dataBits, 8);
  EXPECT_EQ(settings.stopBits, 2);
  EXPECT_TRUE(backend.Boxes().empty());

  // Opening again closes first; closing drops RTS and DTR before the device is released.
  ASSERT_TRUE(OpenPort(kNoWindow, kCloneLineSettings));
  ClosePort();
  EXPECT_FALSE(IsPortOpen());
  EXPECT_EQ(PortDeviceId(), -1);
  // Two full rounds of four events. LinesDown stands before Close in both, also where the second
  // OpenPort did the closing.
  EXPECT_EQ(EventKinds(), (std::vector<Ev::Kind>{Ev::Open, Ev::LinesUp, Ev::LinesDown, Ev::Close,
                                                 Ev::Open, Ev::LinesUp, Ev::LinesDown, Ev::Close}));
  ClosePort();  // no effect when closed
  EXPECT_EQ(line.Events().size(), 8u);
}

TEST_F(PortTest, EachKindOfOpenFailureHasItsMessageAndTheDeviceLine) {
  struct Case {
    int code;
    const char* reason;
    const char* text;
  };
  // The message is the COM number with the kind of failure, then the device with the line's own
  // reason. A code without a kind of its own, here -7, shares "Cannot open port" with the refused
  // permission but does not get the advice about the dialout group.
  const Case cases[] = {
      {kCommErrInUse, "held by another program",
       "COM3: Device in use.\n/dev/ttyS0: held by another program"},
      {kCommErrAlreadyOpen, "already open in this program",
       "COM3: Device already open.\n/dev/ttyS0: already open in this program"},
      {kCommErrUnsupported, "not a serial device",
       "COM3: Unsupported device.\n/dev/ttyS0: not a serial device"},
      {kCommErrNotFound, "No such file or directory",
       "COM3: Device not found.\n/dev/ttyS0: No such file or directory"},
      {kCommErrNoPermission, "Permission denied",
       "COM3: Cannot open port.\n/dev/ttyS0: Permission denied\nAdd yourself to the dialout "
       "group: sudo adduser $USER dialout, then log in again."},
      {-7, "Input/output error", "COM3: Cannot open port.\n/dev/ttyS0: Input/output error"},
  };
  // The profile name alone ties COM3 to the device; no device is added to the line.
  WriteProfile("[Ports]\nCOM3=/dev/ttyS0\n");
  gProfile.com = 3;
  for (const Case& c : cases) {
    line.FailOpen("/dev/ttyS0", c.code, c.reason);
    // Boxes pile up over the loop, so they are cleared for each case and exactly one is expected.
    backend.Reset();
    EXPECT_FALSE(OpenPort(kNoWindow, kCloneLineSettings));
    EXPECT_FALSE(IsPortOpen());
    ASSERT_EQ(backend.Boxes().size(), 1u);
    EXPECT_EQ(backend.Boxes()[0].text, c.text);
    EXPECT_EQ(backend.Boxes()[0].caption, "Error");
    EXPECT_EQ(backend.Boxes()[0].buttons, MsgButtons::Ok);
  }
}

TEST_F(PortTest, APortWithoutDeviceIsNotFoundAndPortZeroOpensNothingSilently) {
  // 12 is more than the dialog offers, yet OpenPort still looks it up and reports that nothing is
  // there.
  gProfile.com = 12;
  EXPECT_FALSE(OpenPort(kNoWindow, kCloneLineSettings));
  ASSERT_EQ(backend.Boxes().size(), 1u);
  // The first 27 characters are "COM12: Device not found.", the line break and "no"; the rest of
  // the reason is left open.
  EXPECT_EQ(backend.Boxes()[0].text.substr(0, 27), "COM12: Device not found.\nno");

  backend.Reset();
  // 0 is the choice of no port, so failing to open it is no error to show.
  gProfile.com = 0;
  EXPECT_FALSE(OpenPort(kNoWindow, kCloneLineSettings));
  EXPECT_TRUE(backend.Boxes().empty());
}

TEST_F(PortTest, TheSetupDialogListsNoneAndNinePortsWithTheDeviceBehindEach) {
  line.AddDevice({"/dev/ttyUSB0", "FT232R USB UART", true});
  line.AddDevice({"/dev/ttyS0", "", false});
  // COM3 names a device that the line does not have; the list still shows it, marked as not
  // connected.
  WriteProfile("[Ports]\nCOM3=/dev/no-such-adapter\n");
  gProfile.com = 1;
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Title(), "Setup Port");
    // "None" is entry 0, so an entry's position equals its COM number; the tests select ports by
    // that.
    EXPECT_EQ(
        dlg.ItemTexts(kIdPortList),
        (std::vector<std::string>{"None", "COM1  /dev/ttyUSB0  FT232R USB UART", "COM2  /dev/ttyS0",
                                  "COM3  /dev/no-such-adapter  (not connected)", "COM4", "COM5",
                                  "COM6", "COM7", "COM8", "COM9"}));
    EXPECT_EQ(dlg.Selection(kIdPortList), 1);
    EXPECT_EQ(dlg.Text(kIdPortDevice), "/dev/ttyUSB0, FT232R USB UART");
    // Choosing an entry must refresh the device text at once, before OK is clicked.
    dlg.Choose(kIdPortList, 4);
    EXPECT_EQ(dlg.Text(kIdPortDevice), "No device for COM4");
    dlg.Choose(kIdPortList, 0);
    EXPECT_EQ(dlg.Text(kIdPortDevice), "No serial port");
    dlg.Click(kIdLinkCancel);
  });
  // The result tells whether a port is open at the end, not which button was used: Cancel gives
  // false here, but true in APortHeldElsewhereIsReportedAndThePreviousPortComesBack, where the old
  // port is open again.
  EXPECT_FALSE(RunPortSetup(kNoWindow, kCloneLineSettings));
  EXPECT_EQ(gProfile.com, 1);
  EXPECT_EQ(StoredCom(), "unset");
  EXPECT_EQ(GetProfileString("Ports", "COM1", "unset"), "unset");  // Cancel pins nothing
}

// Devices as files in a folder of their own, with a stable name for the first adapter as the
// system makes one.
class PinnedPortTest : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    std::filesystem::create_directory(dev.PathOf("by-id"));
    ftdi = dev.Write("ttyUSB1", {});
    cdc = dev.Write("ttyACM0", {});
    stable = dev.PathOf("by-id/usb-FTDI_FT232R_USB_UART_A10K3F2G-if00-port0");
    // A relative target is resolved from the link's own folder, so ../ttyUSB1 leads from by-id to
    // the file made above. ttyACM0 gets no link and thus has no stable name.
    std::filesystem::create_symlink("../ttyUSB1", stable);
  }
  TempFolder dev;
  std::string ftdi, cdc, stable;
};

TEST_F(PinnedPortTest, AChosenPortKeepsItsAdapterWhenAnotherIsPluggedIn) {
  line.AddDevice({ftdi, "FT232R USB UART (FTDI)", true, stable});
  line.AddDevice({"/dev/ttyS0", "", false});
  line.Allow(stable);
  backend.OnDialog("DlgProcSetupPort", [this](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.ItemTexts(kIdPortList)[1], "COM1  " + ftdi + "  FT232R USB UART (FTDI)");
    dlg.Choose(kIdPortList, 1);
    dlg.Click(kIdLinkOk);
  });
  EXPECT_TRUE(RunPortSetup(kNoWindow, kCloneLineSettings));
  // The line knows the open port by its kernel name, whereas the profile, checked below, gets the
  // stable one.
  EXPECT_TRUE(line.IsOpen(ftdi));
  EXPECT_EQ(StoredCom(), "1");
  EXPECT_EQ(GetProfileString("Ports", "COM1", ""), stable);

  // A second adapter that the system lists first takes a free number, not COM1; the pinned one
  // shows under its kernel name and under COM1 only.
  line.AddDevice({cdc, "CDC", true});
  EXPECT_EQ(PortDevicePath(1), stable);
  // The list entry follows the link and shows the kernel name with the description, while
  // PortDevicePath gives the link as it was stored.
  EXPECT_EQ(PortItemText(1, line.Devices()), "COM1  " + ftdi + "  FT232R USB UART (FTDI)");
  EXPECT_EQ(PortDevicePath(2), cdc);
  EXPECT_EQ(PortDevicePath(3), "/dev/ttyS0");
  // Three devices fill three numbers. A fourth would mean that the pinned adapter was counted
  // twice, once by each name.
  EXPECT_EQ(PortDevicePath(4), "");

  // Choosing it again keeps its name; a number without a stable name is pinned by its path.
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) {
    dlg.Choose(kIdPortList, 3);
    dlg.Click(kIdLinkOk);
  });
  EXPECT_TRUE(RunPortSetup(kNoWindow, kCloneLineSettings));
  EXPECT_EQ(GetProfileString("Ports", "COM1", ""), stable);
  EXPECT_EQ(GetProfileString("Ports", "COM3", ""), "/dev/ttyS0");
  // COM2 was given to the second adapter by the sorting but never chosen, so it must not be
  // pinned.
  EXPECT_EQ(GetProfileString("Ports", "COM2", "unset"), "unset");
}

TEST_F(PinnedPortTest, TheStableNameIsTheEntryOfTheFolderThatLeadsToTheDevice) {
  const std::string byId = dev.PathOf("by-id");
  EXPECT_EQ(StableDevicePath(ftdi, byId), stable);
  // Another spelling of the same device finds the same entry: what counts is where the path leads,
  // not its text.
  EXPECT_EQ(StableDevicePath(dev.PathOf("by-id/../ttyUSB1"), byId), stable);
  // With no entry leading to the device, no such device or no such folder, the answer is an empty
  // text and not an exception.
  EXPECT_EQ(StableDevicePath(cdc, byId), "");
  EXPECT_EQ(StableDevicePath(dev.PathOf("ttyUSB9"), byId), "");
  EXPECT_EQ(StableDevicePath(ftdi, dev.PathOf("no-such-folder")), "");
}

TEST(AdapterDescriptionTest, TheProductNamesTheAdapterWithItsMakerWhereItLacksIt) {
  struct Case {
    const char* maker;
    const char* product;
    const char* description;
  };
  // The maker goes in brackets after the product unless the product already contains it. An empty
  // maker adds no brackets, an empty product leaves the maker alone, and two empty texts give an
  // empty one.
  const Case table[] = {
      {"FTDI", "FT232R USB UART", "FT232R USB UART (FTDI)"},
      {"FTDI", "FTDI USB Serial Device", "FTDI USB Serial Device"},
      {"", "CP2102 USB to UART Bridge Controller", "CP2102 USB to UART Bridge Controller"},
      {"Prolific Technology Inc.", "", "Prolific Technology Inc."},
      {"", "", ""},
  };
  for (const Case& c : table) {
    EXPECT_EQ(AdapterDescription(c.maker, c.product), c.description) << c.maker << c.product;
  }
}

TEST_F(PinnedPortTest, ADeviceGivenByTheProgramIsNotPinned) {
  line.AddDevice({ftdi, "", true, stable});
  // The device has a stable name and could be pinned; being given by the program is what keeps it
  // out of the profile, so a choice for one run does not outlast it.
  gCommPort.deviceOverrides[1] = ftdi;
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) {
    dlg.Choose(kIdPortList, 1);
    dlg.Click(kIdLinkOk);
  });
  EXPECT_TRUE(RunPortSetup(kNoWindow, kCloneLineSettings));
  EXPECT_EQ(GetProfileString("Ports", "COM1", "unset"), "unset");
  // gCommPort is global, so the override is removed before another test can see it.
  gCommPort.deviceOverrides.clear();
}

TEST_F(PortTest, AStoredNumberAboveNineShowsNoneAndBecomesZero) {
  gProfile.com = 12;
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Selection(kIdPortList), 0);
    // The dialog is closed without OK, and still the 12 that it cannot show is replaced by 0.
    dlg.CloseFrame();
  });
  EXPECT_FALSE(RunPortSetup(kNoWindow, kCloneLineSettings));
  EXPECT_EQ(gProfile.com, 0);
}

TEST_F(PortTest, OkWithoutSelectionSaysInvalidPortAndStaysOpen) {
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) {
    // -1 means that no entry is selected. OK then shows the box and leaves the dialog up, so the
    // script has to end it with Cancel.
    dlg.SetSelection(kIdPortList, -1);
    dlg.Click(kIdLinkOk);
    EXPECT_FALSE(dlg.Ended());
    dlg.Click(kIdLinkCancel);
  });
  RunPortSetup(kNoWindow, kCloneLineSettings);
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(backend.Boxes()[0].text, "Invalid Port");
  EXPECT_EQ(backend.Boxes()[0].caption, "Error");
}

TEST_F(PortTest, ChoosingAPortOpensItAndStoresItsNumber) {
  line.AddDevice({"/dev/ttyUSB0", "", true});
  line.AddDevice({"/dev/ttyUSB1", "", true});
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) {
    dlg.Choose(kIdPortList, 2);
    // Entry 2 is ttyUSB1, the second USB device. OK opens it and puts the number in both
    // gProfile.com and the profile.
    dlg.Click(kIdLinkOk);
  });
  EXPECT_TRUE(RunPortSetup(kNoWindow, kCloneLineSettings));
  EXPECT_TRUE(line.IsOpen("/dev/ttyUSB1"));
  EXPECT_EQ(gProfile.com, 2);
  EXPECT_EQ(StoredCom(), "2");
}

TEST_F(PortTest, ChoosingTheOpenPortReopensItWithoutRewritingTheProfile) {
  OpenRadioPort();
  // The blanks around "=" serve as a marker: entries that the program writes have none, as the
  // [Ports] line below shows, so a rewritten "Com" would be noticed.
  WriteProfile("[FT-10 Tavrix]\nCom = 1\n");
  // No entry is chosen; the dialog starts on the current port, and OK confirms it.
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) { dlg.Click(kIdLinkOk); });
  EXPECT_TRUE(RunPortSetup(kNoWindow, kCloneLineSettings));
  // The port is closed and opened again although the number is unchanged.
  EXPECT_EQ(EventKinds(), (std::vector<Ev::Kind>{Ev::Open, Ev::LinesUp, Ev::LinesDown, Ev::Close,
                                                 Ev::Open, Ev::LinesUp}));
  // "Com" as it was; only the device is pinned.
  EXPECT_EQ(ProfileText(), "[FT-10 Tavrix]\nCom = 1\n\n[Ports]\nCOM1=/dev/ttyUSB0\n");
}

TEST_F(PortTest, ChoosingNoneClosesThePortAndStoresZero) {
  OpenRadioPort();
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) {
    dlg.Choose(kIdPortList, 0);
    dlg.Click(kIdLinkOk);
  });
  // False, because no port is open afterwards. "None" is stored as 0, a choice of its own and not
  // a missing entry.
  EXPECT_FALSE(RunPortSetup(kNoWindow, kCloneLineSettings));
  EXPECT_FALSE(IsPortOpen());
  EXPECT_FALSE(line.LinesUp("/dev/ttyUSB0"));
  EXPECT_EQ(StoredCom(), "0");
}

TEST_F(PortTest, APortHeldElsewhereIsReportedAndThePreviousPortComesBack) {
  OpenRadioPort();
  line.AddDevice({"/dev/ttyUSB1", "", true});
  line.FailOpen("/dev/ttyUSB1", kCommErrInUse, "held by another program");
  // Two scripts are registered, as the dialog comes up twice: the failed open brings it back, and
  // the second script then plays.
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) {
    dlg.Choose(kIdPortList, 2);
    dlg.Click(kIdLinkOk);
  });
  backend.OnDialog("DlgProcSetupPort", [this](HeadlessDialog& dlg) {
    // Shown again, with the previous port open once more.
    EXPECT_TRUE(line.IsOpen("/dev/ttyUSB0"));
    EXPECT_TRUE(line.LinesUp("/dev/ttyUSB0"));
    EXPECT_EQ(dlg.Selection(kIdPortList), 1);
    dlg.Click(kIdLinkCancel);
  });
  EXPECT_TRUE(RunPortSetup(kNoWindow, kCloneLineSettings));
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(backend.Boxes()[0].text, "COM2: Device in use.\n/dev/ttyUSB1: held by another program");
  EXPECT_EQ(gProfile.com, 1);
  // The number that failed is stored nowhere; gProfile.com is back at 1 and the profile untouched.
  EXPECT_EQ(StoredCom(), "unset");
  EXPECT_TRUE(IsPortOpen());
  // Closed while the other one was tried, then opened again.
  EXPECT_EQ(EventKinds(), (std::vector<Ev::Kind>{Ev::Open, Ev::LinesUp, Ev::LinesDown, Ev::Close,
                                                 Ev::Open, Ev::LinesUp}));
}

TEST_F(PortTest, APortWhoseDeviceWentAwayIsOpenedAgainAtTheNextTransfer) {
  OpenRadioPort();
  line.Unplug("/dev/ttyUSB0");  // pulled and plugged in again: the old id reaches nothing
  const RadioImage memory = RadioMemory(false);
  RadioImage target{};
  backend.OnDialog("DlgReadFT10", [&](HeadlessDialog& dlg) {
    // The line's notifications must already go to this dialog, or the block queued next would
    // arrive unnoticed.
    EXPECT_EQ(line.NotifyTarget(), &dlg);
    // The type byte of a 30-channel memory makes the radio send block 0 only, and Pump then
    // delivers it.
    StartSending(memory, memory[kRadioTypeByteOffset]);
    line.Pump();
  });
  EXPECT_TRUE(ReadRadio(kNoWindow, target));
  EXPECT_TRUE(backend.Boxes().empty());
  // RadioMemory puts 0xA0 in this byte and the target starts as zeros, so a match shows that the
  // block was really received.
  EXPECT_EQ(target[kCloneBlocks[0].offset + 17], memory[kCloneBlocks[0].offset + 17]);
  const auto& events = line.Events();
  // Events 0 and 1 come from OpenRadioPort. The next three show the dead port dropped in the usual
  // order and the same path opened again; the size is asserted first because they are indexed.
  ASSERT_GE(events.size(), 5u);
  EXPECT_EQ(events[2], (Ev{Ev::LinesDown, {}, 0, "/dev/ttyUSB0"}));
  EXPECT_EQ(events[3], (Ev{Ev::Close, {}, 0, "/dev/ttyUSB0"}));
  EXPECT_EQ(events[4], (Ev{Ev::Open, {}, 0, "/dev/ttyUSB0"}));
  EXPECT_TRUE(line.LinesUp("/dev/ttyUSB0"));
}

TEST_F(PortTest, ADeviceStillMissingAtTheTransferIsReportedAndThePortCloses) {
  OpenRadioPort();
  line.Unplug("/dev/ttyUSB0");
  // The device is gone and opening it again fails too, so the transfer ends with the usual message
  // of a failed open and the port stays closed.
  line.FailOpen("/dev/ttyUSB0", kCommErrNotFound, "No such file or directory");
  RadioImage target{};
  EXPECT_FALSE(ReadRadio(kNoWindow, target));  // ends while opening: no script runs
  EXPECT_EQ(CaptionsAndTexts(),
            (std::vector<std::string>{"Error: COM1: Device not found.\n/dev/ttyUSB0: No such file "
                                      "or directory"}));
  EXPECT_FALSE(IsPortOpen());
  EXPECT_EQ(gProfile.com, 1);  // the choice stays for when the cable is back
}

TEST_F(PortTest, LineSettingsTextKeepsDefaultsForWhatItLacks) {
  LineSettings settings;
  // The "COMn:" in front is optional, as the second text shows. All four values are there, so the
  // result is true and each default is replaced.
  EXPECT_TRUE(ParseLineSettings("COM2:9600,E,7,1", settings));
  EXPECT_EQ(settings.baud, 9600);
  EXPECT_EQ(settings.parity, 'E');
  EXPECT_EQ(settings.dataBits, 7);
  EXPECT_EQ(settings.stopBits, 1);
  LineSettings partial;
  // False does not mean untouched: the baud rate was already taken over, while the unknown parity
  // x and the absent values leave N and 2 stop bits in place.
  EXPECT_FALSE(ParseLineSettings("2400,x", partial));
  EXPECT_EQ(partial.baud, 2400);
  EXPECT_EQ(partial.parity, 'N');
  EXPECT_EQ(partial.stopBits, 2);
}

}  // namespace
