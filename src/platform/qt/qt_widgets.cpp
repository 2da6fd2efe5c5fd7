// SPDX-License-Identifier: GPL-3.0-or-later
// Owner-drawn controls, tab-stop list rows and the upper-casing validator.
#include "platform/qt/qt_widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPolygon>
#include <QStyle>

#include "platform/qt/qt_text.h"

namespace {
// Paints owner-drawn controls, group frames and tabbed list rows, and controls what edits and grid
// cells accept. For each paint, OwnerDrawWidget wraps a QPainter in a PainterSurface and hands it
// to the draw callback, so the surface is valid only during that call. TabStopDelegate measures
// and paints through PiecePositions, so both follow the same tab rule. EditValidator depends on
// the edit validating a change before it emits textChanged, because committed_ must still hold the
// old length at that moment.
constexpr int kRowTextMargin = 2;  // pixels between a row's left edge and its text
}

QColor ToQColor(Rgb colour) {
  return QColor(colour.r, colour.g, colour.b);
}

void PainterSurface::Polyline(const std::vector<Point>& points, Rgb pen) {
  QPolygon polygon;
  for (const Point& p : points) polygon << QPoint(p.x, p.y);
  // The callback shares one painter across all its drawing calls, so the pen and render hint are
  // put back afterwards.
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setPen(QPen(ToQColor(pen), 0));  // cosmetic one-pixel pen: the points are pixels
  painter_.drawPolyline(polygon);
  painter_.restore();
}

void PainterSurface::FillRect(const Rect& r, Rgb colour) {
  // An empty or inverted rectangle draws nothing.
  if (r.width() <= 0 || r.height() <= 0) return;
  painter_.fillRect(QRect(r.left, r.top, r.width(), r.height()), ToQColor(colour));
}

Point PainterSurface::TextExtent(std::string_view text) const {
  // Measures with the painter's current font, the one DrawText uses, so a caller can lay out text
  // from the result.
  const QFontMetrics metrics(painter_.font());
  return Point{metrics.horizontalAdvance(FromLatin1(text)), metrics.height()};
}

void PainterSurface::DrawText(int x, int y, std::string_view text, Rgb colour, const Rect& clip) {
  if (clip.width() <= 0 || clip.height() <= 0) return;
  painter_.save();
  // The clip lasts until the restore below; without that, later drawing would be cut to this
  // rectangle too.
  painter_.setClipRect(QRect(clip.left, clip.top, clip.width(), clip.height()));
  painter_.setPen(ToQColor(colour));
  // x, y name the text's top-left corner; QPainter places text on its baseline.
  painter_.drawText(QPoint(x, y + QFontMetrics(painter_.font()).ascent()), FromLatin1(text));
  painter_.restore();
}

// Both callbacks are called without a check for an empty function, so the caller must supply both.
OwnerDrawWidget::OwnerDrawWidget(QWidget* parent, std::function<void(DrawSurface&)> draw,
                                 std::function<void()> clicked)
    : QWidget(parent), draw_(std::move(draw)), clicked_(std::move(clicked)) {
  // Qt does not erase the background first, so whatever the draw callback leaves unpainted is
  // undefined.
  setAttribute(Qt::WA_OpaquePaintEvent);  // the procedure paints every pixel it wants
}

void OwnerDrawWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  PainterSurface surface(painter, size());
  draw_(surface);
}

void OwnerDrawWidget::mousePressEvent(QMouseEvent* event) {
  // Pressing another button clears the flag, which abandons a left click in progress.
  pressed_ = event->button() == Qt::LeftButton;
}

// A click needs the left button pressed on the widget and released inside it; dragging out before
// the release cancels it. pressed_ is cleared before the callback, so a handler that runs its own
// event loop finds no press pending.
void OwnerDrawWidget::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) clicked_();
}

namespace {
constexpr int kGroupTitleIndent = 6;  // pixels from the frame's left edge to its title
}

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
  setAttribute(Qt::WA_TransparentForMouseEvents);  // a frame only: clicks go to what is inside
}

void GroupFrame::SetTitle(const QString& title) {
  title_ = title;
  update();
}

// Measures the title without its mnemonic marks, as paintEvent draws it, and adds two spare
// pixels: a title 40 pixels wide needs 6 + 40 + 2 = 48.
int GroupFrame::TitleNeeds() const {
  return kGroupTitleIndent + fontMetrics().horizontalAdvance(StripMnemonics(title_)) + 2;
}

void GroupFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const QString title = StripMnemonics(title_);
  // An etched line: dark, with a light line inside it.
  const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(frame);
  painter.setPen(palette().color(QPalette::Light));
  // drawRect with a one-pixel pen covers one pixel more than the rectangle's width. In a widget
  // 100 pixels wide the dark line ends at column 98 and this one at 99, the last, which is why the
  // frame was cut by 2.
  painter.drawRect(frame.translated(1, 1));
  if (title.isEmpty()) return;
  const QRect text(kGroupTitleIndent, 0, metrics.horizontalAdvance(title), metrics.height());
  // Wipes the frame's line behind the title, so it must come after both rectangles and before the
  // text.
  painter.fillRect(text, palette().brush(backgroundRole()));
  style()->drawItemText(&painter, text, Qt::AlignLeft | Qt::AlignTop, palette(), isEnabled(), title,
                        QPalette::WindowText);
}

// A step of zero or less becomes 32, since NextStop divides by it.
TabStopDelegate::TabStopDelegate(QObject* parent, int defaultStep)
    : QStyledItemDelegate(parent), defaultStep_(defaultStep > 0 ? defaultStep : 32) {}

