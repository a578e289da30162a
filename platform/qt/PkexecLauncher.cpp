#include "PkexecLauncher.h"

#include <QProcess>
#include <QStringList>

bool PkexecLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList words{QString::fromStdString(program)};
  for (const auto& a : arguments) words << QString::fromStdString(a);
  return QProcess::startDetached(QStringLiteral("pkexec"), words);
}
