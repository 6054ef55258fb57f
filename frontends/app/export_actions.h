#pragma once
// Keeping and sharing what the window shows, from the drawing surface's
// context menu:
// - "Copy picture": the surface's pixels to the clipboard as an image.
// - "Save picture…": the surface as PNG (its pixels) or SVG (the last run
//   drawn on the vector canvas), by the chosen file type or the name's
//   extension.
// - "Save data…": the last run the model completed (its picture may have
//   faulted) as CSV or JSON, the same bytes as morvena-cli prints for the
//   same fields; greyed, with the reason as its tooltip, until the model
//   completes a run. After a press that faulted, the dialog's title and its
//   body say which run the file holds and name its nine numbers.
// A save that fails is reported in a box naming the file and the reason; the
// file is written whole or not at all, and the window stays usable.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

#include "run/run_pipeline.h"
#include "session/save_choice.h"

class QAction;
class QWidget;

namespace morvena {

class TForm1;

// What a save dialog is asked to show: its caption, the file it proposes
// (folder and name) and the file types offered, as name filters such as
// "PNG picture (*.png)"; and what the user must know before saving, in the
// dialog's body (a title bar may be cut short or missing), or nothing.
struct TSaveRequest {
  QString title;
  QString proposedPath;
  QStringList filters;
  QString note;
};

// What the user chose: the file and the index of the file type in the
// request's filters.
struct TSaveChoice {
  QString path;
  int filterIndex = 0;
};

// Asks the user where to save; nullopt when the dialog is cancelled.
using TSaveDialog = std::function<std::optional<TSaveChoice>(QWidget* parent, const TSaveRequest& request)>;

// Qt's own (not the desktop's) file dialog, named "SaveDialog", which asks
// before replacing a file; the request's note, if any, is a line of its own
// at its foot ("SaveDialogNote").
std::optional<TSaveChoice> AskWithFileDialog(QWidget* parent, const TSaveRequest& request);

class TExportActions : public QObject {
  Q_OBJECT

 public:
  // Adds the three actions to the form's PlotMenu and follows its runs.
  // Owned by the form.
  explicit TExportActions(TForm1& form, TSaveDialog dialog = AskWithFileDialog);

  QAction* CopyPicture = nullptr;
  QAction* SavePicture = nullptr;
  QAction* SaveData = nullptr;

  // The press the surface shows (TForm1::ShownPress) drawn again on the
  // vector canvas: from the pen the surface had before it, up to its fault if
  // it faulted while drawing.
  std::string SvgOfLastRun() const;

  // The folder the save dialogs propose: the pictures folder (the documents
  // folder for data) until a file has been saved, then that file's folder.
  QString ProposedFolder(bool forPicture) const;

 private:
  void CopyPictureToClipboard();
  void SavePictureAs();
  void SaveDataAs();
  // Asks for a file in the session's save box of the kind (its title, its
  // note in the dialog's body, its types) and writes the bytes the session
  // makes of the chosen type.
  void SaveAs(TSaveKind kind);
  void ReportFailedSave(const QString& message);
  // Offers "Save data…" where the session has data, and says why not.
  void FollowTheData();

  TForm1& form_;
  TSaveDialog dialog_;
  QString lastFolder_;
};

// Installs the actions on the window (see TExportActions).
TExportActions* InstallExportActions(TForm1& form, TSaveDialog dialog = AskWithFileDialog);

}  // namespace morvena
