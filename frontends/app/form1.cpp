#include "app/form1.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <array>
#include <cstddef>
#include <exception>
#include <limits>
#include <utility>

#include "app/error_box.h"
#include "app/image_view.h"
#include "canvas/glyph_font.h"
#include "canvas/image_canvas.h"
#include "canvas/png/png_writer.h"
#include "canvas/svg_canvas.h"
#include "model/fault.h"

namespace morvena {

namespace {

constexpr QPoint kWindowPosition{329, 110};
constexpr QSize kOuterSize{640, 480};  // frame and title bar included

// The layout was measured in a bitmap font that Linux does not have; the
// family the drawing surface writes in (kFontFamily), installed with the
// program's dependencies, comes closest at the same pixel heights.
constexpr int kWindowFontPixels = 11;
constexpr int kPanelFontPixels = 16;
constexpr int kHeadingFontPixels = 19;

constexpr QRect kImageGeometry{16, 24, 400, 400};
constexpr QSize kFieldSize{57, 21};

QFont FontOfPixelHeight(int pixels) {
  QFont font(kFontFamily);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  return font;
}

// Where the stand-in font is wider than the font the places were measured in,
// a caption would be cut off at its label's edge; it is condensed just enough
// to show whole, at its full height.
void CondenseToFit(QLabel* label) {
  QFont font = label->font();
  const int advance = QFontMetrics(font).horizontalAdvance(label->text());
  if (advance <= label->width()) {
    return;
  }
  int stretch = QFont::Unstretched * label->width() / advance;
  font.setStretch(stretch);
  while (stretch > QFont::UltraCondensed && QFontMetrics(font).horizontalAdvance(label->text()) > label->width()) {
    font.setStretch(--stretch);
  }
  label->setFont(font);
}

QLabel* MakeLabel(QWidget* client, const char* name, const char* caption, const QRect& geometry, int fontPixels) {
  auto* label = new QLabel(QString::fromLatin1(caption), client);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFont(FontOfPixelHeight(fontPixels));
  label->setGeometry(geometry);
  CondenseToFit(label);
  return label;
}

// The window's place and outer size are given in the screen's device pixels;
// Qt takes them in its own pixels, which a scale factor (QT_SCALE_FACTOR, a
// high-density screen) makes larger. Controls inside keep Qt's rule.
QPoint InLogicalPixels(QPoint device, qreal ratio) {
  return {qRound(device.x() / ratio), qRound(device.y() / ratio)};
}
QSize InLogicalPixels(QSize device, qreal ratio) {
  return {qRound(device.width() / ratio), qRound(device.height() / ratio)};
}

QLineEdit* MakeField(QWidget* client, const char* name, const QPoint& topLeft, const std::string& text) {
  auto* field = new QLineEdit(client);
  // A field holds text of any length: a number may come with any number of
  // leading zeros, and a cut text would be read as another number.
  field->setMaxLength(std::numeric_limits<int>::max());
  field->setText(QString::fromStdString(text));
  field->setObjectName(QString::fromLatin1(name));
  field->setGeometry(QRect(topLeft, kFieldSize));
  return field;
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  setFont(FontOfPixelHeight(kWindowFontPixels));
  // The window is painted in the colour of a button's face; every control
  // takes its background from it.
  QPalette buttonFace = palette();
  buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
  setPalette(buttonFace);

  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);  // it would otherwise take a place in the tab cycle
  scroller->setWidgetResizable(true);     // the client area follows the window but never shrinks below the controls
  scroller->setWidget(BuildClientArea());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller);

  // Without a window manager there is no frame and this is the outer size as
  // well; FitOuterSizeToFrame makes room for a frame once one is known.
  move(InLogicalPixels(kWindowPosition, devicePixelRatioF()));
  resize(InLogicalPixels(kOuterSize, devicePixelRatioF()));

  connect(Button1, &QPushButton::clicked, this, &TForm1::RunFromButton);
  SetTabOrder();
  BuildPlotMenu();
  NameForAssistiveTechnology();

  // Qt selects a field's text when the field is reached with Tab, but not when
  // it gets the focus because its window is activated.
  Edit1->setFocus();
  Edit1->selectAll();

  FormCreate();
}

TForm1::~TForm1() = default;

