// SPDX-License-Identifier: GPL-3.0-or-later
// The few widgets the template kinds need beyond the stock ones: the owner-drawn control and
// its painting surface, list rows with tab stops, grid cells edited from a list, and the
// upper-casing edit validator.
#pragma once

#include <QLineEdit>
#include <QPainter>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QValidator>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "platform/platform.h"

// A DrawSurface over a QPainter; coordinates are the control's pixels.
class PainterSurface : public DrawSurface {
 public:
  PainterSurface(QPainter& painter, QSize size) : painter_(painter), size_(size) {}
  int Width() const override { return size_.width(); }
  int Height() const override { return size_.height(); }
  void Polyline(const std::vector<Point>& points, Rgb pen) override;
  void FillRect(const Rect& r, Rgb colour) override;
  Point TextExtent(std::string_view text) const override;
  void DrawText(int x, int y, std::string_view text, Rgb colour, const Rect& clip) override;

 private:
  QPainter& painter_;
  QSize size_;
};

// An owner-drawn button: every paint asks the dialog procedure to draw (Message::DrawItem), and
// a click inside it is a click like a push button's.
class OwnerDrawWidget : public QWidget {
 public:
  OwnerDrawWidget(QWidget* parent, std::function<void(DrawSurface&)> draw,
                  std::function<void()> clicked);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(DrawSurface&)> draw_;
  std::function<void()> clicked_;
  bool pressed_ = false;
};

// A group box as dialog templates lay them out: a frame whose top line runs through the middle
// of the title, the title interrupting it. (The toolkit's own group box puts the title above
// the frame and takes a line of the room the template gave the controls inside.)
class GroupFrame : public QWidget {
 public:
  GroupFrame(const QString& title, QWidget* parent);
  void SetTitle(const QString& title);
  QString Title() const { return title_; }
  // Room the title needs, from the frame's left edge to the end of its text.
  int TitleNeeds() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
};

// Paints list rows whose text holds tabs: each tab moves on to the next stop (pixels from the
// text's start). With no stops set, the stops are every defaultStep pixels; past the last stop
// a tab is one space.
class TabStopDelegate : public QStyledItemDelegate {
 public:
  TabStopDelegate(QObject* parent, int defaultStep);
  void SetStops(std::vector<int> stops) { stops_ = std::move(stops); }
  // Where each tab-separated piece of a row starts, for a given width of each piece.
  std::vector<int> PiecePositions(const std::vector<int>& pieceWidths, int spaceWidth) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int NextStop(int x, int spaceWidth) const;
  std::vector<int> stops_;
  int defaultStep_;
};

// A grid's cell editor: a drop-down list of the column's choices where the column has any, a
// line edit otherwise.
class GridChoiceDelegate : public QStyledItemDelegate {
 public:
  explicit GridChoiceDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
  void SetChoices(int column, QStringList choices);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 private:
  std::map<int, QStringList> choices_;
};

// What the user may type into an edit: letters become capitals where the edit asks for them
// (and Latin-1 has the capital), and no more than maxChars characters (0: no limit) go in.
// Text set by code is not held to the limit, as with the classic edit control; the user can
// still shorten such a text.
class EditValidator : public QValidator {
 public:
  EditValidator(QLineEdit* edit, bool upperCase);
  void SetMaxChars(int maxChars) { maxChars_ = maxChars; }
  // Sets the edit's text as code does: capitals where asked, but no limit.
  void SetTextFromCode(const QString& text);
  State validate(QString& input, int& pos) const override;
  static QString Capitals(QString text);

 private:
  QLineEdit* edit_;
  bool upperCase_;
  int maxChars_ = 0;
  qsizetype committed_ = 0;  // length of the text before the change being checked
  bool fromCode_ = false;
};

QColor ToQColor(Rgb colour);
