// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt back end: dialogs and windows by id, message boxes, the message loop, keyboard state,
// help and the single-instance service.
#include "platform/qt/qt_backend.h"

#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLockFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/qt_icon.h"
#include "platform/qt/qt_instance.h"
#include "platform/qt/qt_modules.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_windows.h"

struct QtBackend::Instance {
  std::unique_ptr<QtInstanceServer> server;
};

// Work that waits for the first window to be painted and for the loop to have done what that
// paint left for it: the program icon (six sizes, drawn), which the window manager shows a moment
// later on every window, made before or after; the start-up work the window need not wait for.
class QtBackend::FirstPaintWork : public QObject {
 public:
  explicit FirstPaintWork(QtBackend& backend) : QObject(qApp), backend_(backend) {
    qApp->installEventFilter(this);
  }
  ~FirstPaintWork() override {
    if (backend_.firstPaintWork_ == this) backend_.firstPaintWork_ = nullptr;
  }
  bool Painted() const { return painted_; }
  void Add(std::function<void()> work) { work_.push_back(std::move(work)); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
        !static_cast<QWidget*>(watched)->isWindow()) {
      return false;
    }
    qApp->removeEventFilter(this);
    painted_ = true;
    QTimer::singleShot(0, this, [this] {
      QTimer::singleShot(0, this, [this] {
        // Work may run a loop of its own (a message box), in which this object must stay.
        const std::vector<std::function<void()>> work = std::move(work_);
        for (const std::function<void()>& step : work) step();
        deleteLater();
      });
    });
    return false;
  }

 private:
  QtBackend& backend_;
  std::vector<std::function<void()>> work_;
  bool painted_ = false;
};

QtBackend::QtBackend()
    : windows_(std::make_unique<QtWindows>()),
      instance_(std::make_unique<Instance>()),
      printing_(PrintingOnFirstUse(
          ProgramModulePath(kPrintingModuleFile),
          [windows = windows_.get()](WindowId id) { return windows->Widget(id); }, *this)),
      firstPaintWork_(new FirstPaintWork(*this)) {
  // The program ends when its procedure posts the quit, not when a window happens to close.
  QApplication::setQuitOnLastWindowClosed(false);
  if (QApplication::windowIcon().isNull()) {
    AfterFirstPaint([] { QApplication::setWindowIcon(ProgramIcon()); });
  }
  InstallProgramStyle();
}

QtBackend::~QtBackend() {
  delete firstPaintWork_;  // what still waits was this back end's to do
  instance_->server.reset();
  for (WindowId id : windows_->Ids()) {
    QWidget* widget = windows_->Widget(id);
    if (widget != nullptr && widget->isWindow()) delete widget;
  }
  delete HelpWindow();
}

// ---------------------------------------------------------------------------------------------
// Message boxes and keyboard

namespace {

struct BoxButton {
  QMessageBox::StandardButton button;
  int answer;
};

std::vector<BoxButton> ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return {{QMessageBox::Ok, kIdOk}};
    case MsgButtons::OkCancel: return {{QMessageBox::Ok, kIdOk}, {QMessageBox::Cancel, kIdCancel}};
    case MsgButtons::YesNo: return {{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}};
    case MsgButtons::YesNoCancel:
      return {
          {QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}, {QMessageBox::Cancel, kIdCancel}};
    case MsgButtons::RetryCancel:
      return {{QMessageBox::Retry, kIdRetry}, {QMessageBox::Cancel, kIdCancel}};
  }
  return {{QMessageBox::Ok, kIdOk}};
}

// Closing a box (Escape, the close box) answers Cancel, or No, or OK where there is no Cancel.
int ClosedAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return kIdOk;
    case MsgButtons::YesNo: return kIdNo;
    default: return kIdCancel;
  }
}

QMessageBox::Icon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Stop: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
  }
  return QMessageBox::NoIcon;
}

// A window manager cuts a caption wider than the box's title bar ("Communications Error" over
// "Checksum Error" read "Com... Error"), so the box is made as wide as its caption needs in a bold
// title font, beside the frame's icon and buttons, as the classic message box was.
void MakeRoomForCaption(QMessageBox& box, const QString& caption) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont title = box.font();
  title.setBold(true);
  const QFontMetrics metrics(title);
  const int width = metrics.horizontalAdvance(caption) + 6 * metrics.height();
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(),
                0, 1, grid->columnCount());
}

}  // namespace

