// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard and the screen reader in the Qt back end: F1 opens the help of the window that
// has the focus, every button shows a mnemonic and every control has a name a screen reader can
// say, the menu carries the desktop's keys, the title shows the unsaved-changes mark, and
// controls show the hints their procedure gives them.
#include "platform/standard_buttons.h"
#include "qt_fixture.h"

namespace {

constexpr int kCmdContents = 102;

const MenuTemplate kMenu{"QtKeyboardMenu",
                         {{"&File", {{"&New", 4, "Ctrl+N"}, {"E&xit", 101, "Ctrl+Q"}}},
                          {"&Help", {{"&Contents", kCmdContents, "F1"}, {"&About...", 1}}}}};

// A dialog with a Help button, and one without (its F1 is its owner's help).
const DialogTemplate kDlgWithHelp{"QtKeyboardWithHelp",
                                  "With Help",
                                  160,
                                  60,
                                  "MS Sans Serif",
                                  8,
                                  kDialogModal,
                                  {{-1, ControlKind::Static, "&Name", 6, 8, 30, 8},
                                   {101, ControlKind::Edit, "", 40, 6, 60, 12},
                                   {kIdOk, ControlKind::DefPushButton, "OK", 6, 40, 40, 14},
                                   {kIdCancel, ControlKind::PushButton, "Cancel", 52, 40, 40, 14},
                                   {kIdHelp, ControlKind::PushButton, "Help", 98, 40, 40, 14}}};
const TemplateRegistrar kRegisterWithHelp(&kDlgWithHelp);

const DialogTemplate kDlgWithoutHelp{"QtKeyboardWithoutHelp",
                                     "Without Help",
                                     100,
                                     40,
                                     "MS Sans Serif",
                                     8,
                                     kDialogModal,
                                     {{kIdOk, ControlKind::DefPushButton, "OK", 6, 20, 40, 14}}};
const TemplateRegistrar kRegisterWithoutHelp(&kDlgWithoutHelp);

// Buttons whose initials meet: the template's own mnemonics are kept and no two buttons share one.
const DialogTemplate kDlgInitials{
    "QtKeyboardInitials",
    "Initials",
    200,
    40,
    "MS Sans Serif",
    8,
    kDialogModal,
    {{kIdOk, ControlKind::DefPushButton, "OK", 4, 4, 30, 14},
     {kIdCancel, ControlKind::PushButton, "Cancel", 38, 4, 30, 14},
     {103, ControlKind::PushButton, "Clear", 72, 4, 30, 14},
     {104, ControlKind::PushButton, "&Copy", 106, 4, 30, 14},
     {105, ControlKind::CheckBox, "Coarse step", 140, 4, 56, 10},
     {106, ControlKind::PushButton, "Salt && Pepper", 4, 22, 60, 14}}};
const TemplateRegistrar kRegisterInitials(&kDlgInitials);

// The main window's panel, whose check boxes begin with the menu titles' letters.
const DialogTemplate kDlgPanel{"QtKeyboardPanel",
                               "",
                               160,
                               40,
                               "MS Sans Serif",
                               8,
                               kDialogChild,
                               {{201, ControlKind::CheckBox, "Hold", 4, 4, 50, 10},
                                {202, ControlKind::CheckBox, "Fast scan", 60, 4, 60, 10},
                                {203, ControlKind::CheckBox, "Lamp", 4, 20, 50, 10}}};
const TemplateRegistrar kRegisterPanel(&kDlgPanel);

// An "&" before a character other than "&" ("&&" shows a plain ampersand).
bool HasMnemonic(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return true;
    ++i;
  }
  return false;
}

struct WindowLog {
  std::vector<int> commands;
};
WindowLog gWindowLog;

bool LoggingWindowProc(WindowId, const Message& msg) {
  if (msg.kind == Message::Command) gWindowLog.commands.push_back(msg.id);
  return true;
}

}  // namespace

class QtKeyboardTest : public QtBackendTest {
 protected:
  QtKeyboardTest() { gWindowLog = WindowLog{}; }
  ~QtKeyboardTest() override { gWindowLog = WindowLog{}; }
  WindowId CreateMain() {
    const WindowId main = backend.CreateMainWindow(
        MainWindowSpec{"FT10MainWin", "FT-10 Tavrix - NONAME.RDF", &kMenu, "", LoggingWindowProc});
    UserActivateWindow(backend, main);
    return main;
  }
  // F1 pressed inside a modal dialog of the main window; answers the dialog's commands.
  std::vector<int> PressF1In(WindowId main, const char* templateName) {
    handler() = [](Dialog& dlg, const Message& msg) {
      if (msg.kind == Message::Init) {
        RunLater([&dlg] {
          UserPressKey(*static_cast<QtBackend*>(&Platform()), dlg.Window(), UserKey::F1);
          dlg.End(0);
        });
      }
      return msg.kind == Message::Init;
    };
    backend.DialogBoxParam(main, templateName, RecordingProc, 0);
    return Notifications(kIdHelp);
  }
};

