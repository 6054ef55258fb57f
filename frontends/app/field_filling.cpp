#include "app/field_filling.h"

#include <QLineEdit>

#include <cstddef>

#include "app/form1.h"

namespace morvena {

void FillFields(TForm1& form, const TFieldTexts& texts) {
  const auto fields = form.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const QString text = QString::fromStdString(texts[i]);
    if (fields[i]->text() != text) fields[i]->setText(text);
  }
}

}  // namespace morvena
