// SPDX-License-Identifier: GPL-3.0-or-later
// Every registered dialog template as the Qt back end lays it out with this machine's fonts:
// each control lies inside the dialog's client area, no two controls cover each other (group
// boxes are frames around others, and may only nest), and every label, caption and title has the
// room its text needs.
#include <QApplication>
#include <QFont>
#include <sstream>

#include "qt_fixture.h"

namespace {

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Static: return "static";
    case ControlKind::GroupBox: return "group box";
    case ControlKind::PushButton: return "push button";
    case ControlKind::DefPushButton: return "default push button";
    case ControlKind::CheckBox: return "check box";
    case ControlKind::Edit: return "edit";
    case ControlKind::DropList: return "drop-down list";
    case ControlKind::DropDown: return "drop-down";
    case ControlKind::ListBox: return "list box";
    case ControlKind::OwnerDrawButton: return "owner-drawn button";
    case ControlKind::Grid: return "grid";
  }
  return "control";
}

std::string Describe(const DialogTemplate& tmpl, const ControlView& c) {
  const ControlTemplate& t = tmpl.controls[static_cast<std::size_t>(c.index)];
  std::ostringstream out;
  out << KindName(c.kind) << " #" << c.index << " id " << c.id << " \"" << t.text << "\" at ("
      << t.x << ", " << t.y << ", " << t.cx << ", " << t.cy << ") du = pixels [" << c.geometry.left
      << ", " << c.geometry.top << " - " << c.geometry.right << ", " << c.geometry.bottom << ")";
  return out.str();
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// A template of the shape the program's dialogs have, so these checks always have work to do.
const DialogTemplate kDlgLayoutSample{
    "QtLayoutSample",
    "Layout Sample",
    230,
    120,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {-1, ControlKind::GroupBox, " Frequency ", 6, 4, 150, 46},
        {-1, ControlKind::Static, "&Receive", 12, 18, 34, 8, kAlignRight},
        {101, ControlKind::Edit, "", 50, 16, 54, 12},
        {-1, ControlKind::Static, "Transmit", 12, 34, 34, 8, kAlignRight},
        {102, ControlKind::Edit, "", 50, 32, 54, 12},
        {103, ControlKind::CheckBox, "Minus", 110, 14, 40, 10},
        {104, ControlKind::CheckBox, "Plus", 110, 26, 40, 10},
        {105, ControlKind::CheckBox, "Split", 110, 38, 40, 10},
        {-1, ControlKind::Static, "Mode", 8, 60, 40, 8},
        {106, ControlKind::DropList, "", 50, 58, 100, 60},
        {107, ControlKind::ListBox, "", 8, 76, 142, 38, kNotify | kTabStops | kVScroll},
        {1, ControlKind::DefPushButton, "OK", 176, 6, 46, 14},
        {2, ControlKind::PushButton, "Cancel", 176, 24, 46, 14},
        {998, ControlKind::PushButton, "&Help", 176, 42, 46, 14},
        {-1, ControlKind::Static, "Salt && Pepper", 160, 100, 66, 8, kAlignCenter},
    }};
const TemplateRegistrar kRegisterSample(&kDlgLayoutSample);

}  // namespace

TEST_F(QtBackendTest, EveryTemplateLaysOutInsideItsClientAreaWithoutOverlapsOrClippedText) {
  ForEveryDialogTemplate([&](const DialogTemplate* tmpl, WindowId window) {
    const Point client = InspectClientSize(backend, window);
    const Rect clientRect{0, 0, client.x, client.y};
    const std::vector<ControlView> controls = InspectControls(backend, window);
    ASSERT_EQ(controls.size(), tmpl->controls.size());

    for (const ControlView& c : controls) {
      EXPECT_TRUE(Contains(clientRect, c.geometry))
          << Describe(*tmpl, c) << " leaves the client area of " << client.x << " x " << client.y;
      EXPECT_LE(c.textNeeds.x, c.geometry.width() + 1)
          << Describe(*tmpl, c) << " is too narrow for its text: it needs " << c.textNeeds.x
          << " pixels";
      EXPECT_LE(c.textNeeds.y, c.geometry.height() + 1)
          << Describe(*tmpl, c) << " is too low for its text: it needs " << c.textNeeds.y
          << " pixels";
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const ControlView& a = controls[i];
        const ControlView& b = controls[j];
        const bool aGroup = a.kind == ControlKind::GroupBox;
        const bool bGroup = b.kind == ControlKind::GroupBox;
        if (aGroup != bGroup) continue;  // a frame around the controls it holds
        if (aGroup) {
          EXPECT_TRUE(!Overlap(a.geometry, b.geometry) || Contains(a.geometry, b.geometry) ||
                      Contains(b.geometry, a.geometry))
              << Describe(*tmpl, a) << " and " << Describe(*tmpl, b) << " cross each other";
          continue;
        }
        EXPECT_FALSE(Overlap(a.geometry, b.geometry))
            << Describe(*tmpl, a) << " overlaps " << Describe(*tmpl, b);
      }
    }
  });
}

TEST_F(QtBackendTest, DialogUnitsFollowTheFontSoNeighboursStayNeighbours) {
  const WindowId window = backend.CreateModeless(kNoWindow, "QtLayoutSample", nullptr, 0);
  const std::vector<ControlView> controls = InspectControls(backend, window);
  const Point client = InspectClientSize(backend, window);
  // 4 horizontal units are one average character, 8 vertical units one line of text: the sample
  // of 230 x 120 units is between 40 and 70 characters wide and 12 to 18 lines high here.
  EXPECT_GT(client.x, 230 / 4 * 4);
  EXPECT_LT(client.x, 230 / 4 * 12);
  EXPECT_GT(client.y, 120 / 8 * 10);
  EXPECT_LT(client.y, 120 / 8 * 24);
  // OK (176, 6, 46, 14) and Cancel (176, 24, 46, 14) share their left edge and width.
  EXPECT_EQ(controls[11].geometry.left, controls[12].geometry.left);
  EXPECT_EQ(controls[11].geometry.width(), controls[12].geometry.width());
  // The drop-down list's box is as high as a closed box, not the 60 units of its dropped list.
  EXPECT_LT(controls[9].geometry.height(), client.y * 30 / 120);
}

// The dialogs' text has the desktop's font at the size the user chose, as the menus and message
// boxes have it: a larger desktop font gives a larger dialog, laid out in the same proportions.
TEST_F(QtBackendTest, DialogsTakeTheDesktopFontAndGrowWithIt) {
  const QFont desktop = QApplication::font();
  const auto clientWith = [this](const QFont& font) {
    QApplication::setFont(font);
    const WindowId window = backend.CreateModeless(kNoWindow, "QtLayoutSample", nullptr, 0);
    const Point client = InspectClientSize(backend, window);
    backend.DestroyWindow(window);
    return client;
  };
  QFont larger = desktop;
  larger.setPointSizeF(desktop.pointSizeF() * 1.5);
  const Point normal = clientWith(desktop);
  const Point large = clientWith(larger);
  QApplication::setFont(desktop);
  EXPECT_GT(large.x * 10, normal.x * 13);
  EXPECT_LT(large.x * 10, normal.x * 17);
  EXPECT_GT(large.y * 10, normal.y * 13);
  EXPECT_LT(large.y * 10, normal.y * 17);
}