int QtBackend::MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                          MsgButtons buttons, MsgIcon icon) {
  if (owner == windows_->mainId) windows_->ShowMainWindow();
  QWidget* parent = windows_->Widget(owner);
  if (parent != nullptr) parent = parent->window();
  QMessageBox box(IconOf(icon), FromNamedText(caption), FromNamedText(text), QMessageBox::NoButton,
                  parent);
  box.setTextFormat(Qt::PlainText);
  MakeRoomForCaption(box, box.windowTitle());
  box.setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  const std::vector<BoxButton> set = ButtonsOf(buttons);
  std::vector<std::pair<QAbstractButton*, int>> answers;
  for (const BoxButton& b : set) {
    QPushButton* button = box.addButton(b.button);
    button->setIcon(QIcon());  // plain captions, as the program's own dialogs have
    answers.emplace_back(button, b.answer);
  }
  box.setDefaultButton(static_cast<QPushButton*>(answers.front().first));
  for (const auto& [button, answer] : answers) {
    if (answer == ClosedAnswer(buttons)) box.setEscapeButton(button);
  }
  box.exec();
  for (const auto& [button, answer] : answers) {
    if (box.clickedButton() == button) return answer;
  }
  return ClosedAnswer(buttons);
}

void QtBackend::Beep() {
  QApplication::beep();
}

bool QtBackend::IsCtrlDown() {
  return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}

// ---------------------------------------------------------------------------------------------
// Dialogs

int QtBackend::DialogBoxParam(WindowId owner, std::string_view templateName, DialogProc proc,
                              std::intptr_t param) {
  const DialogTemplate* tmpl = FindDialogTemplate(templateName);
  if (tmpl == nullptr) return -1;
  if (owner == windows_->mainId) windows_->ShowMainWindow();
  QWidget* ownerWidget = windows_->Widget(owner);
  const WindowId id = windows_->Reserve();
  auto* dialog =
      new QtDialog(*windows_, id, owner, ownerWidget != nullptr ? ownerWidget->window() : nullptr,
                   *tmpl, proc, true);
  windows_->Add(id, QtWindows::Entry{dialog->Frame(), dialog, nullptr, dialog->Client()});
  const QPointer<QWidget> frame = dialog->Frame();
  const int result = dialog->RunModal(param);
  delete frame.data();
  return result;
}

WindowId QtBackend::CreateModeless(WindowId owner, std::string_view templateName, DialogProc proc,
                                   std::intptr_t param) {
  const DialogTemplate* tmpl = FindDialogTemplate(templateName);
  if (tmpl == nullptr) return kNoWindow;
  const bool child = (tmpl->style & kDialogChild) != 0;
  QWidget* ownerWidget = child ? windows_->ClientArea(owner) : windows_->Widget(owner);
  if (ownerWidget != nullptr && !child) ownerWidget = ownerWidget->window();
  if (!child && owner == windows_->mainId) windows_->ShowMainWindow();
  const WindowId id = windows_->Reserve();
  auto* dialog = new QtDialog(*windows_, id, owner, ownerWidget, *tmpl, proc, false);
  windows_->Add(id, QtWindows::Entry{dialog->Frame(), dialog, nullptr, dialog->Client()});
  return dialog->StartModeless(param) ? id : kNoWindow;
}

Dialog* QtBackend::DialogFor(WindowId window) {
  return windows_->Dialog(window);
}

// ---------------------------------------------------------------------------------------------
// Windows

WindowId QtBackend::CreateMainWindow(const MainWindowSpec& spec) {
  const WindowId id = windows_->Reserve();
  auto* main = new QtMainWindow(*windows_, id, spec);
  windows_->Add(id, QtWindows::Entry{main, nullptr, main, nullptr});
  if (windows_->MainWindow() == nullptr) windows_->mainId = id;
  return id;
}

namespace {
// The bytes a title was set from, so that a file name in it comes back as the same bytes.
constexpr char kTitleBytes[] = "tavrixTitleBytes";
}  // namespace

