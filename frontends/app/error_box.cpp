#include "app/error_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "model/fault.h"

namespace morvena {

QString ApplicationTitle(const QString& programPath) {
  const QString fileName = QFileInfo(programPath).fileName();
  const QString name = fileName.left(fileName.indexOf(u'.'));  // the whole name when it has no full stop
  return name.left(1) + name.mid(1).toLower();
}

std::unique_ptr<QMessageBox> MakeErrorBox(std::string_view message, QWidget* owner) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical,
                                           ApplicationTitle(QCoreApplication::applicationFilePath()),
                                           QString::fromStdString(ReportedMessage(message)), QMessageBox::Ok, owner);
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  return box;
}

}  // namespace morvena
