// SPDX-License-Identifier: GPL-3.0-or-later
// Help: the edition's HTML help pages in one reused help window, with the page search dialog.
// Pages live in one folder: contents.html, context-<n>.html for the dialogs' Help buttons, and
// using-help.html one folder up for help on help.
#pragma once

#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/platform.h"

void ShowHelp(QWidget* owner, const QString& helpBase, HelpCommand command, int context);

// The pages of a help folder with their titles and their words, sorted by title (the search
// dialog's list).
struct HelpPage {
  QString title;
  QString path;
  QString text;  // the page as plain text, for the search
};
QList<HelpPage> HelpPages(const QString& helpBase);
// Whether every word the user typed is in the page's title or text, in any case.
bool HelpPageMatches(const HelpPage& page, const QString& typed);
// Where a window of the wanted size goes so that it and its frame lie wholly inside the
// available part of the screen: as large as wanted where that fits, centred.
QRect PlaceOnScreen(QSize wanted, const QRect& available, const QMargins& frame);
// Where the help window opens on a screen with this available area (its client area).
QRect HelpWindowGeometry(const QRect& available);
// The help window, or nullptr while none is open (tests).
QWidget* HelpWindow();
