#include "QtWorkspace.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

bool QtWorkspace::OpenURL(const std::string& url) {
  // Strict parsing, like the original URL constructor: no guessing, no repairs.
  const QUrl target(QString::fromStdString(url), QUrl::StrictMode);
  if (!target.isValid() || target.isRelative()) return false;
  return QDesktopServices::openUrl(target);
}
