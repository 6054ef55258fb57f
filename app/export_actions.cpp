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
#include <memory>

#include "app/error_box.h"
#include "app/form1.h"
#include "app/image_view.h"
#include "files/file_output.h"
#include "canvas/image_canvas.h"
#include "png/png_writer.h"
#include "canvas/svg_canvas.h"
#include "input/whole_number.h"
#include "output/run_output.h"
#include "run/press_words.h"

namespace morvena {
namespace {

const QString kProposedPictureName = QStringLiteral("morvena.png");
const QString kProposedDataName = QStringLiteral("morvena.csv");

// The file types offered, in the order of their filters.
enum TPictureType { kPng, kSvg };
enum TDataType { kCsv, kJson };

// The user's folder for pictures or documents, or their home where there is
// none: a name proposed in a folder that does not exist cannot be saved as is.
QString FolderOr(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

// The type of the chosen file: its name's extension when that is one of the
// offered ones, else the type chosen in the dialog, whose extension is then
// given to a name that has none.
int TypeOfChoice(TSaveChoice& choice, const QStringList& extensions) {
  const QString suffix = QFileInfo(choice.path).suffix().toLower();
  const auto byExtension = static_cast<int>(extensions.indexOf(suffix));
  if (byExtension >= 0) {
    return byExtension;
  }
  const int type = std::clamp(choice.filterIndex, 0, static_cast<int>(extensions.size()) - 1);
  if (suffix.isEmpty()) {
    choice.path += u'.' + extensions[type];
  }
  return type;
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
  CopyPicture = menu->addAction(QStringLiteral("&Copy picture"), this, &TExportActions::CopyPictureToClipboard);
  CopyPicture->setObjectName(QStringLiteral("CopyPicture"));
  SavePicture = menu->addAction(QString::fromUtf8("Save &picture\u2026"), this, &TExportActions::SavePictureAs);
  SavePicture->setObjectName(QStringLiteral("SavePicture"));
  SaveData = menu->addAction(QString::fromUtf8("Save &data\u2026"), this, &TExportActions::SaveDataAs);
  SaveData->setObjectName(QStringLiteral("SaveData"));
  SaveData->setEnabled(form.LastCompletedPress().has_value());
  connect(&form, &TForm1::RunCompleted, SaveData, [this] { SaveData->setEnabled(true); });
}

QString TExportActions::SaveDataTitle() const {
  // A press that failed is the last press but not the last completed one.
  if (form_.LastPress() == form_.LastCompletedPress()) {
    return QStringLiteral("Save data");
  }
  // The file holds an older run than the fields show: the title says which,
  // by the numbers it was run with.
  const TFieldTexts& texts = form_.LastCompletedPress()->texts;
  QStringList values;
  for (int i = 0; i < kFieldCount; ++i) {
    const auto field = static_cast<TField>(i);
    values << QStringLiteral("%1 = %2").arg(QString::fromUtf8(FieldName(field).data(), static_cast<qsizetype>(FieldName(field).size())))
                  .arg(ReadWholeNumber(texts[static_cast<std::size_t>(i)], 0));
  }
  return QStringLiteral("Save data of the last completed run, not of the press that faulted (%1)")
      .arg(values.join(QStringLiteral(", ")));
}

std::string TExportActions::SvgOfLastRun() const {
  const TImageCanvas& surface = *form_.PlotCanvas;
  TSvgCanvas canvas(surface.Width(), surface.Height());
  if (form_.ShownPress()) {
    Unit2 plot = Unit2::Following(canvas);
    ReplayPress(*form_.ShownPress(), plot, canvas);
  }
  return canvas.Document();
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

void TExportActions::SavePictureAs() {
  SaveAs(QStringLiteral("Save picture"), QString(), kProposedPictureName, true,
         {QStringLiteral("PNG picture (*.png)"), QStringLiteral("SVG vector picture (*.svg)")},
         {QStringLiteral("png"), QStringLiteral("svg")}, [this](int type) {
           return type == kSvg ? SvgOfLastRun() : EncodePng(*form_.PlotCanvas);
         });
}

void TExportActions::SaveDataAs() {
  if (!form_.LastCompletedPress()) {
    return;
  }
  // After a press that faulted the body says which run the file holds too.
  const QString note = form_.LastPress() == form_.LastCompletedPress()
                           ? QString()
                           : QString::fromStdString(SavedRunAfterFaultNote(form_.LastCompletedPress()->texts));
  SaveAs(SaveDataTitle(), note, kProposedDataName, false,
         {QStringLiteral("CSV table (*.csv)"), QStringLiteral("JSON (*.json)")},
         {QStringLiteral("csv"), QStringLiteral("json")}, [this](int type) {
           // Taken when the file is written: the run is the one completed last.
           const TRunResult run = *form_.LastCompletedRun();
           return type == kJson ? output::JsonOf(run.params, run.simulation) + "\n"
                                : output::CsvOf(run.params, run.simulation);
         });
}

void TExportActions::SaveAs(const QString& title, const QString& note, const QString& proposedName, bool forPicture,
                            const QStringList& filters, const QStringList& extensions,
                            const std::function<std::string(int type)>& bytesOfType) {
  const TSaveRequest request{title, QDir(ProposedFolder(forPicture)).filePath(proposedName), filters, note};
  std::optional<TSaveChoice> choice;
  {
    const TFocusKeeper focus(form_);
    choice = dialog_(&form_, request);
  }
  if (!choice || choice->path.isEmpty()) {
    return;
  }
  const int type = TypeOfChoice(*choice, extensions);
  try {
    WriteFileAtomically(QFile::encodeName(choice->path).toStdString(), bytesOfType(type),
                        extensions[type].toUpper().toStdString());
  } catch (const TFileWriteError& error) {
    ReportFailedSave(QString::fromLocal8Bit(error.what()));
    return;
  }
  lastFolder_ = QFileInfo(choice->path).absolutePath();
}

void TExportActions::ReportFailedSave(const QString& message) {
  const TFocusKeeper focus(form_);
  // The file writer's message starts in lower case, to follow a program's
  // name on a command line; a box shows it as a sentence.
  MakeErrorBox(AsSentence(message.toStdString()), &form_)->exec();
}

TExportActions* InstallExportActions(TForm1& form, TSaveDialog dialog) {
  return new TExportActions(form, std::move(dialog));
}

}  // namespace morvena
