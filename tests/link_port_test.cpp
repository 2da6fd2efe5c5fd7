// SPDX-License-Identifier: GPL-3.0-or-later
// The serial port: which device each COM number means, opening and its four kinds of failure,
// closing with the modem lines dropped first, the "Setup Port" dialog and its loop, and arming.
#include <gtest/gtest.h>

#include "link_fixture.h"
#include "platform/profile.h"

namespace {

class PortTest : public LinkFixture {
 protected:
  std::string StoredCom() { return GetProfileString(gProgram.title, "Com", "unset"); }
  std::vector<TestLine::Event::Kind> EventKinds() const {
    std::vector<TestLine::Event::Kind> kinds;
    for (const auto& e : line.Events()) kinds.push_back(e.kind);
    return kinds;
  }
};

using Ev = TestLine::Event;

TEST_F(PortTest, ComNumbersMapToProfileNamesThenToDevicesUsbFirstInNaturalOrder) {
  line.AddDevice({"/dev/ttyS10", "", false});
  line.AddDevice({"/dev/ttyUSB1", "FT232R USB UART", true});
  line.AddDevice({"/dev/ttyS2", "", false});
  line.AddDevice({"/dev/ttyACM0", "CDC", true});
  WriteProfile("[Ports]\nCOM2=/tmp/radio-link\n");
  EXPECT_EQ(PortDevicePath(1), "/dev/ttyACM0");
  EXPECT_EQ(PortDevicePath(2), "/tmp/radio-link");
  EXPECT_EQ(PortDevicePath(3), "/dev/ttyS2");
  EXPECT_EQ(PortDevicePath(4), "/dev/ttyS10");
  EXPECT_EQ(PortDevicePath(5), "");
  EXPECT_EQ(PortDevicePath(0), "");
  // A device the program was given comes first of all.
  gCommPort.deviceOverrides[1] = "/dev/pts/4";
  EXPECT_EQ(PortDevicePath(1), "/dev/pts/4");

  EXPECT_EQ(PortDeviceLine(1), "/dev/pts/4");
  EXPECT_EQ(PortDeviceLine(3), "/dev/ttyS2");
  EXPECT_EQ(PortDeviceLine(5), "No device for COM5");
  EXPECT_EQ(PortDeviceLine(0), "No serial port");
  gCommPort.deviceOverrides.clear();
  EXPECT_EQ(PortDeviceLine(1), "/dev/ttyACM0, CDC");
}

TEST_F(PortTest, OpeningAppliesTheCloneLineAndRaisesTheModemLines) {
  OpenRadioPort();
  EXPECT_TRUE(IsPortOpen());
  EXPECT_GE(PortDeviceId(), 0);
  EXPECT_TRUE(line.LinesUp("/dev/ttyUSB0"));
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
  WriteProfile("[Ports]\nCOM3=/dev/ttyS0\n");
  gProfile.com = 3;
  for (const Case& c : cases) {
    line.FailOpen("/dev/ttyS0", c.code, c.reason);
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
  gProfile.com = 12;
  EXPECT_FALSE(OpenPort(kNoWindow, kCloneLineSettings));
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(backend.Boxes()[0].text.substr(0, 27), "COM12: Device not found.\nno");

  backend.Reset();
  gProfile.com = 0;
  EXPECT_FALSE(OpenPort(kNoWindow, kCloneLineSettings));
  EXPECT_TRUE(backend.Boxes().empty());
}

TEST_F(PortTest, TheSetupDialogListsNoneAndNinePortsAndNamesTheSelectedDevice) {
  line.AddDevice({"/dev/ttyUSB0", "FT232R USB UART", true});
  gProfile.com = 1;
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Title(), "Setup Port");
    EXPECT_EQ(dlg.ItemTexts(kIdPortList),
              (std::vector<std::string>{"None", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6",
                                        "COM7", "COM8", "COM9"}));
    EXPECT_EQ(dlg.Selection(kIdPortList), 1);
    EXPECT_EQ(dlg.Text(kIdPortDevice), "/dev/ttyUSB0, FT232R USB UART");
    dlg.Choose(kIdPortList, 4);
    EXPECT_EQ(dlg.Text(kIdPortDevice), "No device for COM4");
    dlg.Choose(kIdPortList, 0);
    EXPECT_EQ(dlg.Text(kIdPortDevice), "No serial port");
    dlg.Click(kIdLinkCancel);
  });
  EXPECT_FALSE(RunPortSetup(kNoWindow, kCloneLineSettings));
  EXPECT_EQ(gProfile.com, 1);
  EXPECT_EQ(StoredCom(), "unset");
}

