#include "app/application_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QFileInfoList>

namespace morvena {

QIcon ApplicationIcon(const QString& appId) {
  // Each size has a folder of its own, so every render keeps its own pixels
  // instead of one being scaled.
  QIcon icon;
  const QDir renders(QStringLiteral(":/icons"));
  for (const QFileInfo& size : renders.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    icon.addFile(size.filePath() + u'/' + appId + QStringLiteral(".png"));
  }
  return icon.isNull() ? QIcon::fromTheme(appId) : icon;
}

}  // namespace morvena
