#include "app/motion_window.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "app/accessible_texts.h"
#include "app/form1.h"
#include "app/image_view.h"
#include "app/motion_painting.h"
#include "app/plot_menu_items.h"
#include "app/window_placement.h"

namespace morvena {

namespace {

constexpr QSize kInitialAreaSize{600, 400};
constexpr QSize kMinimumAreaSize{240, 160};
constexpr int kMinimumSliderWidth = 100;
// Set once the window has been placed beside the main one; after that it
// opens where the user left it.
constexpr const char* kPlacedProperty = "placedBesideForm";

// The drawing area: paints whatever its owner says a frame is.
class TMotionView final : public QWidget {
 public:
  using TPaint = std::function<void(QPainter&, const QRect&)>;

  TMotionView(QWidget* parent, TPaint paint) : QWidget(parent), paint_(std::move(paint)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(kMinimumAreaSize);
  }

  QSize sizeHint() const override { return kInitialAreaSize; }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    paint_(painter, rect());
  }

 private:
  TPaint paint_;
};

// The style's icon in the palette's colour for a button's text: the styles'
// media icons are dark whatever the palette, and on a dark button they hardly
// show. The shape stays the style's; only its colour is the palette's.
QIcon InColour(const QIcon& icon, const QColor& colour) {
  QIcon tinted;
  for (const int side : {16, 24, 32, 48}) {
    QPixmap pixmap = icon.pixmap(QSize(side, side));
    if (pixmap.isNull()) continue;
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    painter.end();
    tinted.addPixmap(pixmap);
  }
  return tinted;
}

// The note's strip holds this many lines.
constexpr int kNoteLines = 2;

// `text` as it fits in `lines` lines of `width` pixels, cut at the end of
// the last with "…" where it runs on.
QString InLines(const QFont& font, const QString& text, int width, int lines) {
  if (text.isEmpty() || width <= 0) return text;
  QTextLayout layout(text, font);
  layout.beginLayout();
  int shown = 0;
  for (int i = 0; i < lines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (i + 1 == lines && line.textStart() + line.textLength() < text.size()) {
      layout.endLayout();
      const QString last = text.mid(line.textStart());
      return text.left(line.textStart()) + QFontMetrics(font).elidedText(last, Qt::ElideRight, width);
    }
    shown = line.textStart() + line.textLength();
  }
  layout.endLayout();
  return text.left(shown);
}

QString SpeedText(double speed) {
  return QStringLiteral("%1×").arg(speed);
}

// The controls leave the keyboard to the window, so Left, Right, Home and
// Space always mean the same thing in it.
template <class TControl>
TControl* Keyless(TControl* control, const QString& accessibleName) {
  control->setFocusPolicy(Qt::NoFocus);
  control->setAccessibleName(accessibleName);
  return control;
}

}  // namespace

TMotionWindow::TMotionWindow(TWindowSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session) {
  setObjectName(QStringLiteral("MotionWindow"));
  setWindowTitle(QStringLiteral("Motion"));
  setAccessibleName(QStringLiteral("Motion"));
  setFocusPolicy(Qt::StrongFocus);

  view_ = new TMotionView(this, [this](QPainter& painter, const QRect& area) {
    PaintMotionPicture(painter, area, session_.MotionPicture({area.width(), area.height()}));
  });
  view_->setObjectName(QStringLiteral("MotionView"));
  view_->setAccessibleName(QStringLiteral("Pendulums in motion"));

  repaintTimer_ = new QTimer(this);
  repaintTimer_->setInterval(kRepaintMilliseconds);
  connect(repaintTimer_, &QTimer::timeout, view_, qOverload<>(&QWidget::update));

  BuildControls();
  Refresh();
}

TMotionWindow::~TMotionWindow() = default;