void QtBackend::SetWindowTitle(WindowId window, std::string_view text) {
  QWidget* widget = windows_->Widget(window);
  if (widget == nullptr) return;
  widget->setWindowTitle(FromNamedText(text));
  widget->setProperty(kTitleBytes, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

std::string QtBackend::WindowTitle(WindowId window) {
  QWidget* widget = windows_->Widget(window);
  if (widget == nullptr) return {};
  const QByteArray bytes = widget->property(kTitleBytes).toByteArray();
  const std::string set(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  const QString shown = QString(widget->windowTitle()).remove(QStringLiteral("[*]"));
  if (!bytes.isEmpty() && FromNamedText(set) == shown) return set;
  return ToLatin1(shown);
}

// The toolkit draws the mark where the title holds its placeholder: after the document's name.
void QtBackend::SetWindowModified(WindowId window, bool modified) {
  QWidget* widget = windows_->Widget(window);
  if (widget == nullptr) return;
  if (!widget->windowTitle().contains(QStringLiteral("[*]"))) {
    widget->setWindowTitle(widget->windowTitle() + QStringLiteral("[*]"));
  }
  widget->setWindowModified(modified);
}

void QtBackend::EnableWindow(WindowId window, bool enabled) {
  if (QWidget* widget = windows_->Widget(window)) windows_->blocker.Block(widget, !enabled);
}

void QtBackend::DestroyWindow(WindowId window) {
  if (QtDialog* dialog = windows_->Dialog(window)) {
    if (dialog->IsModal()) {
      dialog->End(-1);
    } else {
      dialog->Destroy();
    }
    return;
  }
  QtMainWindow* main = windows_->Main(window);
  if (main == nullptr || main->destroying) return;
  main->destroying = true;
  Message destroy;
  destroy.kind = Message::Destroy;
  main->Deliver(destroy);
  // Its dialogs go with it: child panels, owned modeless windows, and modal dialogs still open.
  for (WindowId id : windows_->Ids()) {
    QtDialog* dialog = windows_->Dialog(id);
    if (dialog == nullptr || !main->isAncestorOf(dialog->Frame())) continue;
    if (dialog->IsModal()) {
      dialog->End(-1);
    } else {
      dialog->Destroy();
    }
  }
  windows_->Forget(window);
  if (windows_->mainId == window) windows_->mainId = kNoWindow;
  main->hide();
  main->deleteLater();
}

void QtBackend::PostClose(WindowId window) {
  QTimer::singleShot(0, &windows_->blocker, [this, window] {
    Message close;
    close.kind = Message::Close;
    if (QtMainWindow* main = windows_->Main(window); main != nullptr && !main->destroying) {
      main->Deliver(close);
    } else if (QtDialog* dialog = windows_->Dialog(window)) {
      dialog->Deliver(close);
    }
  });
}

Rect QtBackend::WindowRect(WindowId window) {
  if (QtDialog* dialog = windows_->Dialog(window)) return dialog->WindowRect();
  QWidget* widget = windows_->Widget(window);
  if (widget == nullptr) return {};
  if (widget->isVisible()) return ToRect(widget->frameGeometry());
  return ToRect(QRect(widget->pos(), widget->size().grownBy(windows_->FrameMargins())));
}

Rect QtBackend::ClientRect(WindowId window) {
  QWidget* client = windows_->ClientArea(window);
  if (client == nullptr) return {};
  return Rect{0, 0, client->width(), client->height()};
}

Point QtBackend::ClientToScreen(WindowId window, Point p) {
  QWidget* client = windows_->ClientArea(window);
  if (client == nullptr) return p;
  const QPoint global = client->mapToGlobal(QPoint(p.x, p.y));
  return Point{global.x(), global.y()};
}

void QtBackend::MoveWindow(WindowId window, int x, int y, int width, int height) {
  if (QtDialog* dialog = windows_->Dialog(window)) {
    dialog->MoveTo(x, y);
    dialog->Resize(width, height);
  } else if (QtMainWindow* main = windows_->Main(window)) {
    main->move(x, y);
    main->SetClientSize(width, height - CaptionHeight() - MenuBarHeight());
  }
}

void QtBackend::SetClientSize(WindowId window, int width, int height) {
  if (QtMainWindow* main = windows_->Main(window)) {
    main->SetClientSize(width, height);
  } else if (QtDialog* dialog = windows_->Dialog(window)) {
    const QSize client(std::max(1, width), std::max(1, height));
    QWidget* frame = dialog->Frame();
    if (dialog->IsChild()) {
      frame->resize(client + QSize(2, 2));
    } else if ((dialog->Template().style & kDialogResizable) != 0) {
      frame->resize(client);
    } else {
      frame->setFixedSize(client);
    }
  }
}

Point QtBackend::ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return Point{1024, 768};
  return Point{screen->geometry().width(), screen->geometry().height()};
}

int QtBackend::CaptionHeight() {
  QtMainWindow* main = windows_->MainWindow();
  if (main != nullptr && main->isVisible()) return DecorationOf(main).top();
  const QMargins margins = windows_->FrameMargins();
  if (margins.top() > 0) return margins.top();
  return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

int QtBackend::MenuBarHeight() {
  QtMainWindow* main = windows_->MainWindow();
  return main != nullptr ? main->menuBar()->sizeHint().height() : 0;
}

Point QtBackend::BorderSize() {
  return Point{1, 1};
}  // the child dialogs' thin border

void QtBackend::InsertMenuItem(WindowId window, int beforeId, std::string_view text, int id) {
  if (QtMainWindow* main = windows_->Main(window))
    main->InsertItem(beforeId, FromNamedText(text), id);
}

void QtBackend::RemoveMenuItem(WindowId window, int id) {
  if (QtMainWindow* main = windows_->Main(window)) main->RemoveItem(id);
}

void QtBackend::SetMenuItemText(WindowId window, int id, std::string_view text) {
  if (QtMainWindow* main = windows_->Main(window)) main->SetItemText(id, FromLatin1(text));
}

void QtBackend::EnableMenuItem(WindowId window, int id, bool enabled) {
  if (QtMainWindow* main = windows_->Main(window)) main->EnableItem(id, enabled);
}

// ---------------------------------------------------------------------------------------------
// The message loop

int QtBackend::RunMessageLoop() {
  if (!quitPosted_) {
    windows_->ShowMainWindow(false);  // the loop draws it
    quitCode_ = QApplication::exec();
  }
  quitPosted_ = false;
  return quitCode_;
}

void QtBackend::PostQuit(int exitCode) {
  // Posted before the loop runs, the quit ends the loop as soon as it starts.
  quitPosted_ = true;
  quitCode_ = exitCode;
  QCoreApplication::exit(exitCode);
}

PrintingService* QtBackend::Printing() {
  return printing_.get();
}

void QtBackend::SetPrinting(std::unique_ptr<PrintingService> printing) {
  printing_ = std::move(printing);
}

void QtBackend::AfterFirstPaint(std::function<void()> work) {
  if (firstPaintWork_ != nullptr && !firstPaintWork_->Painted()) {
    firstPaintWork_->Add(std::move(work));
  } else {
    work();
  }
}

void QtBackend::SetClipboard(const ClipboardContent& content) {
  auto* data = new QMimeData;
  data->setText(
      QString::fromUtf8(content.text.data(), static_cast<qsizetype>(content.text.size())));
  if (!content.exact.empty()) {
    data->setData(kExactClipboardType,
                  QByteArray(content.exact.data(), static_cast<qsizetype>(content.exact.size())));
  }
  QGuiApplication::clipboard()->setMimeData(data);
}

ClipboardContent QtBackend::Clipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return {};
  ClipboardContent content;
  content.text = data->text().toStdString();
  const QByteArray exact = data->data(kExactClipboardType);
  content.exact.assign(exact.constData(), static_cast<std::size_t>(exact.size()));
  return content;
}

void QtBackend::PumpMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// ---------------------------------------------------------------------------------------------
// Help and the single instance

void QtBackend::Help(WindowId owner, std::string_view helpBase, HelpCommand command, int context) {
  ShowHelp(windows_->Widget(owner), FromPath(helpBase), command, context);
}

namespace {

// One request a line: "raise", or "open " and the path percent-encoded, since a path may hold any
// byte but NUL, a line's end too.
constexpr char kRaiseRequest[] = "raise\n";
constexpr char kOpenRequest[] = "open ";
constexpr qint64 kLongestRequest = 16384;

void RaiseWindows(QtWindows& windows) {
  if (QtMainWindow* main = windows.MainWindow()) {
    if (main->isMinimized()) main->showNormal();
    main->show();
    main->raise();
    main->activateWindow();
  }
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->raise();
    modal->activateWindow();
  }
}

// A handed file waits while a dialog or message box is open (the document may be its working
// copy's source) and while the main window takes no input, then opens through the program.
void OpenWhenIdle(QtWindows& windows, QObject* context, PlatformBackend::OpenHandedFile openFile,
                  const std::string& path) {
  QtMainWindow* main = windows.MainWindow();
  const bool busy = QApplication::activeModalWidget() != nullptr ||
                    QApplication::activePopupWidget() != nullptr ||
                    (main != nullptr && windows.blocker.Blocks(main));
  if (busy) {
    QTimer::singleShot(250, context, [&windows, context, openFile, path] {
      OpenWhenIdle(windows, context, openFile, path);
    });
    return;
  }
  openFile(path);
}

}  // namespace

std::string QtBackend::InstanceServerName(std::string_view key) {
  // One copy per user and display: another user's copy, or a copy showing its windows on another
  // display, is not one this user could bring to the front.
  QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty()) display = QGuiApplication::platformName();
  for (QChar& c : display) {
    if (!c.isLetterOrNumber()) c = u'_';
  }
  return ToLatin1(QStringLiteral("tavrix-%1-%2-%3")
                      .arg(FromLatin1(key))
                      .arg(static_cast<qulonglong>(getuid()))
                      .arg(display));
}

