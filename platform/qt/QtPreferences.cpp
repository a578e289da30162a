/*
 * Reads the system's interface languages and reduces each tag to its lower-case language part,
 * keeping the order and the first of any repeats.
 */
#include "QtPreferences.h"

#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>

std::vector<std::string> QtPreferences::PreferredLanguages() const {
  std::vector<std::string> tags;
  for (const QString& tag : QLocale::system().uiLanguages()) tags.push_back(tag.toStdString());
  return ShortCodes(tags);
}

std::vector<std::string> QtPreferences::ShortCodes(const std::vector<std::string>& tags) {
  std::vector<std::string> out;
  for (const std::string& tag : tags) {
    const QString qtag = QString::fromStdString(tag);
    // "en-Latn-US" and "en_GB" both give "en", which is listed once.
    QString language = qtag.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0).toLower();
    if (language.isEmpty() || language == QLatin1String("c") || language == QLatin1String("posix")) continue;
    std::string code = language.toStdString();
    if (code == "zh") {
      // The script comes from the whole tag, so "zh-TW" gives "zh-Hant" though it names no script.
      const QLocale locale(qtag);
      code += locale.script() == QLocale::TraditionalHanScript ? "-Hant" : "-Hans";
    }
    if (std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
  }
  return out;
}
