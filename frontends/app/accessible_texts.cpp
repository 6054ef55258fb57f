#include "app/accessible_texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

#include <algorithm>

namespace morvena {
namespace {

// Set on the widgets this file makes accessible: which role they take.
constexpr const char* kRoleProperty = "morvenaAccessibleRole";

// A label as static text whose name is what it says, with its text behind a
// text interface: Qt's own label interface has none, and a fixed name would
// hide the text.
class TAccessibleSentence final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TAccessibleSentence(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Sentence();
    return QAccessibleWidget::text(t);
  }

  // No selection and no cursor: the text is only read.
  void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
  void removeSelection(int /*selectionIndex*/) override {}
  void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int /*position*/) override {}

  QString text(int startOffset, int endOffset) const override {
    const QString all = Sentence();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Sentence().size()); }
  QRect characterRect(int /*offset*/) const override { return {}; }
  int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
  void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = offset;
    *endOffset = offset;
    return {};
  }

 private:
  QLabel* Label() const { return static_cast<QLabel*>(widget()); }
  // What it says: all of it where the label shows it cut short (and holds
  // the whole as its accessible name), else its text.
  QString Sentence() const {
    const QString whole = Label()->accessibleName();
    return whole.isEmpty() ? Label()->text() : whole;
  }
};

QAccessibleInterface* OurInterface(const QString& /*className*/, QObject* object) {
  if (!object->isWidgetType()) return nullptr;
  const QVariant role = object->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (role.toInt() == QAccessible::Chart) return new QAccessibleWidget(widget, QAccessible::Chart);
  if (auto* label = qobject_cast<QLabel*>(widget)) return new TAccessibleSentence(label);
  return nullptr;
}

void InstallOnce() {
  static const bool installed = [] {
    QAccessible::installFactory(OurInterface);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace

void MakeSentenceAccessible(QLabel* label, const QString& what) {
  InstallOnce();
  label->setProperty(kRoleProperty, static_cast<int>(QAccessible::StaticText));
  label->setAccessibleDescription(what);
}

void MakeChartAccessible(QWidget* widget) {
  InstallOnce();
  widget->setProperty(kRoleProperty, static_cast<int>(QAccessible::Chart));
}

}  // namespace morvena
