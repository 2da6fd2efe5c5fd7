// SPDX-License-Identifier: GPL-3.0-or-later
// The Open and Save As file dialogs: the toolkit's own dialog (the same everywhere), with the
// request's title, filters, folder, name, default extension and checks.
#include <QFileDialog>
#include <QFileInfo>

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
    QString label = FromLatin1(name);
    const QString suffix = QStringLiteral("(%1)").arg(patterns);
    if (!label.endsWith(suffix)) label += QStringLiteral(" ") + suffix;
    filters << label;
  }
  return filters;
}

}  // namespace

bool QtBackend::RunFileDialog(FileDialogRequest& request, bool save) {
  if (request.owner == windows_->mainId) windows_->ShowMainWindow();
  QWidget* parent = windows_->Widget(request.owner);
  if (parent != nullptr) parent = parent->window();
  QFileDialog dialog(parent, FromLatin1(request.title));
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
