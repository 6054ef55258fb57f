// What a screen reader finds in the window: every field named by its caption
// and unit and described by what it holds, each caption tied to its field, the
// heading as the window's description, and the drawing surface as a chart
// named "plot" whose description tells the last run in words. Nothing here
// changes what is seen or which keys do what.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cstddef>
#include <string>

#include "app/form1.h"
#include "app/image_view.h"
#include "session/run_description.h"

namespace morvena {
namespace {

constexpr const char* kPlotName = "plot";

// A plain widget is announced as a panel; the surface is a chart of the run.
QAccessibleInterface* SurfaceAsChart(const QString& className, QObject* object) {
  if (className != QLatin1String(TImageView::staticMetaObject.className()) || !object->isWidgetType()) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
}

void InstallSurfaceAsChartOnce() {
  static const bool installed = [] {
    QAccessible::installFactory(SurfaceAsChart);
    return true;
  }();
  static_cast<void>(installed);
}

// Qt sends a DescriptionChanged event for every description it is given, even
// an unchanged one, so a second run with the same figures is announced too.
void DescribeSurface(TImageView* surface, const std::string& description) {
  surface->setAccessibleDescription(QString::fromStdString(description));
}

}  // namespace

void TForm1::NameForAssistiveTechnology() {
  InstallSurfaceAsChartOnce();

  // A buddy makes the caption the field's label in the accessibility tree. A
  // caption without '&' gets no mnemonic, so no key changes.
  const std::array<QLabel*, kFieldCount> captions{Label1, Label3, Label5, Label7, Label10,
                                                  Label12, Label14, Label16, Label18};
  const std::array<QLineEdit*, kFieldCount> fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto field = static_cast<TField>(i);
    captions[i]->setBuddy(fields[i]);
    fields[i]->setAccessibleName(QString::fromStdString(FieldSpokenName(field)));
    fields[i]->setAccessibleDescription(QString::fromStdString(std::string(FieldDescription(field))));
  }

  Button1->setAccessibleName(Button1->text());
  setAccessibleDescription(Label9->text());

  Image1->setAccessibleName(QString::fromLatin1(kPlotName));
  DescribeSurface(Image1, DescribeNoRun());
  connect(this, &TForm1::RunCompleted, this, [this] { DescribeSurface(Image1, session_->Description()); });
  connect(this, &TForm1::RunFailed, this, [this] { DescribeSurface(Image1, session_->Description()); });
}

}  // namespace morvena
