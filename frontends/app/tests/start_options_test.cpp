// The window's fields from morvena-cli's nine run options, as main() fills
// them: "morvena --k 25 --x2 -5" shows those texts, and its press draws the
// picture "morvena-cli --k 25 --x2 -5 --png" draws.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <variant>
#include <vector>

#include "app/field_filling.h"
#include "app/form1.h"
#include "app/program_options.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"
#include "canvas/png/png_reader.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)

class TStartOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void FieldsAndPictureAreMorvenaClisForTheSameOptions();
  void ABadValueIsOneLineAndNoFields();
  void TheFirstFieldStartsWithItsTextSelected();
  void ArgumentsNeitherOursNorQtsAreRefused_data();
  void ArgumentsNeitherOursNorQtsAreRefused();
};

void TStartOptionsTest::FieldsAndPictureAreMorvenaClisForTheSameOptions() {
  const char* const argv[] = {"morvena", "-platform", "offscreen", "--k", "25", "--x2", "-5"};
  const auto texts = StartFieldTexts(7, argv);
  QVERIFY(std::holds_alternative<TFieldTexts>(texts));
  TForm1 form;
  QVERIFY(ShowActive(form));
  FillFields(form, std::get<TFieldTexts>(texts));
  const QStringList shown = {form.Edit1->text(), form.Edit2->text(), form.Edit3->text(),
                             form.Edit4->text(), form.Edit5->text(), form.Edit6->text(),
                             form.Edit7->text(), form.Edit8->text(), form.Edit9->text()};
  QCOMPARE(shown, QStringList({"25", "1000", "1000", "100", "5", "0", "-5", "0", "100"}));

  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("plot.png"));
  QCOMPARE(QProcess::execute(QStringLiteral(MORVENA_CLI_PATH), {"--k", "25", "--x2", "-5", "--png", path}), 0);
  const std::vector<std::uint32_t> expected = ReadPng(path.toStdString()).pixels;
  const TImageCanvas& canvas = *form.PlotCanvas;
  QVERIFY(std::vector<std::uint32_t>(canvas.Bits(), canvas.Bits() + canvas.Width() * canvas.Height()) == expected);
}

void TStartOptionsTest::ABadValueIsOneLineAndNoFields() {
  const char* const bad[] = {"morvena", "--k", "25", "--x2", "\x1b[2J"};
  const auto texts = StartFieldTexts(5, bad);
  QVERIFY(std::holds_alternative<std::string>(texts));
  QCOMPARE(std::get<std::string>(texts), std::string("--x2: '\\x1b[2J' is not a whole number"));
  const char* const none[] = {"morvena"};
  QVERIFY(std::get<TFieldTexts>(StartFieldTexts(1, none)) == InitialFieldTexts());
}

// As without options: the focus in k with its text selected, so typing
// replaces it.
void TStartOptionsTest::TheFirstFieldStartsWithItsTextSelected() {
  const char* const argv[] = {"morvena", "--k", "25", "--x2", "-5"};
  TForm1 form;
  FillFields(form, std::get<TFieldTexts>(StartFieldTexts(5, argv)));
  QVERIFY(ShowActive(form));
  QCOMPARE(QApplication::focusWidget(), form.Edit1);
  QCOMPARE(form.Edit1->selectedText(), QStringLiteral("25"));
  QTest::keyClick(form.windowHandle(), Qt::Key_7);
  QCOMPARE(form.Edit1->text(), QStringLiteral("7"));
  // A field whose text was not all selected keeps its cursor.
  QCOMPARE(form.Edit7->text(), QStringLiteral("-5"));
  QVERIFY(!form.Edit7->hasSelectedText());
}

void TStartOptionsTest::ArgumentsNeitherOursNorQtsAreRefused_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("problem");
  QTest::addRow("ours") << QStringList{"--k", "25", "--x2", "-5", "--t=7"} << QString();
  QTest::addRow("a misspelt option") << QStringList{"--kk", "25"} << QStringLiteral("unknown option '--kk'");
  QTest::addRow("a single dash") << QStringList{"-k", "25"} << QStringLiteral("unknown option '-k'");
  QTest::addRow("a value alone") << QStringList{"--k", "25", "7"} << QStringLiteral("unexpected argument '7'");
  QTest::addRow("escaped") << QStringList{"--\x1b[2J"} << QStringLiteral("unknown option '--\\x1b[2J'");
}

void TStartOptionsTest::ArgumentsNeitherOursNorQtsAreRefused() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, problem);
  std::vector<QByteArray> bytes{QByteArrayLiteral("morvena")};
  for (const QString& argument : arguments) bytes.push_back(argument.toUtf8().replace("\\x1b", "\x1b"));
  std::vector<const char*> argv;
  for (const QByteArray& argument : bytes) argv.push_back(argument.constData());
  const std::optional<std::string> said = ArgumentsProblem(static_cast<int>(argv.size()), argv.data());
  QCOMPARE(QString::fromStdString(said.value_or("")), problem);
}

}  // namespace morvena

MORVENA_WINDOW_TEST("start_options", morvena::TStartOptionsTest)

#include "start_options_test.moc"
