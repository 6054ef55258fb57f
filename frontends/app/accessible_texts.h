#pragma once
// What a screen reader finds in the analysis and motion windows beyond Qt's
// own: a label that says something (a heading, a sentence, a note, the
// speed) is read as its text, with what it is as its description and its
// text behind a text interface, so a reader can speak and walk it; a plot of
// the analysis is a chart whose description tells what it shows and its
// range. Nothing here changes what is seen or which keys do what.

#include <QString>

class QLabel;
class QWidget;

namespace morvena {

// `label` is read as its text (whatever it says now; where it shows its text
// cut short, the whole as set as its accessible name), described as `what`
// ("Run status").
void MakeSentenceAccessible(QLabel* label, const QString& what);

// `widget` is a chart to assistive technology, named and described as set on
// it.
void MakeChartAccessible(QWidget* widget);

}  // namespace morvena