QWidget* TForm1::BuildClientArea() {
  auto* client = new QWidget;
  client->setObjectName(QStringLiteral("ClientArea"));

  const TFieldTexts initial = InitialFieldTexts();
  const auto text = [&initial](TField field) { return initial[static_cast<std::size_t>(field)]; };

  Image1 = new TImageView(client);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(kImageGeometry);

  Edit1 = MakeField(client, "Edit1", {480, 64}, text(TField::k));
  Label1 = MakeLabel(client, "Label1", "k = ", {440, 64, 26, 20}, kPanelFontPixels);
  Label2 = MakeLabel(client, "Label2", "N / m", {552, 64, 39, 20}, kPanelFontPixels);
  Edit4 = MakeField(client, "Edit4", {480, 96}, text(TField::l));
  Label7 = MakeLabel(client, "Label7", "l = ", {448, 96, 22, 20}, kPanelFontPixels);
  Label8 = MakeLabel(client, "Label8", "cm", {552, 96, 23, 20}, kPanelFontPixels);
  Label9 = MakeLabel(client, "Label9", "Zudozavavi morvena", {432, 24, 158, 24}, kHeadingFontPixels);
  QPalette headingPalette = Label9->palette();
  headingPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  Label9->setPalette(headingPalette);

  Button1 = new QPushButton(QStringLiteral("Rataj"), client);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setFont(FontOfPixelHeight(kPanelFontPixels));
  Button1->setGeometry(456, 384, 121, 33);
  // Outside a dialog a push button ignores Enter unless it is auto-default.
  // That makes it no default button: Enter in a field still starts nothing.
  Button1->setAutoDefault(true);

  Edit5 = MakeField(client, "Edit5", {488, 224}, text(TField::x1));
  Label10 = MakeLabel(client, "Label10", "x1 = ", {440, 224, 35, 20}, kPanelFontPixels);
  Label11 = MakeLabel(client, "Label11", "cm", {560, 224, 23, 20}, kPanelFontPixels);
  Edit6 = MakeField(client, "Edit6", {488, 248}, text(TField::v1));
  Label12 = MakeLabel(client, "Label12", "v1 = ", {440, 248, 35, 20}, kPanelFontPixels);
  Label13 = MakeLabel(client, "Label13", "cm/s", {560, 248, 37, 20}, kPanelFontPixels);
  Edit7 = MakeField(client, "Edit7", {488, 272}, text(TField::x2));
  Label14 = MakeLabel(client, "Label14", "x2 = ", {440, 272, 35, 20}, kPanelFontPixels);
  Edit8 = MakeField(client, "Edit8", {488, 296}, text(TField::v2));
  Label16 = MakeLabel(client, "Label16", "v2 = ", {440, 296, 35, 20}, kPanelFontPixels);
  Label15 = MakeLabel(client, "Label15", "cm", {560, 272, 23, 20}, kPanelFontPixels);
  Label17 = MakeLabel(client, "Label17", "cm/s", {560, 296, 37, 20}, kPanelFontPixels);
  Edit9 = MakeField(client, "Edit9", {480, 336}, text(TField::t));
  Label18 = MakeLabel(client, "Label18", "t = ", {448, 336, 23, 20}, kPanelFontPixels);
  Label19 = MakeLabel(client, "Label19", "ms", {552, 336, 23, 20}, kPanelFontPixels);
  Label3 = MakeLabel(client, "Label3", "m1 = ", {440, 128, 41, 20}, kPanelFontPixels);
  Label4 = MakeLabel(client, "Label4", "g", {552, 128, 9, 20}, kPanelFontPixels);
  Label5 = MakeLabel(client, "Label5", "m2 = ", {440, 160, 41, 20}, kPanelFontPixels);
  Label6 = MakeLabel(client, "Label6", "g", {552, 160, 9, 20}, kPanelFontPixels);
  Edit2 = MakeField(client, "Edit2", {480, 128}, text(TField::m1));
  Edit3 = MakeField(client, "Edit3", {480, 160}, text(TField::m2));

  // Scroll bars appear once the client area is smaller than the extent of the
  // controls.
  QRect extent;
  for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    extent |= control->geometry();
  }
  client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
  return client;
}

void TForm1::SetTabOrder() {
  const std::array<QWidget*, 10> order{Edit1, Edit4, Button1, Edit5, Edit6, Edit7, Edit8, Edit9, Edit2, Edit3};
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

void TForm1::BuildPlotMenu() {
  plotMenu_ = new QMenu(this);
  plotMenu_->setObjectName(QStringLiteral("PlotMenu"));
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Image1, &QWidget::customContextMenuRequested, this, &TForm1::OpenPlotMenu);

  // From the keyboard the menu opens wherever the focus is: the surface takes
  // no focus, and a field's own context menu is still one right click away.
  // The display server turns the menu key into a request for the focused
  // control's context menu before the key itself arrives; the fields and the
  // button hand that request to the surface's menu (eventFilter).
  for (QWidget* control : Fields()) {
    control->installEventFilter(this);
  }
  Button1->installEventFilter(this);
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { OpenPlotMenu(Image1->rect().center()); });
  }
}