void TMotionWindow::BuildControls() {
  // The transport buttons show the style's own media icons (BuildIcons): a
  // caption made of arrow characters shows as a blank or a bar where no
  // installed font has them.
  startButton_ = Keyless(new QToolButton(this), QStringLiteral("Back to the start"));
  startButton_->setToolTip(QStringLiteral("Back to the start (Home)"));
  backButton_ = Keyless(new QToolButton(this), QStringLiteral("One sample back"));
  backButton_->setToolTip(QStringLiteral("One sample back (Left)"));
  playButton_ = Keyless(new QPushButton(this), QStringLiteral("Play or pause"));
  playButton_->setToolTip(QStringLiteral("Play or pause (Space)"));
  forwardButton_ = Keyless(new QToolButton(this), QStringLiteral("One sample forward"));
  forwardButton_->setToolTip(QStringLiteral("One sample forward (Right)"));
  BuildIcons();

  speedSlider_ = Keyless(new QSlider(Qt::Horizontal, this), QStringLiteral("Speed"));
  speedSlider_->setRange(0, static_cast<int>(kPlaybackSpeeds.size()) - 1);
  speedSlider_->setPageStep(1);
  speedSlider_->setTickPosition(QSlider::TicksBelow);
  speedSlider_->setValue(Playback().SpeedIndex());
  speedSlider_->setToolTip(QStringLiteral("Speed, 0.1× to 10× (+ and -)"));
  speedLabel_ = new QLabel(this);
  speedLabel_->setObjectName(QStringLiteral("MotionSpeedShown"));
  MakeSentenceAccessible(speedLabel_, QStringLiteral("Speed shown"));
  speedLabel_->setMinimumWidth(speedLabel_->fontMetrics().horizontalAdvance(SpeedText(10.0)) + 4);

  // Alt+E as a mnemonic and E alone (keyPressEvent) switch it from the keyboard.
  exactBox_ = Keyless(new QCheckBox(QStringLiteral("&Exact motion"), this), QStringLiteral("Exact motion"));
  exactBox_->setToolTip(QStringLiteral("The exact solution of the equations instead of the samples (E)"));

  // The buttons keep their own width and the slider takes the room; "Play"
  // and "Pause" share one width so the row does not shift when it changes.
  playButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  playButton_->setText(QStringLiteral("Pause"));
  playButton_->setIcon(pauseIcon_);
  playButton_->setFixedWidth(playButton_->sizeHint().width());
  speedSlider_->setMinimumWidth(kMinimumSliderWidth);

  connect(startButton_, &QToolButton::clicked, this, [this] { Apply(TMotionAction::kToStart); });
  connect(backButton_, &QToolButton::clicked, this, [this] { Apply(TMotionAction::kSampleBack); });
  connect(playButton_, &QPushButton::clicked, this, [this] { Apply(TMotionAction::kPlayOrPause); });
  connect(forwardButton_, &QToolButton::clicked, this, [this] { Apply(TMotionAction::kSampleForward); });
  connect(speedSlider_, &QSlider::valueChanged, this, &TMotionWindow::SetSpeedIndex);
  connect(exactBox_, &QCheckBox::toggled, this, &TMotionWindow::ChooseSource);

  // The controls in one row where the window is wide enough, else in two:
  // the transport buttons and "Exact motion" above, the speed below.
  transport_ = new QWidget(this);
  auto* transport = new QHBoxLayout(transport_);
  transport->setContentsMargins(0, 0, 0, 0);
  transport->addWidget(startButton_);
  transport->addWidget(backButton_);
  transport->addWidget(playButton_);
  transport->addWidget(forwardButton_);
  speed_ = new QWidget(this);
  auto* speed = new QHBoxLayout(speed_);
  speed->setContentsMargins(0, 0, 0, 0);
  speed->addWidget(new QLabel(QStringLiteral("Speed"), speed_));
  speed->addWidget(speedSlider_, 1);
  speed->addWidget(speedLabel_);
  controls_ = new QGridLayout;
  controls_->setHorizontalSpacing(12);
  controls_->setContentsMargins(6, 0, 6, 0);

  // The note has a strip of its own above the pendulums, whether it says
  // anything or not: shown after a failed press, it moves and shrinks
  // nothing, and the controls keep clear of the picture and its scale.
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("MotionNote"));
  note_->setTextFormat(Qt::PlainText);
  note_->setWordWrap(true);
  note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  note_->setContentsMargins(6, 4, 6, 0);
  note_->setFixedHeight(kNoteLines * note_->fontMetrics().lineSpacing() + 4);
  MakeSentenceAccessible(note_, QStringLiteral("About the run shown"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 6);
  layout->addWidget(note_);
  layout->addWidget(view_, 1);
  layout->addLayout(controls_);

  // The smallest the window can be is with the controls in two rows; the
  // layout would otherwise hold it to the width of the one row it shows.
  ArrangeControls(false);
  smallest_ = layout->totalMinimumSize();
  setMinimumSize(smallest_);
  ArrangeControls(true);
}

