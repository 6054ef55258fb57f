#pragma once
// The main window: the drawing surface on the left; on the right a heading,
// nine labelled input fields and the button "Rataj". A press of the button
// runs the model on the fields' texts and draws the result on the surface. A
// run that fails is reported in an error box, after which the window is as
// usable as before.
//
// Every control has a fixed place and size in the window's client area;
// resizing the window moves nothing, and a client area too small for the
// controls scrolls.

#include <QWidget>

#include <memory>
#include <string_view>

#include "input/run_params_reader.h"
#include "plot/unit2.h"

class QLabel;
class QLineEdit;
class QMoveEvent;
class QPushButton;

namespace morvena {

class TImageCanvas;
class TImageView;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and its thirty controls, puts the focus in Edit1 with
  // its text selected, and ends with FormCreate.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Gives Image1 a white surface of Image1's current size to show and keeps it
  // as PlotCanvas. Called once, by the constructor.
  void FormCreate();

  // The run command: reads the nine fields, simulates, and draws the result
  // on PlotCanvas; Image1 shows it once the event loop runs again. Throws
  // TFloatingPointFault where the run fails, leaving on the surface what had
  // been drawn until then.
  void Button1Click();

  // The texts of the nine fields, in the order the input stage reads them.
  TFieldTexts FieldTexts() const;

  // The thirty controls, owned by the window and living as long as it does.
  TImageView* Image1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QPushButton* Button1 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLineEdit* Edit6 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;
  QLineEdit* Edit7 = nullptr;
  QLabel* Label14 = nullptr;
  QLineEdit* Edit8 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label17 = nullptr;
  QLineEdit* Edit9 = nullptr;
  QLabel* Label18 = nullptr;
  QLabel* Label19 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;

  // The surface every run draws on; set by FormCreate and kept from then on.
  std::unique_ptr<TImageCanvas> PlotCanvas;

 protected:
  void moveEvent(QMoveEvent* event) override;

 private:
  QWidget* BuildClientArea();
  void SetTabOrder();
  void FitOuterSizeToFrame();

  // Runs Button1Click for a press of the button and reports a failed run.
  void RunFromButton();
  void ReportFailedRun(std::string_view message);

  Unit2 plot_;
  bool outerSizeFitted_ = false;
};

}  // namespace morvena