void TForm1::OpenPlotMenu(const QPoint& atInImage1) {
  if (plotMenu_->isEmpty() || plotMenu_->isVisible()) {
    return;
  }
  plotMenu_->popup(Image1->mapToGlobal(atInImage1));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu &&
      static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
    OpenPlotMenu(Image1->rect().center());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::FormCreate() {
  PlotCanvas = std::make_unique<TImageCanvas>(Image1->width(), Image1->height());
  Image1->ShowCanvas(*PlotCanvas);
  TPictureEncoders encoders{SvgDocumentOf, [this] { return EncodePng(*PlotCanvas); }};
  session_ = std::make_unique<TWindowSession>(*PlotCanvas, TSurfaceSize{PlotCanvas->Width(), PlotCanvas->Height()},
                                              std::move(encoders));
}

std::array<QLineEdit*, kFieldCount> TForm1::Fields() const {
  return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9};
}

TFieldTexts TForm1::FieldTexts() const {
  const std::array<QLineEdit*, kFieldCount> fields = Fields();
  TFieldTexts texts;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    texts[i] = fields[i]->text().toStdString();
  }
  return texts;
}

void TForm1::Button1Click() {
  // Takes effect when the event loop runs again: after the run, or behind the
  // error box of a failed one, showing what was drawn before the fault.
  Image1->update();

  const TPressOutcome outcome = session_->Press(FieldTexts());
  if (!outcome.completed) {
    emit RunFailed(QString::fromStdString(outcome.message));
    if (outcome.failure) std::rethrow_exception(outcome.failure);
    throw TFloatingPointFault(*outcome.fault);
  }
  emit RunCompleted(*LastCompletedRun());
}

void TForm1::ShowExactSolution(bool shown) {
  if (session_->ShowExactSolution(shown)) Image1->update();
}

void TForm1::RunFromButton() {
  // An exception cannot travel through Qt's signal delivery, so a failed run is
  // reported here, where the button starts it.
  try {
    Button1Click();
  } catch (const std::exception& error) {
    // Not only the arithmetic faults: a lack of memory is reported in the
    // same box, and the window goes on.
    ReportFailedRun(MessageOfFailure(error));
  }
}

void TForm1::ReportFailedRun(std::string_view message) {
  QWidget* const hadFocus = focusWidget();
  const std::unique_ptr<QMessageBox> box = MakeErrorBox(message, this);
  box->exec();

  // Without a window manager nobody hands the focus back once the box is gone.
  activateWindow();
  if (hadFocus != nullptr) {
    hadFocus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void TForm1::moveEvent(QMoveEvent* event) {
  FitOuterSizeToFrame();
  QWidget::moveEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitOuterSizeInDevicePixels();
  // Once the platform has the window on screen, Qt may have sized it again
  // from its own pixels.
  QTimer::singleShot(0, this, &TForm1::FitOuterSizeInDevicePixels);
}

void TForm1::FitOuterSizeToFrame() {
  // A window manager's frame is known only once the window is on screen. The
  // outer size includes it, so the client area gives up what the frame takes.
  if (outerSizeFitted_ || !isWindow()) {
    return;
  }
  const QSize frame = frameGeometry().size() - size();
  if (frame.isNull()) {
    return;
  }
  outerSizeFitted_ = true;
  resize(InLogicalPixels(kOuterSize, devicePixelRatioF()) - frame);
  FitOuterSizeInDevicePixels();
}

void TForm1::FitOuterSizeInDevicePixels() {
  // Qt keeps a window's place and size in whole pixels of its own and rounds
  // their products with the scale factor: under 1.5, 426 of them are 639
  // device pixels and 427 are 641. Where that rounding misses the outer
  // size, the platform window is given its place and size in device pixels
  // itself. At a whole scale factor this changes nothing.
  if (!isWindow() || windowHandle() == nullptr || windowHandle()->handle() == nullptr) {
    return;
  }
  QPlatformWindow* const platform = windowHandle()->handle();
  const QMargins frame = platform->frameMargins();
  const QRect outer(kWindowPosition, kOuterSize);
  if (platform->geometry().marginsAdded(frame) == outer) {
    return;
  }
  // Platforms differ in whether they read the position as the frame's or the
  // client area's; where the frame lands elsewhere, it is moved by the
  // difference.
  platform->setGeometry(outer.marginsRemoved(frame));
  const QPoint missed = outer.topLeft() - platform->geometry().marginsAdded(frame).topLeft();
  if (!missed.isNull()) {
    platform->setGeometry(platform->geometry().translated(missed));
  }
}

}  // namespace morvena