int TMotionWindow::OneRowWidth() const {
  const QMargins margins = controls_->contentsMargins();
  return transport_->sizeHint().width() + speed_->minimumSizeHint().width() + exactBox_->sizeHint().width() +
         2 * controls_->horizontalSpacing() + margins.left() + margins.right();
}

void TMotionWindow::BuildIcons() {
  const QColor colour = palette().color(QPalette::Active, QPalette::ButtonText);
  const auto icon = [this, &colour](QStyle::StandardPixmap pixmap) {
    return InColour(style()->standardIcon(pixmap, nullptr, this), colour);
  };
  startButton_->setIcon(icon(QStyle::SP_MediaSkipBackward));
  backButton_->setIcon(icon(QStyle::SP_MediaSeekBackward));
  forwardButton_->setIcon(icon(QStyle::SP_MediaSeekForward));
  playIcon_ = icon(QStyle::SP_MediaPlay);
  pauseIcon_ = icon(QStyle::SP_MediaPause);
  playButton_->setIcon(Playback().Playing() ? pauseIcon_ : playIcon_);
}

void TMotionWindow::ArrangeControls(bool oneRow) {
  if (oneRow_ == oneRow) return;
  oneRow_ = oneRow;
  for (QWidget* control : {transport_, speed_, static_cast<QWidget*>(exactBox_)}) controls_->removeWidget(control);
  controls_->addWidget(transport_, 0, 0, Qt::AlignLeft);
  if (oneRow) {
    controls_->addWidget(speed_, 0, 1);
    controls_->addWidget(exactBox_, 0, 2);
    controls_->setColumnStretch(1, 1);
  } else {
    controls_->addWidget(exactBox_, 0, 1, Qt::AlignRight);
    controls_->addWidget(speed_, 1, 0, 1, 2);
    controls_->setColumnStretch(1, 0);
  }
}

QSize TMotionWindow::minimumSizeHint() const {
  return smallest_;
}

void TMotionWindow::resizeEvent(QResizeEvent* event) {
  ArrangeControls(width() >= OneRowWidth());
  QWidget::resizeEvent(event);
  ShowNote();
}

void TMotionWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) BuildIcons();
  QWidget::changeEvent(event);
}

void TMotionWindow::PlayFromStart() {
  session_.PlayMotionFromStart();
  Refresh();
}

void TMotionWindow::SetExactMotion(TExactMotion exactMotion) {
  session_.SetExactMotion(std::move(exactMotion));
  Refresh();
}

// Checked, the exact solution plays where the run offers it.
void TMotionWindow::ChooseSource() {
  session_.ShowExactMotion(exactBox_->isChecked());
  Refresh();
}

double TMotionWindow::ShownTime() const {
  return session_.MotionTime();
}

std::optional<TMotionFrame> TMotionWindow::FrameNow() const {
  return session_.MotionFrame({view_->width(), view_->height()});
}

bool TMotionWindow::Repainting() const {
  return repaintTimer_->isActive();
}

void TMotionWindow::Apply(TMotionAction action) {
  session_.ApplyMotion(action);
  Refresh();
}