// The result lies beyond x even when x is already on a stop: with a step of 32, 31 gives 32 and 32
// gives 64. The search takes the first larger stop, so stops_ must be in ascending order.
int TabStopDelegate::NextStop(int x, int spaceWidth) const {
  if (stops_.empty()) return (x / defaultStep_ + 1) * defaultStep_;
  for (int stop : stops_) {
    if (stop > x) return stop;
  }
  return x + spaceWidth;
}

// Adds up piece widths, moving to the next stop before each piece but the first. Widths 20, 40 and
// 10 with a step of 32 start at 0, 32 and 96: the second piece ends at 72, and the next multiple
// of 32 is 96.
std::vector<int> TabStopDelegate::PiecePositions(const std::vector<int>& pieceWidths,
                                                 int spaceWidth) const {
  std::vector<int> positions;
  int x = 0;
  for (std::size_t i = 0; i < pieceWidths.size(); ++i) {
    if (i > 0) x = NextStop(x, spaceWidth);
    positions.push_back(x);
    x += pieceWidths[i];
  }
  return positions;
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  // Only the selection is shown: a row that is merely the keyboard's current one (the newest line
  // of the debug output, scrolled to and let go) is drawn like any other, not framed and tinted.
  if ((opt.state & QStyle::State_Selected) == 0) opt.state &= ~QStyle::State_HasFocus;
  const QString text = opt.text;
  // With the text emptied, the style draws the row's background and selection but no text; the
  // pieces are drawn over that below.
  opt.text.clear();
  QStyle* style = opt.widget != nullptr ? opt.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

  const QStringList pieces = text.split(u'\t');
  const QFontMetrics metrics(opt.font);
  std::vector<int> widths;
  for (const QString& piece : pieces) widths.push_back(metrics.horizontalAdvance(piece));
  const std::vector<int> positions = PiecePositions(widths, metrics.horizontalAdvance(u' '));

  const bool selected = (opt.state & QStyle::State_Selected) != 0;
  const QPalette::ColorGroup group =
      (opt.state & QStyle::State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled;
  painter->save();
  painter->setFont(opt.font);
  painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  // Keeps pieces that run past the row's edge from painting outside it.
  painter->setClipRect(opt.rect);
  const int left = opt.rect.left() + kRowTextMargin;
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    const QRect cell(left + positions[static_cast<std::size_t>(i)], opt.rect.top(),
                     widths[static_cast<std::size_t>(i)] + 1, opt.rect.height());
    painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, pieces[i]);
  }
  painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const QFontMetrics metrics(option.font);
  const QStringList pieces = index.data(Qt::DisplayRole).toString().split(u'\t');
  std::vector<int> widths;
  for (const QString& piece : pieces) widths.push_back(metrics.horizontalAdvance(piece));
  const std::vector<int> positions = PiecePositions(widths, metrics.horizontalAdvance(u' '));
  // The row ends where its last piece ends. An empty text still splits into one empty piece,
  // giving width 0 before the margins.
  const int width = positions.empty() ? 0 : positions.back() + widths.back();
  return QSize(width + 2 * kRowTextMargin, metrics.height());
}

// Replaces characters one for one, so the length, and with it the cursor position in validate,
// stays the same. A character whose capital lies outside Latin-1 is left as it is.
QString EditValidator::Capitals(QString text) {
  for (QChar& c : text) {
    const QChar upper = c.toUpper();
    if (upper.unicode() < 256) c = upper;  // keeps ÿ, whose capital Latin-1 lacks
  }
  return text;
}

EditValidator::EditValidator(QLineEdit* edit, bool upperCase)
    : QValidator(edit), edit_(edit), upperCase_(upperCase), committed_(edit->text().size()) {
  // The edit announces a change only after it was checked, so this is the length before it.
  connect(edit, &QLineEdit::textChanged, this,
          [this](const QString& text) { committed_ = text.size(); });
}

// setText runs the validator before it returns, so fromCode_ has to be set around the call for the
// limit to be skipped.
void EditValidator::SetTextFromCode(const QString& text) {
  fromCode_ = true;
  edit_->setText(upperCase_ ? Capitals(text) : text);
  fromCode_ = false;
}

QValidator::State EditValidator::validate(QString& input, int&) const {
  if (upperCase_) input = Capitals(input);
  // Over the limit, only growth is refused. With a limit of 5 and 8 characters set by code,
  // deleting one leaves 7, which passes because it is not above 8; typing one more is then
  // refused, since 8 is above 7.
  if (!fromCode_ && maxChars_ > 0 && input.size() > maxChars_ && input.size() > committed_) {
    return Invalid;  // the edit takes back the keystroke or paste
  }
  return Acceptable;
}

// An empty list removes the column's entry, so createEditor goes back to the stock editor for it.
void GridChoiceDelegate::SetChoices(int column, QStringList choices) {
  if (choices.isEmpty()) {
    choices_.erase(column);
  } else {
    choices_[column] = std::move(choices);
  }
}

QWidget* GridChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  const auto found = choices_.find(index.column());
  if (found == choices_.end()) return QStyledItemDelegate::createEditor(parent, option, index);
  auto* combo = new QComboBox(parent);
  combo->addItems(found->second);
  return combo;
}

void GridChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // The editor's own type tells which branch createEditor took, so later changes to choices_ do
  // not affect an editor already open.
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void GridChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // Only a real change reaches the procedure.
    if (combo->currentText() != index.data(Qt::EditRole).toString()) {
      model->setData(index, combo->currentText(), Qt::EditRole);
    }
    // Returns even when nothing changed, as the base class would write the value without
    // comparing.
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}
