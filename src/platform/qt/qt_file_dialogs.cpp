// SPDX-License-Identifier: GPL-3.0-or-later
// The Open and Save As file dialogs: the toolkit's own dialog (the same everywhere), with the
// request's title, filters, folder, name, default extension and checks.
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_windows.h"

namespace {

// {"Radio Files (*.rdf)", "*.rdf"} -> "Radio Files (*.rdf)"; a name without its patterns gets
// them appended, since the dialog reads the patterns from the parentheses.
QStringList FilterList(const FileDialogRequest& request) {
  QStringList filters;
  for (const auto& [name, pattern] : request.filters) {
    QString patterns = FromLatin1(pattern);
    patterns.replace(u';', u' ');
    // "*.*" meant every file where every name had a dot; here it would hide the files without
    // one, so "All files" shows them as "*".
    if (patterns == QStringLiteral("*.*")) patterns = QStringLiteral("*");
    QString label = FromLatin1(name);
    label.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    const QString suffix = QStringLiteral("(%1)").arg(patterns);
    if (!label.endsWith(suffix)) label += QStringLiteral(" ") + suffix;
    filters << label;
  }
  return filters;
}

// A Save As into a folder that does not exist is refused while the dialog is still open, so the
// user can correct the path; accepting it would only fail later, at "Cannot create file".
class FileDialog : public QFileDialog {
 public:
  FileDialog(QWidget* parent, const QString& title, bool pathMustExist)
      : QFileDialog(parent, title), pathMustExist_(pathMustExist) {}

 protected:
  void accept() override {
    const QStringList chosen = selectedFiles();
    if (pathMustExist_ && !chosen.isEmpty() && !QFileInfo(chosen.constFirst()).dir().exists()) {
      QMessageBox box(QMessageBox::Warning, windowTitle(),
                      QStringLiteral("%1\nThe folder does not exist.\nCheck the path and try "
                                     "again.")
                          .arg(QDir::toNativeSeparators(chosen.constFirst())),
                      QMessageBox::Ok, this);
      box.setTextFormat(Qt::PlainText);
      box.exec();
      return;
    }
    QFileDialog::accept();
  }

 private:
  bool pathMustExist_;
};

}  // namespace

bool QtBackend::RunFileDialog(FileDialogRequest& request, bool save) {
  if (request.owner == windows_->mainId) windows_->ShowMainWindow();
  QWidget* parent = windows_->Widget(request.owner);
  if (parent != nullptr) parent = parent->window();
  FileDialog dialog(parent, FromLatin1(request.title), request.pathMustExist);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
  if (save && !request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = FilterList(request);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  // Files of other systems often carry their extension in capitals: filters match any case.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(FromLatin1(request.defaultExt));
  if (!request.initialDir.empty()) dialog.setDirectory(FromPath(request.initialDir));
  if (!request.fileName.empty()) dialog.selectFile(FromPath(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;

  const QString chosen = dialog.selectedFiles().constFirst();
  request.path = ToPath(chosen);
  request.fileTitle = ToPath(QFileInfo(chosen).fileName());
  request.fileOffset = static_cast<int>(request.path.size() - request.fileTitle.size());
  return true;
}

bool QtBackend::GetOpenFileName(FileDialogRequest& request) {
  return RunFileDialog(request, false);
}

bool QtBackend::GetSaveFileName(FileDialogRequest& request) {
  return RunFileDialog(request, true);
}