TEST_F(QtKeyboardTest, F1IsTheHelpButtonOfTheDialogAndTheMainWindowsHelpElsewhere) {
  const WindowId main = CreateMain();
  // The dialog's own Help button: its procedure hears the click, the main window nothing.
  EXPECT_EQ(PressF1In(main, "QtKeyboardWithHelp"), std::vector<int>{kClicked});
  EXPECT_EQ(gWindowLog.commands, std::vector<int>{});
  // Without one, the owner's help: the main window's Help Contents.
  messages().clear();
  EXPECT_EQ(PressF1In(main, "QtKeyboardWithoutHelp"), std::vector<int>{});
  EXPECT_EQ(gWindowLog.commands, std::vector<int>{kCmdContents});
  // In the main window itself F1 is the Help Contents item's key.
  gWindowLog.commands.clear();
  UserActivateWindow(backend, main);
  UserPressKey(backend, main, UserKey::F1);
  EXPECT_EQ(gWindowLog.commands, std::vector<int>{kCmdContents});
  EXPECT_EQ(MenuShortcut(backend, main, kCmdContents), "F1");
  EXPECT_EQ(MenuShortcut(backend, main, 4), "Ctrl+N");
  EXPECT_EQ(MenuShortcut(backend, main, 101), "Ctrl+Q");
  EXPECT_EQ(MenuShortcut(backend, main, 1), "");
}

TEST_F(QtKeyboardTest, ButtonsWithoutAMnemonicGetAFreeOneAndTheProcedureReadsTheTemplatesText) {
  const WindowId window = backend.CreateModeless(kNoWindow, "QtKeyboardInitials", nullptr, 0);
  std::vector<std::string> shown;
  for (const ControlView& c : InspectControls(backend, window)) shown.push_back(c.buttonText);
  EXPECT_EQ(shown, (std::vector<std::string>{"&OK", "C&ancel", "C&lear", "&Copy", "Coarse &step",
                                             "Salt && &Pepper"}));
  Dialog* dlg = backend.DialogFor(window);
  EXPECT_EQ(dlg->Text(kIdCancel), "Cancel");
  // A new text from the procedure gets its mnemonic afresh, clear of the others'.
  dlg->SetText(103, "Copy All");
  EXPECT_EQ(InspectControls(backend, window)[2].buttonText, "Cop&y All");
  EXPECT_EQ(dlg->Text(103), "Copy All");
  backend.DestroyWindow(window);
}

// Inside the main window the menu's keys stay the menu's: Alt+H opens Help, not a check box.
TEST_F(QtKeyboardTest, APanelInTheMainWindowLeavesTheMenuTitlesKeysToTheMenu) {
  const auto shown = [this](WindowId window) {
    std::vector<std::string> texts;
    for (const ControlView& c : InspectControls(backend, window)) texts.push_back(c.buttonText);
    backend.DestroyWindow(window);
    return texts;
  };
  const WindowId panel = backend.CreateModeless(CreateMain(), "QtKeyboardPanel", nullptr, 0);
  EXPECT_EQ(shown(panel), (std::vector<std::string>{"H&old", "Fast &scan", "&Lamp"}));
  // A panel of its own, with no menu beside it, takes the initials.
  const WindowId alone = backend.CreateModeless(kNoWindow, "QtKeyboardPanel", nullptr, 0);
  EXPECT_EQ(shown(alone), (std::vector<std::string>{"&Hold", "&Fast scan", "&Lamp"}));
}

TEST_F(QtKeyboardTest, EveryControlOfEveryTemplateHasANameAndEveryButtonAMnemonic) {
  ForEveryDialogTemplate([&](const DialogTemplate* tmpl, WindowId window) {
    for (const ControlView& c : InspectControls(backend, window)) {
      const ControlTemplate& t = tmpl->controls[static_cast<std::size_t>(c.index)];
      const bool decoration = (c.kind == ControlKind::Static || c.kind == ControlKind::GroupBox) &&
                              t.text.empty();  // an empty frame or a line says nothing
      if (!decoration) {
        EXPECT_NE(c.accessibleName, "") << "control #" << c.index << " id " << c.id;
      }
      const bool button = c.kind == ControlKind::PushButton ||
                          c.kind == ControlKind::DefPushButton || c.kind == ControlKind::CheckBox;
      if (button && !t.text.empty()) {
        EXPECT_TRUE(HasMnemonic(c.buttonText)) << c.buttonText;
      }
    }
  });
}

TEST_F(QtKeyboardTest, LabelledControlsAreNamedByTheirLabelsWordsAndHintsShowTheirLimits) {
  const WindowId window = backend.CreateModeless(kNoWindow, "QtKeyboardWithHelp", nullptr, 0);
  const std::vector<ControlView> controls = InspectControls(backend, window);
  EXPECT_EQ(controls[1].accessibleName, "Name");
  EXPECT_EQ(controls[4].accessibleName, "Help");
  backend.DialogFor(window)->SetToolTip(101, "144.000 - 147.995 MHz");
  EXPECT_EQ(InspectControls(backend, window)[1].toolTip, "144.000 - 147.995 MHz");
  backend.DestroyWindow(window);
}

TEST_F(QtKeyboardTest, TheTitleShowsTheUnsavedChangesMarkWithoutItBeingPartOfTheText) {
  const WindowId main = CreateMain();
  backend.SetWindowModified(main, true);
  EXPECT_EQ(ShownWindowTitle(backend, main), "FT-10 Tavrix - NONAME.RDF*");
  EXPECT_EQ(backend.WindowTitle(main), "FT-10 Tavrix - NONAME.RDF");
  // A new title keeps the mark where the program shows it again.
  backend.SetWindowTitle(main, "FT-10 Tavrix - club.rdf");
  backend.SetWindowModified(main, false);
  EXPECT_EQ(ShownWindowTitle(backend, main), "FT-10 Tavrix - club.rdf");
  backend.SetWindowModified(main, true);
  EXPECT_EQ(ShownWindowTitle(backend, main), "FT-10 Tavrix - club.rdf*");
}