void TMotionWindow::SetSpeedIndex(int index) {
  session_.SetMotionSpeedIndex(index);
  Refresh();
}

// Brings the controls, the note and the timer in line with the session, and
// repaints.
void TMotionWindow::Refresh() {
  // The box offers what the run offers, and shows what plays.
  exactBox_->setEnabled(session_.Motion().ExactMotionOffered());
  if (exactBox_->isChecked() != session_.Motion().ExactMotionShown()) {
    const QSignalBlocker quiet(exactBox_);
    exactBox_->setChecked(session_.Motion().ExactMotionShown());
  }
  ShowNote();

  const bool playing = Playback().Playing();
  playButton_->setText(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
  playButton_->setIcon(playing ? pauseIcon_ : playIcon_);
  backButton_->setEnabled(!playing);
  forwardButton_->setEnabled(!playing);
  {
    const QSignalBlocker quiet(speedSlider_);
    speedSlider_->setValue(Playback().SpeedIndex());
  }
  speedLabel_->setText(SpeedText(Playback().Speed()));
  if (playing && isVisible() && Run()) {
    repaintTimer_->start();
  } else {
    repaintTimer_->stop();
  }
  view_->update();
}

void TMotionWindow::ShowNote() {
  // What the strip holds; all of it in the tooltip and for screen readers.
  note_->setText(InLines(note_->font(), QString::fromStdString(session_.MotionNote()),
                         note_->contentsRect().width(), kNoteLines));
  note_->setToolTip(NoteText());
  note_->setAccessibleName(NoteText());
}

QString TMotionWindow::NoteText() const { return QString::fromStdString(session_.MotionNote()); }

void TMotionWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
      Apply(TMotionAction::kPlayOrPause);
      break;
    case Qt::Key_Home:
      Apply(TMotionAction::kToStart);
      break;
    case Qt::Key_Left:
      Apply(TMotionAction::kSampleBack);
      break;
    case Qt::Key_Right:
      Apply(TMotionAction::kSampleForward);
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // the + key without Shift
      Apply(TMotionAction::kFaster);
      break;
    case Qt::Key_Minus:
      Apply(TMotionAction::kSlower);
      break;
    case Qt::Key_E:
      if (exactBox_->isEnabled()) {
        exactBox_->toggle();
      }
      break;
    case Qt::Key_Escape:
      close();
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TMotionWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Refresh();
}

void TMotionWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  repaintTimer_->stop();
}

TMotionWindowHolder::TMotionWindowHolder(TForm1& form) : QObject(&form), form_(form) {
  BeginMenuGroup(*form.PlotMenu());
  auto* action = new QAction(QStringLiteral("&Motion…"), form.PlotMenu());
  action->setObjectName(QStringLiteral("MotionAction"));
  connect(action, &QAction::triggered, this, [this] {
    TMotionWindow& window = Window();
    // Opened, it plays from the start; already open, it is only raised.
    if (!window.isVisible()) {
      if (!window.property(kPlacedProperty).toBool()) {
        PlaceBesideForm(window, form_, *form_.Image1);
        window.setProperty(kPlacedProperty, true);
      }
      window.PlayFromStart();
    }
    window.show();
    window.raise();
    window.activateWindow();
  });
  form.PlotMenu()->addAction(action);
}

TMotionWindow& TMotionWindowHolder::Window() {
  if (window_ != nullptr) return *window_;
  auto* window = new TMotionWindow(form_.Session(), &form_);
  window_ = window;
  // The session follows the presses; the window shows what it plays, and
  // after a press that failed what it says above the pendulums.
  connect(&form_, &TForm1::RunCompleted, window, &TMotionWindow::Refresh);
  connect(&form_, &TForm1::RunFailed, window, &TMotionWindow::Refresh);
  return *window;
}

TMotionWindowHolder& InstallMotionWindow(TForm1& form, std::unique_ptr<TPlaybackClock> clock) {
  if (clock) form.Session().SetMotionClock(std::move(clock));
  return *new TMotionWindowHolder(form);
}

}  // namespace morvena
