#include "app/field_filling.h"

#include <QLineEdit>

#include <cstddef>

#include "app/form1.h"

namespace morvena {

void FillFields(TForm1& form, const TFieldTexts& texts) {
  const auto fields = form.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const QString text = QString::fromStdString(texts[i]);
    if (fields[i]->text() == text) continue;
    // A field whose whole text was selected (the first field as the window
    // opens) has its new text selected, so typing replaces it as before.
    const bool wholeSelected = fields[i]->hasSelectedText() && fields[i]->selectedText() == fields[i]->text();
    fields[i]->setText(text);
    if (wholeSelected) fields[i]->selectAll();
  }
}

}  // namespace morvena
