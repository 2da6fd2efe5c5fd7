// SPDX-License-Identifier: GPL-3.0-or-later
// The help window (a text browser over local HTML pages with links, back and forward) and the
// search dialog that lists every page by its title and filters the list as the user types.
#include "platform/qt/qt_help.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_icon.h"

namespace {

// Before a window was ever shown its frame is unknown; a title bar and a thin border are what
// window managers add.
constexpr QMargins kUnknownFrame(4, 32, 4, 4);
constexpr QSize kHelpWindowSize(640, 520);

// One instance is reused while it lives. Closing it deletes it through WA_DeleteOnClose, after
// which gViewer reads null and the next request builds a new one. SetBase has to come before the
// contents page, the search or F1 is used, since those paths are built from base_.
class HelpViewer : public QWidget {
 public:
  HelpViewer() : QWidget(nullptr, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(ProgramIcon());
    setWindowTitle(QStringLiteral("Help"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* search = new QPushButton(QStringLiteral("&Search"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
    for (QPushButton* button : {contents, search, back, forward}) {
      button->setAutoDefault(false);
      buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    browser_ = new QTextBrowser(this);
    // Links to other schemes go to the desktop's own handler, while links between the local pages
    // are still followed inside the browser.
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);
    // The two availability signals report changes, so the buttons need this disabled start to be
    // right before a page has been opened.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { Open(ContentsPath()); });
    connect(search, &QPushButton::clicked, this, [this] { Search(); });
    // The title is read after the source has changed, so links, Back and Forward update the
    // caption just as Open does. A page titled "Channels" gives "Channels - Help", one without a
    // title plain "Help".
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
      const QString title = browser_->documentTitle();
      setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title + QStringLiteral(" - Help"));
    });
    auto* helpOnHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // The path is worked out at the key press, so it follows the base_ of the latest SetBase
    // rather than the one at construction.
    connect(helpOnHelp, &QShortcut::activated, this, [this] {
      Open(QDir::cleanPath(QDir(base_).filePath(QStringLiteral("../using-help.html"))));
    });
  }

  void SetBase(const QString& base) { base_ = base; }
  QString Base() const { return base_; }
  QString ContentsPath() const { return QDir(base_).filePath(QStringLiteral("contents.html")); }

  // Shows a page; a missing page is reported and the window keeps what it showed.
  bool Open(const QString& path) {
    // Checked before setSource, which is how the old page and the Back history survive a missing
    // file. The warning gets no parent while the viewer is hidden.
    if (!QFileInfo(path).isFile()) {
      QMessageBox::warning(isVisible() ? this : nullptr, QStringLiteral("Help"),
                           QStringLiteral("Cannot find the help page\n%1").arg(path));
      return false;
    }
    browser_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    // Placed only when coming up from hidden. A viewer already on screen keeps the position and
    // size the user gave it.
    if (!isVisible()) FitOnScreen();
    show();
    raise();
    activateWindow();
    return true;
  }

  void Search();

 private:
  void FitOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      setGeometry(HelpWindowGeometry(screen->availableGeometry()));
    }
  }

  QTextBrowser* browser_;
  QString base_;
};

// A QPointer, because the viewer deletes itself on close and a plain pointer would be left
// dangling.
QPointer<HelpViewer> gViewer;

HelpViewer& Viewer() {
  if (gViewer == nullptr) gViewer = new HelpViewer;
  return *gViewer;
}

