#include "ReadOnlyField.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>

namespace settings {

namespace {

// Qt's own line-edit interface always reports an editable text; this one does not.
class ReadOnlyFieldAccessible : public QAccessibleWidget {
 public:
  explicit ReadOnlyFieldAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return static_cast<const QLineEdit*>(widget())->text();
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<const QLineEdit*>(widget())->text();
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    return state;
  }
};

QAccessibleInterface* ReadOnlyFieldFactory(const QString& key, QObject* object) {
  if (key == QLatin1String("settings::ReadOnlyField") && object && object->isWidgetType())
    return new ReadOnlyFieldAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

ReadOnlyField::ReadOnlyField(QWidget* parent) : QLineEdit(parent) {
  static const bool installed = (QAccessible::installFactory(&ReadOnlyFieldFactory), true);
  (void)installed;
  setReadOnly(true);
  setFrame(false);
  MatchWindow();
}

void ReadOnlyField::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) MatchWindow();
}

void ReadOnlyField::MatchWindow() {
  // Setting the palette sends another palette change: only the first one is answered.
  if (matching_) return;
  matching_ = true;
  QPalette shown = palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    shown.setColor(group, QPalette::Base, shown.color(group, QPalette::Window));
  setPalette(shown);
  matching_ = false;
}

}  // namespace settings
