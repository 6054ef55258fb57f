// Copy picture, Save picture… and Save data… on the surface's context menu,
// with the save dialog answered by the test.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/export_actions.h"
#include "app/form1.h"
#include "app/image_view.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"
#include "canvas/png/png_writer.h"
#include "canvas/svg_canvas.h"
#include "model/fault.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)
namespace {

// A save dialog that gives the answers it is handed, in turn, and keeps what
// it was asked.
struct TScriptedDialog {
  std::deque<std::optional<TSaveChoice>> answers;
  std::vector<TSaveRequest> requests;

  TSaveDialog Seam() {
    return [this](QWidget*, const TSaveRequest& request) {
      requests.push_back(request);
      std::optional<TSaveChoice> answer = answers.empty() ? std::nullopt : answers.front();
      if (!answers.empty()) answers.pop_front();
      return answer;
    };
  }
};

std::string ContentsOf(const QString& path) {
  std::ifstream file(QFile::encodeName(path).toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What morvena-cli prints for these arguments (its error and status if it
// fails).
std::string CliOutput(const QStringList& args) {
  QProcess cli;
  cli.start(QStringLiteral(MORVENA_CLI_PATH), args);
  if (!cli.waitForFinished()) return "morvena-cli did not finish";
  const QByteArray out = cli.readAllStandardOutput();
  const QByteArray err = cli.readAllStandardError();
  if (cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0) return out.toStdString();
  return "exit status " + std::to_string(cli.exitCode()) + ": " + err.toStdString();
}

// A run drawn on a fresh vector canvas whose pen starts in `penColor`.
std::string SvgOf(const TFieldTexts& texts, TColor penColor) {
  TSvgCanvas canvas(400, 400);
  canvas.SetPenColor(penColor);
  Unit2 plot(TSurfaceSize{400, 400});
  try {
    RunAndDraw(texts, plot, canvas);
  } catch (const TFloatingPointFault&) {
  }
  return canvas.Document();
}

}  // namespace

class TWindowExportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void TheMenuOffersTheActionsWithoutTakingTheFieldsKeys();
  void CopyPicturePutsTheSurfaceOnTheClipboard();
  void SavePictureWritesTheTypeOfTheExtensionOrTheChosenType_data();
  void SavePictureWritesTheTypeOfTheExtensionOrTheChosenType();
  void TheDialogProposesTheUsersFoldersThenTheLastFolderUsed();
  void SavedDataIsWhatMorvenaCliPrints();
  void AfterAFaultTheDataDialogNamesTheRunTheFileHolds();
  void TheVectorPictureFollowsTheSurfaceThroughAFaultedTrace();
  void TheDataOfARunWhosePictureFaultedIsSavedAndSaysWhy();
  void AFailedSaveIsReportedAndLeavesNothingBehind();

 private:
  QTemporaryDir folder_;
};

void TWindowExportTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  QVERIFY(folder_.isValid());
  // A home of the test's own, with a pictures folder and no documents folder.
  const QDir home(folder_.filePath(QStringLiteral("home")));
  QVERIFY(home.mkpath(QStringLiteral("Pictures")));
  qputenv("HOME", home.path().toLocal8Bit());
}

void TWindowExportTest::TheMenuOffersTheActionsWithoutTakingTheFieldsKeys() {
  TForm1 form;
  TScriptedDialog dialog;
  TExportActions* actions = InstallExportActions(form, dialog.Seam());
  QVERIFY(ShowActive(form));

  QCOMPARE(form.PlotMenu()->actions(),
           (QList<QAction*>{actions->CopyPicture, actions->SavePicture, actions->SaveData}));
  QCOMPARE(actions->CopyPicture->text(), QStringLiteral("&Copy picture"));
  QCOMPARE(actions->SavePicture->text(), QString::fromUtf8("Save &picture\u2026"));
  QCOMPARE(actions->SaveData->text(), QString::fromUtf8("Save &data\u2026"));
  QVERIFY(actions->CopyPicture->isEnabled());
  QVERIFY(actions->SavePicture->isEnabled());
  QVERIFY(!actions->SaveData->isEnabled());  // no run has completed yet
  const QString why = QStringLiteral("There is no data to save yet: the model has completed no run. Press Rataj first.");
  QCOMPARE(actions->SaveData->toolTip(), why);
  QCOMPARE(actions->SaveData->statusTip(), why);
  form.Edit4->setText(QStringLiteral("0"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  QVERIFY(!actions->SaveData->isEnabled());
  // A run whose picture faults went through the model: its data is there.
  form.Edit4->setText(QStringLiteral("100"));
  form.Edit9->setText(QStringLiteral("1000"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  QVERIFY(actions->SaveData->isEnabled());
  QCOMPARE(actions->SaveData->statusTip(), QString());
  form.Edit9->setText(QStringLiteral("100"));
  form.Button1Click();
  QVERIFY(actions->SaveData->isEnabled());

  // Ctrl+C in a field still copies its text, not the picture.
  QApplication::clipboard()->clear();
  form.Edit5->setFocus();
  form.Edit5->selectAll();
  QTest::keyClick(form.windowHandle(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("5"));
  QVERIFY(QApplication::clipboard()->image().isNull());

  // The menu opens from the keyboard with the three actions.
  QTest::keyClick(form.windowHandle(), Qt::Key_Menu);
  QTRY_VERIFY(form.PlotMenu()->isVisible());
  form.PlotMenu()->close();
  QCOMPARE(form.Edit5->text(), QStringLiteral("5"));
}

void TWindowExportTest::CopyPicturePutsTheSurfaceOnTheClipboard() {
  TForm1 form;
  TScriptedDialog dialog;
  TExportActions* actions = InstallExportActions(form, dialog.Seam());
  form.Edit7->setText(QStringLiteral("-4"));
  form.Button1Click();
  actions->CopyPicture->trigger();
  const QImage copied = QApplication::clipboard()->image();
  QVERIFY(!copied.isNull());
  QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), form.Image1->Picture().convertToFormat(QImage::Format_RGB32));
  QVERIFY(HasColorNear(*form.PlotCanvas, kRedTraceStart, clRed));
}

void TWindowExportTest::SavePictureWritesTheTypeOfTheExtensionOrTheChosenType_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("filterIndex");
  QTest::addColumn<QString>("savedName");
  QTest::addColumn<bool>("svg");

  QTest::addRow("png extension, svg chosen") << "a.png" << 1 << "a.png" << false;
  QTest::addRow("svg extension, png chosen") << "b.svg" << 0 << "b.svg" << true;
  QTest::addRow("capital extension") << "c.SVG" << 0 << "c.SVG" << true;
  QTest::addRow("no extension, png chosen") << "d" << 0 << "d.png" << false;
  QTest::addRow("no extension, svg chosen") << "e" << 1 << "e.svg" << true;
  QTest::addRow("another extension, svg chosen") << "f.pic" << 1 << "f.pic" << true;
}

void TWindowExportTest::SavePictureWritesTheTypeOfTheExtensionOrTheChosenType() {
  QFETCH(QString, name);
  QFETCH(int, filterIndex);
  QFETCH(QString, savedName);
  QFETCH(bool, svg);
  TForm1 form;
  TScriptedDialog dialog;
  TExportActions* actions = InstallExportActions(form, dialog.Seam());
  form.Edit5->setText(QStringLiteral("7"));
  form.Button1Click();

  const QDir folder(folder_.filePath(QString::fromLatin1(QTest::currentDataTag())));
  QVERIFY(folder.mkpath(QStringLiteral(".")));
  dialog.answers.push_back(TSaveChoice{folder.filePath(name), filterIndex});
  actions->SavePicture->trigger();

  QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{savedName});
  const std::string saved = ContentsOf(folder.filePath(savedName));
  if (svg) {
    QCOMPARE(saved, SvgOf(form.FieldTexts(), clBlack));
  } else {
    QCOMPARE(saved, EncodePng(*form.PlotCanvas));
  }
  QCOMPARE(dialog.requests.size(), 1u);
  QCOMPARE(dialog.requests[0].filters,
           (QStringList{QStringLiteral("PNG picture (*.png)"), QStringLiteral("SVG vector picture (*.svg)")}));
}

void TWindowExportTest::TheDialogProposesTheUsersFoldersThenTheLastFolderUsed() {
  TForm1 form;
  TScriptedDialog dialog;
  TExportActions* actions = InstallExportActions(form, dialog.Seam());
  form.Button1Click();
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  QCOMPARE(pictures, QDir::home().filePath(QStringLiteral("Pictures")));
  const QString documents = QDir::homePath();  // there is no documents folder

  actions->SavePicture->trigger();  // cancelled: nothing is written, nothing remembered
  actions->SaveData->trigger();
  const QDir folder(folder_.filePath(QStringLiteral("last")));
  QVERIFY(folder.mkpath(QStringLiteral(".")));
  dialog.answers.push_back(TSaveChoice{folder.filePath(QStringLiteral("x.png")), 0});
  actions->SavePicture->trigger();
  actions->SaveData->trigger();

  QCOMPARE(dialog.requests.size(), 4u);
  QCOMPARE(dialog.requests[0].proposedPath, QDir(pictures).filePath(QStringLiteral("morvena.png")));
  QCOMPARE(dialog.requests[1].proposedPath, QDir(documents).filePath(QStringLiteral("morvena.csv")));
  QCOMPARE(dialog.requests[2].proposedPath, QDir(pictures).filePath(QStringLiteral("morvena.png")));
  QCOMPARE(dialog.requests[3].proposedPath, folder.filePath(QStringLiteral("morvena.csv")));
  QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.png")});
}

void TWindowExportTest::SavedDataIsWhatMorvenaCliPrints() {
  TForm1 form;
  TScriptedDialog dialog;
  TExportActions* actions = InstallExportActions(form, dialog.Seam());
  form.Edit7->setText(QStringLiteral("-3"));
  form.Edit2->setText(QStringLiteral("$1F4"));
  form.Button1Click();
  // A run that fails later keeps the completed one as the data to save.
  form.Edit4->setText(QStringLiteral("0"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());

  const QDir folder(folder_.filePath(QStringLiteral("data")));
  QVERIFY(folder.mkpath(QStringLiteral(".")));
  dialog.answers = {TSaveChoice{folder.filePath(QStringLiteral("run.csv")), 1},
                    TSaveChoice{folder.filePath(QStringLiteral("run")), 1},
                    TSaveChoice{folder.filePath(QStringLiteral("plain")), 0}};
  for (int i = 0; i < 3; ++i) actions->SaveData->trigger();

  const std::string csv = CliOutput({QStringLiteral("--x2"), QStringLiteral("-3"), QStringLiteral("--m1"), QStringLiteral("$1F4")});
  QVERIFY(csv.starts_with("n,t_s,x1_m,x2_m\n"));
  QCOMPARE(ContentsOf(folder.filePath(QStringLiteral("run.csv"))), csv);
  QCOMPARE(ContentsOf(folder.filePath(QStringLiteral("plain.csv"))), csv);
  QCOMPARE(ContentsOf(folder.filePath(QStringLiteral("run.json"))),
           CliOutput({QStringLiteral("--x2"), QStringLiteral("-3"), QStringLiteral("--m1"), QStringLiteral("$1F4"),
                      QStringLiteral("--format"), QStringLiteral("json")}));
  QCOMPARE(dialog.requests[0].filters,
           (QStringList{QStringLiteral("CSV table (*.csv)"), QStringLiteral("JSON (*.json)")}));
}

// The data of a run whose picture could not be drawn is that run's, as
// morvena-cli prints it, and the box says why the picture is missing.
void TWindowExportTest::TheDataOfARunWhosePictureFaultedIsSavedAndSaysWhy() {
  TForm1 form;
  TScriptedDialog dialog;
  TExportActions* actions = InstallExportActions(form, dialog.Seam());
  form.Edit9->setText(QStringLiteral("1000"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  const QDir folder(folder_.filePath(QStringLiteral("unpictured")));
  QVERIFY(folder.mkpath(QStringLiteral(".")));
  dialog.answers = {TSaveChoice{folder.filePath(QStringLiteral("run.csv")), 0}};
  actions->SaveData->trigger();
  QCOMPARE(ContentsOf(folder.filePath(QStringLiteral("run.csv"))), CliOutput({QStringLiteral("--t"), QStringLiteral("1000")}));
  QCOMPARE(dialog.requests.size(), 1u);
  QCOMPARE(dialog.requests[0].title,
           QStringLiteral("Save data of the last run, whose picture could not be drawn "
                          "(k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 1000)"));
  QVERIFY(dialog.requests[0].note.startsWith(
      QStringLiteral("The picture of this run could not be drawn (Invalid floating point operation): the samples grew "
                     "past what the plot can place")));
}

void TWindowExportTest::AfterAFaultTheDataDialogNamesTheRunTheFileHolds() {
  TForm1 form;
  TScriptedDialog dialog;
  TExportActions* actions = InstallExportActions(form, dialog.Seam());
  form.Edit7->setText(QStringLiteral("-3"));
  form.Edit2->setText(QStringLiteral("$1F4"));
  form.Button1Click();
  actions->SaveData->trigger();

  // The fields now hold l = 0 and x2 = 7, but the file would hold the run before.
  form.Edit4->setText(QStringLiteral("0"));
  form.Edit7->setText(QStringLiteral("7"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  actions->SaveData->trigger();

  form.Edit4->setText(QStringLiteral("100"));
  form.Button1Click();
  actions->SaveData->trigger();

  QCOMPARE(dialog.requests.size(), 3u);
  QCOMPARE(dialog.requests[0].title, QStringLiteral("Save data"));
  QCOMPARE(dialog.requests[1].title,
           QStringLiteral("Save data of the last completed run, not of the press that faulted "
                          "(k = 10, m1 = 500, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = -3, v2 = 0, t = 100)"));
  QCOMPARE(dialog.requests[2].title, QStringLiteral("Save data"));
  // The body says it too, where no title bar shows it whole.
  QVERIFY(dialog.requests[0].note.isEmpty());
  QCOMPARE(dialog.requests[1].note,
           QStringLiteral("The last press faulted, so this file will hold the last completed run instead: "
                          "k = 10, m1 = 500, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = -3, v2 = 0, t = 100."));
  QVERIFY(dialog.requests[2].note.isEmpty());

  // Qt's own dialog shows the note in its body.
  QString shown;
  bool visible = false;
  QTimer::singleShot(50, &form, [&shown, &visible] {
    if (auto* opened = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      if (const auto* note = opened->findChild<QLabel*>(QStringLiteral("SaveDialogNote"))) {
        shown = note->text();
        visible = note->isVisible();
      }
      opened->reject();
    }
  });
  const TSaveRequest request{QStringLiteral("Save data"), folder_.filePath(QStringLiteral("run.csv")),
                             {QStringLiteral("CSV table (*.csv)")}, dialog.requests[1].note};
  QVERIFY(!AskWithFileDialog(&form, request));
  QCOMPARE(shown, dialog.requests[1].note);
  QVERIFY(visible);
}

// The surface shows the part of a run drawn before its trace faulted, and
// the next run's frame in the colour the pen was left in; so does the SVG.
void TWindowExportTest::TheVectorPictureFollowsTheSurfaceThroughAFaultedTrace() {
  TForm1 form;
  TScriptedDialog dialog;
  TExportActions* actions = InstallExportActions(form, dialog.Seam());
  QCOMPARE(actions->SvgOfLastRun(), TSvgCanvas(400, 400).Document());  // the white surface

  TFieldTexts faulting = InitialFieldTexts();
  faulting[static_cast<std::size_t>(TField::t)] = "1000";
  TypeInto(form, faulting);
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  QCOMPARE(actions->SvgOfLastRun(), SvgOf(faulting, clBlack));

  // A fault in the model draws nothing: the picture stays.
  form.Edit4->setText(QStringLiteral("0"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  QCOMPARE(actions->SvgOfLastRun(), SvgOf(faulting, clBlack));

  TypeInto(form, InitialFieldTexts());
  form.Button1Click();
  QCOMPARE(form.PlotCanvas->PixelAt(20, 150), clRed);
  QCOMPARE(actions->SvgOfLastRun(), SvgOf(InitialFieldTexts(), clRed));
  form.Button1Click();
  QCOMPARE(actions->SvgOfLastRun(), SvgOf(InitialFieldTexts(), clBlack));
}

void TWindowExportTest::AFailedSaveIsReportedAndLeavesNothingBehind() {
  TForm1 form;
  TScriptedDialog dialog;
  TExportActions* actions = InstallExportActions(form, dialog.Seam());
  QVERIFY(ShowActive(form));
  form.Button1Click();
  const QDir folder(folder_.filePath(QStringLiteral("failing")));
  QVERIFY(folder.mkpath(QStringLiteral("taken.png")));  // a folder where the file would go
  const QString missing = folder.filePath(QStringLiteral("missing/plot.svg"));
  const QString taken = folder.filePath(QStringLiteral("taken.png"));

  const struct {
    QAction* action;
    QString path;
    QString message;
  } cases[] = {
      {actions->SavePicture, missing,
       QStringLiteral("Cannot write SVG file \"%1\": No such file or directory.").arg(missing)},
      {actions->SavePicture, taken, QStringLiteral("Cannot write PNG file \"%1\": Is a directory.").arg(taken)},
      {actions->SaveData, folder.filePath(QStringLiteral("missing/run.csv")),
       QStringLiteral("Cannot write CSV file \"%1\": No such file or directory.")
           .arg(folder.filePath(QStringLiteral("missing/run.csv")))},
  };
  for (const auto& c : cases) {
    form.Edit5->setFocus();
    dialog.answers.push_back(TSaveChoice{c.path, 0});
    QString shown;
    WhenBoxOpens(&form, [&shown](QMessageBox& box) {
      shown = box.text();
      box.button(QMessageBox::Ok)->click();
    });
    c.action->trigger();
    QCOMPARE(shown, c.message);
    QTRY_VERIFY(form.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), form.Edit5);
  }
  QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList{QStringLiteral("taken.png")});
  QVERIFY(QDir(taken).isEmpty());

  // The window goes on as before.
  QSignalSpy completed(&form, &TForm1::RunCompleted);
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, CentreInWindow(form, *form.Button1));
  QCOMPARE(completed.count(), 1);
}

}  // namespace morvena

MORVENA_WINDOW_TEST("window_export", morvena::TWindowExportTest)
#include "window_export_test.moc"