TEST_F(PortTest, AStoredNumberAboveNineShowsNoneAndBecomesZero) {
  gProfile.com = 12;
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Selection(kIdPortList), 0);
    dlg.CloseFrame();
  });
  EXPECT_FALSE(RunPortSetup(kNoWindow, kCloneLineSettings));
  EXPECT_EQ(gProfile.com, 0);
}

TEST_F(PortTest, OkWithoutSelectionSaysInvalidPortAndStaysOpen) {
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) {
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
    dlg.Click(kIdLinkOk);
  });
  EXPECT_TRUE(RunPortSetup(kNoWindow, kCloneLineSettings));
  EXPECT_TRUE(line.IsOpen("/dev/ttyUSB1"));
  EXPECT_EQ(gProfile.com, 2);
  EXPECT_EQ(StoredCom(), "2");
}

TEST_F(PortTest, ChoosingTheOpenPortReopensItWithoutRewritingTheProfile) {
  OpenRadioPort();
  WriteProfile("[FT-10 Tavrix]\nCom = 1\n");
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) { dlg.Click(kIdLinkOk); });
  EXPECT_TRUE(RunPortSetup(kNoWindow, kCloneLineSettings));
  EXPECT_EQ(EventKinds(), (std::vector<Ev::Kind>{Ev::Open, Ev::LinesUp, Ev::LinesDown, Ev::Close,
                                                 Ev::Open, Ev::LinesUp}));
  EXPECT_EQ(ProfileText(), "[FT-10 Tavrix]\nCom = 1\n");
}

TEST_F(PortTest, ChoosingNoneClosesThePortAndStoresZero) {
  OpenRadioPort();
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) {
    dlg.Choose(kIdPortList, 0);
    dlg.Click(kIdLinkOk);
  });
  EXPECT_FALSE(RunPortSetup(kNoWindow, kCloneLineSettings));
  EXPECT_FALSE(IsPortOpen());
  EXPECT_FALSE(line.LinesUp("/dev/ttyUSB0"));
  EXPECT_EQ(StoredCom(), "0");
}

TEST_F(PortTest, APortHeldElsewhereIsReportedAndThePreviousPortComesBack) {
  OpenRadioPort();
  line.AddDevice({"/dev/ttyUSB1", "", true});
  line.FailOpen("/dev/ttyUSB1", kCommErrInUse, "held by another program");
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
  EXPECT_EQ(StoredCom(), "unset");
  EXPECT_TRUE(IsPortOpen());
  // Closed while the other one was tried, then opened again.
  EXPECT_EQ(EventKinds(), (std::vector<Ev::Kind>{Ev::Open, Ev::LinesUp, Ev::LinesDown, Ev::Close,
                                                 Ev::Open, Ev::LinesUp}));
}

TEST_F(PortTest, LineSettingsTextKeepsDefaultsForWhatItLacks) {
  LineSettings settings;
  EXPECT_TRUE(ParseLineSettings("COM2:9600,E,7,1", settings));
  EXPECT_EQ(settings.baud, 9600);
  EXPECT_EQ(settings.parity, 'E');
  EXPECT_EQ(settings.dataBits, 7);
  EXPECT_EQ(settings.stopBits, 1);
  LineSettings partial;
  EXPECT_FALSE(ParseLineSettings("2400,x", partial));
  EXPECT_EQ(partial.baud, 2400);
  EXPECT_EQ(partial.parity, 'N');
  EXPECT_EQ(partial.stopBits, 2);
}

}  // namespace
