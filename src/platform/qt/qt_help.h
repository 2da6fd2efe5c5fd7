// SPDX-License-Identifier: GPL-3.0-or-later
// Help: the edition's HTML help pages in one reused help window, with the page search dialog.
// Pages live in one folder: contents.html, context-<n>.html for the dialogs' Help buttons, and
// using-help.html one folder up for help on help.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/platform.h"

void ShowHelp(QWidget* owner, const QString& helpBase, HelpCommand command, int context);

// The pages of a help folder with their titles, sorted by title (the search dialog's list).
struct HelpPage {
  QString title;
  QString path;
};
QList<HelpPage> HelpPages(const QString& helpBase);
// The help window, or nullptr while none is open (tests).
QWidget* HelpWindow();