bool QtBackend::ActivateRunningInstance(std::string_view key, std::string_view file,
                                        OpenHandedFile openFile) {
  const QString name = FromLatin1(InstanceServerName(key));
  // The look for a running copy and the listen that makes this copy the running one happen under
  // one lock, so two copies started at the same moment cannot both find nobody and both run. A
  // lock left by a copy that died is taken over (the lock file names its process).
  QLockFile lock(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
  lock.setStaleLockTime(0);
  const bool locked = lock.tryLock(5000);
  const std::string path = ToPath(QDir(QDir::tempPath()).filePath(name));
  QByteArray request = kRaiseRequest;
  if (!file.empty()) {
    const QByteArray handed(file.data(), static_cast<qsizetype>(file.size()));
    request += kOpenRequest + handed.toPercentEncoding() + '\n';
  }
  if (SendToRunningCopy(path, request)) return true;
  // Under the lock nobody answered, so a socket file in the way is left over from a copy that
  // did not end cleanly. Without the lock (it could not be had in time) the socket is never
  // removed: it may be a live copy's.
  QtWindows& windows = *windows_;
  auto serve = [&windows, openFile](QObject* server, const QByteArray& line) {
    if (line == kRaiseRequest) {
      RaiseWindows(windows);
    } else if (line.startsWith(kOpenRequest) && openFile != nullptr) {
      const QByteArray handed =
          QByteArray::fromPercentEncoding(line.mid(qsizetype(sizeof kOpenRequest) - 1).chopped(1));
      OpenWhenIdle(windows, server, openFile,
                   std::string(handed.constData(), static_cast<std::size_t>(handed.size())));
    }
  };
  auto server = QtInstanceServer::Listen(path, locked, kLongestRequest, serve);
  instance_->server = std::move(server);
  return false;
}

bool QtBackend::StartProgram(const std::vector<std::string>& command) {
  if (command.empty()) return false;
  // The claim goes first: the program started asks for the running copy as it starts, and this
  // one is about to end.
  if (instance_->server != nullptr) {
    instance_->server->Close();
    // This may run while the server hands over a request: the object goes once that is done,
    // or with the application if the program ends first.
    QtInstanceServer* closed = instance_->server.release();
    closed->setParent(qApp);
    closed->deleteLater();
  }
  QStringList arguments;
  for (std::size_t i = 1; i < command.size(); ++i) {
    arguments << QFile::decodeName(QByteArray::fromStdString(command[i]));
  }
  return QProcess::startDetached(QFile::decodeName(QByteArray::fromStdString(command[0])),
                                 arguments);
}