// The page search: a filter box over the list of page titles.
class HelpSearch : public QDialog {
 public:
  HelpSearch(QWidget* parent, const QString& base) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Search"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt =
        new QLabel(QStringLiteral("&Type a word, or choose a topic from the list:"), this);
    filter_ = new QLineEdit(this);
    prompt->setBuddy(filter_);
    list_ = new QListWidget(this);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* go = buttons->addButton(QStringLiteral("&Go To"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    layout->addWidget(prompt);
    layout->addWidget(filter_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    // Items are added in the order of pages_ and the list is not sorted afterwards. Filter relies
    // on this: row i of the list is pages_[i].
    pages_ = HelpPages(base);
    for (const HelpPage& page : pages_) {
      auto* item = new QListWidgetItem(page.title, list_);
      item->setData(Qt::UserRole, page.path);
    }
    connect(filter_, &QLineEdit::textChanged, this, [this] { Filter(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(go, &QPushButton::clicked, this, [this] { accept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    filter_->installEventFilter(this);
    // With the box still empty each page matches, so this first run just makes the top title
    // current and Go To works at once.
    Filter();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      setGeometry(PlaceOnScreen(QSize(380, 360), screen->availableGeometry(), kUnknownFrame));
    }
  }

  // Empty when no row is current or the current row is filtered out. HelpViewer::Search then opens
  // nothing, even after Go To.
  QString ChosenPath() const {
    const QListWidgetItem* item = list_->currentItem();
    return item != nullptr && !item->isHidden() ? item->data(Qt::UserRole).toString() : QString();
  }

 protected:
  // Up and down in the filter box move through the list, so typing and choosing go together.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
          key == Qt::Key_PageDown) {
        // The same event is handed to the list, which moves its current row while the focus stays
        // in the filter box. Returning true keeps the line edit from handling the key as well.
        QCoreApplication::sendEvent(list_, event);
        return true;
      }
    }
    return QDialog::eventFilter(watched, event);
  }

 private:
  void Filter() {
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < list_->count(); ++i) {
      QListWidgetItem* item = list_->item(i);
      const bool match = HelpPageMatches(pages_[i], filter_->text());
      item->setHidden(!match);
      if (match && first == nullptr) first = item;
    }
    // When nothing matches, first is null and this clears the current row, so ChosenPath cannot
    // return a page from an earlier filter.
    list_->setCurrentItem(first);
  }

  QLineEdit* filter_;
  QListWidget* list_;
  QList<HelpPage> pages_;  // in the list's order
};

// Defined here because it needs the complete HelpSearch class. exec blocks until the user chooses
// or closes. A cancelled search leaves a hidden viewer hidden, which ShowHelp checks for
// afterwards.
void HelpViewer::Search() {
  HelpSearch search(this, base_);
  if (search.exec() == QDialog::Accepted && !search.ChosenPath().isEmpty()) {
    Open(search.ChosenPath());
  }
}

// Reads at most 64 KiB, so words further into a longer page are not found by the search. A file
// that cannot be opened gives an empty string, and the page is then listed under its file name.
QString PageHtml(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.read(64 * 1024));
}

QString PageTitle(const QString& html) {
  // The lazy group stops at the first closing tag, and the dot also matches line breaks, so a
  // title spread over several lines is found. Being static, the pattern is built once.
  static const QRegularExpression titleTag(
      QStringLiteral("<title[^>]*>(.*?)</title>"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch match = titleTag.match(html);
  if (!match.hasMatch()) return {};
  // Going through an HTML fragment decodes entities, and simplified joins broken lines: "Read
  // &amp;amp; write" in the captured text would show "Read &amp; write", with the entity level
  // removed once.
  return QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().simplified();
}

}  // namespace

QList<HelpPage> HelpPages(const QString& helpBase) {
  QList<HelpPage> pages;
  const QDir dir(helpBase);
  const QStringList files = dir.entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")},
                                          QDir::Files | QDir::Readable, QDir::Name);
  for (const QString& name : files) {
    const QString path = dir.filePath(name);
    const QString html = PageHtml(path);
    QString title = PageTitle(html);
    // completeBaseName drops only the last extension: "scan.list.html" is listed as "scan.list".
    if (title.isEmpty()) title = QFileInfo(name).completeBaseName();
    pages.append(HelpPage{title, path, QTextDocumentFragment::fromHtml(html).toPlainText()});
  }
  // The files arrive in name order and the sort is stable, so pages with equal titles stay in file
  // name order.
  std::stable_sort(pages.begin(), pages.end(), [](const HelpPage& a, const HelpPage& b) {
    return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
  });
  return pages;
}

// The words are matched as substrings and may be found in different places: "scan mem" fits a page
// titled "Scanning" whose text has "memory". With nothing typed there are no words, all_of is true
// and each page matches.
bool HelpPageMatches(const HelpPage& page, const QString& typed) {
  const QStringList words = typed.split(u' ', Qt::SkipEmptyParts);
  return std::all_of(words.begin(), words.end(), [&](const QString& w) {
    return page.title.contains(w, Qt::CaseInsensitive) ||
           page.text.contains(w, Qt::CaseInsensitive);
  });
}

QRect PlaceOnScreen(QSize wanted, const QRect& available, const QMargins& frame) {
  // The frame is taken off first, then the rest is centred with it. Available 800 x 480 at (0, 0),
  // wanted 640 x 520 and margins 4, 32, 4, 4 leave room for 792 x 444. The size becomes 640 x 444,
  // the outer size 648 x 480 and the client corner (80, 32). The 1 x 1 floor keeps the size
  // positive on a tiny area.
  const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
  const QSize size = wanted.boundedTo(room);
  const QSize outer = size.grownBy(frame);
  const QPoint topLeft(available.left() + (available.width() - outer.width()) / 2 + frame.left(),
                       available.top() + (available.height() - outer.height()) / 2 + frame.top());
  return QRect(topLeft, size);
}

// A large scale factor makes the usual size bigger than the screen: the window then opens as
// large as the screen allows, frame and all, never partly off it.
QRect HelpWindowGeometry(const QRect& available) {
  return PlaceOnScreen(kHelpWindowSize, available, kUnknownFrame);
}

QWidget* HelpWindow() {
  return gViewer.data();
}

void ShowHelp(QWidget*, const QString& helpBase, HelpCommand command, int context) {
  // Handled before Viewer(), which would otherwise create a window just to close it.
  if (command == HelpCommand::Quit) {
    if (gViewer != nullptr) gViewer->close();
    return;
  }
  HelpViewer& viewer = Viewer();
  viewer.SetBase(helpBase);
  const QDir dir(helpBase);
  switch (command) {
    case HelpCommand::Contents: viewer.Open(viewer.ContentsPath()); break;
    case HelpCommand::Context: {
      const QString page = dir.filePath(QStringLiteral("context-%1.html").arg(context));
      // A dialog without its own context page falls back to the contents page, so its Help button
      // still opens something.
      viewer.Open(QFileInfo(page).isFile() ? page : viewer.ContentsPath());
      break;
    }
    case HelpCommand::Search: viewer.Search(); break;
    case HelpCommand::HelpOnHelp:
      viewer.Open(QDir::cleanPath(dir.filePath(QStringLiteral("../using-help.html"))));
      break;
    case HelpCommand::Quit: break;
  }
  if (!viewer.isVisible()) viewer.close();  // nothing could be shown: no empty window stays
}
