#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
QClipboard* DesktopClipboard() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  return QGuiApplication::clipboard();
}
}  // namespace

void QtClipboard::Clear() {
  if (QClipboard* clipboard = DesktopClipboard()) clipboard->clear();
}

bool QtClipboard::GetText(std::u16string& text) {
  QClipboard* clipboard = DesktopClipboard();
  if (!clipboard) return false;
  const QMimeData* data = clipboard->mimeData();
  if (!data || !data->hasText()) return false;
  const QString s = data->text();
  text.assign(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
  return true;
}
