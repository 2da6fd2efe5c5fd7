// SPDX-License-Identifier: GPL-3.0-or-later
// The radio link's dialog templates: every control of "Setup Port", "Read FT-10", "Write FT-10",
// "Recovery Mode" and "FT-10 Write Completed" with its id, kind, text, alignment and state, and
// nothing else in them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/link_controls.h"
#include "platform/platform.h"
#include "resources/dialog_templates.h"

namespace {

using K = ControlKind;

// One row of the expected table. The fields are compared with the template control that
// FindControl picks for the row.
struct Expected {
  int id;  // -1: a static found by its text
  K kind;
  const char* text;
  // 0 stands for neither right-aligned nor centred, and enabled.
  unsigned style;  // alignment and disabled bits only
};

// The controls are listed in no binding order: each is looked up, so moving one within its
// template does not fail the test.
struct DialogCase {
  const char* name;
  const char* caption;
  std::vector<Expected> controls;
};

// Limits the comparison to the bits the table speaks about. Any other style bit in a template is
// masked out and may change without failing here.
constexpr unsigned kCheckedBits = kAlignRight | kAlignCenter | kDisabled;

// A row with an id matches on the id alone, so a wrong text is reported as a text mismatch, not as
// a missing control. A row with -1 needs both a control without an id and the exact text; giving
// such a label an id makes the lookup fail. Returns null when nothing matches.
const ControlTemplate* FindControl(const DialogTemplate& tmpl, const Expected& e) {
  for (const ControlTemplate& c : tmpl.controls) {
    if (e.id != -1 ? c.id == e.id : (c.id == -1 && c.text == e.text)) return &c;
  }
  return nullptr;
}

TEST(LinkTemplates, EveryControlHasItsIdKindTextAndStyle) {
  // In these texts "&&" is the Windows way to show one ampersand; a single one would underline the
  // next letter. Empty texts are expected as such, because those controls get their content at run
  // time.
  const DialogCase cases[] = {
      {"DlgProcSetupPort",
       "Setup Port",
       {
           {kIdLinkOk, K::DefPushButton, "OK", 0},
           {kIdLinkCancel, K::PushButton, "Cancel", 0},
           {kIdPortList, K::DropList, "", 0},
           {-1, K::Static, "Serial Port", kAlignRight},
           {kIdPortDevice, K::Static, "", 0},  // the device behind the selected item
       }},
      {"DlgReadFT10",
       "Read FT-10",
       {
           {kIdLinkCancel, K::DefPushButton, "Cancel", 0},
           {kIdLinkHelp, K::PushButton, "Help", 0},
           {kIdProgress, K::OwnerDrawButton, "", kDisabled},
           {-1, K::Static, "Start the FT-10 \"SEND\" mode:", 0},
           {-1, K::Static, "1. Insert clone cable in mic jack (with radio off).", 0},
           {-1, K::Static, "2. Turn on FT-10 while pressing Knob && PTT.", 0},
           {-1, K::Static, "3. Verify FT-10 display shows \"CLON\".", 0},
           {-1, K::Static, "4. Press the FT-10 PTT key.", 0},
       }},
      {"DlgWriteFT10",
       "Write FT-10",
       {
           {kIdLinkOk, K::DefPushButton, "OK", 0},
           {kIdLinkCancel, K::PushButton, "Cancel", 0},
           {kIdLinkHelp, K::PushButton, "Help", 0},
           {kIdProgress, K::OwnerDrawButton, "", kDisabled},
           {kIdUseTemplate, K::CheckBox, "Use template file", 0},
           {kIdBrowseTemplate, K::PushButton, "Browse Template", 0},
           {kIdTemplateName, K::Static, "None", 0},
           {-1, K::Static, "Template:", kAlignRight},
           {kIdWriteStartLine, K::Static, "Start the FT-10 \"LOAD\" mode:", 0},
           {-1, K::Static, "1. Insert clone cable in mic jack (with radio off).", 0},
           {-1, K::Static, "2. Make sure Squelch is less than 9.", 0},
           {kIdWritePowerOnLine, K::Static, "3. Turn on FT-10 while pressing Knob && PTT.", 0},
           {kIdWriteDisplayLine, K::Static, "4. Verify the FT-10 display shows \"CLON\".", 0},
           {kIdWriteKeyLine, K::Static, "5. Press the FT-10 Monitor/T.Call key.", 0},
           {-1, K::Static, "6. Set template fields to match radio.", 0},
           {-1, K::Static, "7. Click the OK button.", 0},
           // What the write changes against the last read, filled in when the dialog opens.
           {kIdChangesFirstLine, K::Static, "", 0},
           {kIdChangesSecondLine, K::Static, "", 0},
           {kIdShowChanges, K::PushButton, "Changes...", 0},
       }},
      {"RecoveryMode",
       "Recovery Mode",
       {
           {kIdLinkOk, K::DefPushButton, "OK", 0},
           {kIdLinkCancel, K::PushButton, "Cancel", 0},
           {-1, K::Static, "Set the Keypad to match the radio.", 0},
           {-1, K::Static, "Keypad", 0},
           {kIdKeypadList, K::DropList, "", 0},
       }},
      {"DlgWriteFT10Done",
       "FT-10 Write Completed",
       {
           {kIdLinkOk, K::DefPushButton, "OK", 0},
           {kIdLinkHelp, K::PushButton, "Help", 0},
           {kIdWriteDoneReturnLine, K::Static, "If the FT-10 automatically returned to normal mode",
            0},
           {-1, K::Static, "the download was successful.  If the display", 0},
           {kIdWriteDoneErrLine, K::Static, "shows \"Err\" , then the FT-10 memory was not", 0},
           {-1, K::Static, "changed and you should retry.", 0},
           {-1, K::Static, "See Help for more information.", 0},
       }},
  };
  // Must come before the lookups, which find a template by its name among those registered.
  RegisterProgramDialogTemplates();
  for (const DialogCase& dc : cases) {
    SCOPED_TRACE(dc.name);
    const DialogTemplate* tmpl = FindDialogTemplate(dc.name);
    // Ends the whole test, as the pointer is used right below; the dialogs after this one are then
    // not checked.
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->caption, dc.caption);
    // Together with the lookups this catches additions: the rows are distinct, so if each is found
    // and the counts agree, the template holds nothing else.
    EXPECT_EQ(tmpl->controls.size(), dc.controls.size());
    for (const Expected& e : dc.controls) {
      // Names the row in a failure message. The text is included because the plain labels share
      // the id -1.
      SCOPED_TRACE(std::to_string(e.id) + " " + e.text);
      const ControlTemplate* c = FindControl(*tmpl, e);
      // Stops before the null pointer is used, so a missing control is reported here by its row.
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->kind, e.kind);
      EXPECT_EQ(c->text, e.text);
      // For example, the "Serial Port" label must keep its right alignment and the progress
      // control must stay disabled.
      EXPECT_EQ(c->style & kCheckedBits, e.style);
    }
  }
}

}  // namespace
