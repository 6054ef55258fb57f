#include "app/export_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>

#include <algorithm>
#include <cstddef>
#include <memory>

#include "app/error_box.h"
#include "app/form1.h"
#include "app/image_view.h"
#include "app/plot_menu_items.h"
#include "files/file_output.h"
#include "session/press_words.h"
#include "session/save_choice.h"

namespace morvena {
namespace {

QStringList FiltersOf(const TSaveBox& box) {
  QStringList filters;
  for (const TFileType& type : box.types) filters << QString::fromStdString(type.filter);
  return filters;
}

// The user's folder for pictures or documents, or their home where there is
// none: a name proposed in a folder that does not exist cannot be saved as is.
QString FolderOr(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

// Hands the focus back to the window and the control that had it once a
// dialog or box over the window is gone: without a window manager nobody
// else does.
class TFocusKeeper {
 public:
  explicit TFocusKeeper(QWidget& window) : window_(window), hadFocus_(window.focusWidget()) {}
  ~TFocusKeeper() {
    window_.activateWindow();
    if (hadFocus_ != nullptr) {
      hadFocus_->setFocus(Qt::ActiveWindowFocusReason);
    }
  }
  TFocusKeeper(const TFocusKeeper&) = delete;
  TFocusKeeper& operator=(const TFocusKeeper&) = delete;

 private:
  QWidget& window_;
  QPointer<QWidget> hadFocus_;
};

}  // namespace

std::optional<TSaveChoice> AskWithFileDialog(QWidget* parent, const TSaveRequest& request) {
  QFileDialog dialog(parent, request.title);
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  dialog.setAccessibleName(request.title);
  // Qt's own dialog looks the same on every desktop, and can be driven from
  // the keyboard alone: the file name field has the focus.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(request.filters);
  dialog.selectFile(request.proposedPath);
  if (!request.note.isEmpty()) {
    auto* note = new QLabel(request.note, &dialog);
    note->setObjectName(QStringLiteral("SaveDialogNote"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    // Qt's own dialog lays itself out in a grid: the note takes a row of its
    // own below the rest.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
    } else if (dialog.layout() != nullptr) {
      dialog.layout()->addWidget(note);
    }
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  const auto filterIndex = static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter()));
  return TSaveChoice{dialog.selectedFiles().constFirst(), std::max(filterIndex, 0)};
}

TExportActions::TExportActions(TForm1& form, TSaveDialog dialog)
    : QObject(&form), form_(form), dialog_(std::move(dialog)) {
  setObjectName(QStringLiteral("ExportActions"));
  QMenu* menu = form.PlotMenu();
  BeginMenuGroup(*menu);
  CopyPicture = menu->addAction(QStringLiteral("&Copy picture"), this, &TExportActions::CopyPictureToClipboard);
  CopyPicture->setObjectName(QStringLiteral("CopyPicture"));
  SavePicture = menu->addAction(QString::fromUtf8("Save &picture\u2026"), this, &TExportActions::SavePictureAs);
  SavePicture->setObjectName(QStringLiteral("SavePicture"));
  SaveData = menu->addAction(QString::fromUtf8("Save &data\u2026"), this, &TExportActions::SaveDataAs);
  SaveData->setObjectName(QStringLiteral("SaveData"));
  FollowTheData();
  connect(&form, &TForm1::RunCompleted, this, &TExportActions::FollowTheData);
  connect(&form, &TForm1::RunFailed, this, &TExportActions::FollowTheData);
}

void TExportActions::FollowTheData() {
  // The data of the last run the model completed, even where its picture
  // faulted; greyed before one, saying why.
  const TSaveBox box = form_.Session().SaveBox(TSaveKind::kData);
  SaveData->setEnabled(box.offered);
  SayWhyGreyed(*SaveData, box.offReason);
}

std::string TExportActions::SvgOfLastRun() const {
  // A picture's types are PNG, then SVG (session/save_choice.h).
  return *form_.Session().SavedBytes(TSaveKind::kPicture, 1);
}

QString TExportActions::ProposedFolder(bool forPicture) const {
  if (!lastFolder_.isEmpty()) {
    return lastFolder_;
  }
  return FolderOr(forPicture ? QStandardPaths::PicturesLocation : QStandardPaths::DocumentsLocation);
}

void TExportActions::CopyPictureToClipboard() {
  QApplication::clipboard()->setImage(form_.Image1->Picture().copy());
}

void TExportActions::SavePictureAs() { SaveAs(TSaveKind::kPicture); }

void TExportActions::SaveDataAs() { SaveAs(TSaveKind::kData); }

void TExportActions::SaveAs(TSaveKind kind) {
  // After a press that faulted the data box's title and body say which run
  // the file holds.
  const TSaveBox box = form_.Session().SaveBox(kind);
  if (!box.offered) {
    return;
  }
  const QString folder = ProposedFolder(kind == TSaveKind::kPicture);
  const TSaveRequest request{QString::fromStdString(box.title),
                             QDir(folder).filePath(QString::fromStdString(box.proposedName)), FiltersOf(box),
                             QString::fromStdString(box.note)};
  std::optional<TSaveChoice> choice;
  {
    const TFocusKeeper focus(form_);
    choice = dialog_(&form_, request);
  }
  if (!choice || choice->path.isEmpty()) {
    return;
  }
  const TChosenFile chosen = form_.Session().ChooseFile(choice->path.toStdString(), choice->filterIndex, kind);
  const QString path = QString::fromStdString(chosen.name);
  try {
    // Made when the file is written: the data is the run completed last.
    WriteFileAtomically(QFile::encodeName(path).toStdString(), *form_.Session().SavedBytes(kind, chosen.type),
                        box.types[static_cast<std::size_t>(chosen.type)].name);
  } catch (const TFileWriteError& error) {
    ReportFailedSave(QString::fromLocal8Bit(error.what()));
    return;
  }
  lastFolder_ = QFileInfo(path).absolutePath();
}

void TExportActions::ReportFailedSave(const QString& message) {
  const TFocusKeeper focus(form_);
  MakeErrorBox(FailedSaveMessage(message.toStdString()), &form_)->exec();
}

TExportActions* InstallExportActions(TForm1& form, TSaveDialog dialog) {
  return new TExportActions(form, std::move(dialog));
}

}  // namespace morvena
