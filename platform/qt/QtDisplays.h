#pragma once

#include <QObject>
#include <functional>
#include <set>
#include <vector>

#include "Displays.h"

class QScreen;

// The screens of the Qt GUI application, main (primary) screen first, in logical pixels and
// moved so that the main screen's top-left corner is the origin, as the programs expect.
// Without a QGuiApplication there are no displays and no changes.
class QtDisplays : public Displays {
 public:
  QtDisplays();
  ~QtDisplays() override;
  QtDisplays(const QtDisplays&) = delete;
  QtDisplays& operator=(const QtDisplays&) = delete;

  std::vector<CGRectF> ActiveDisplays() const override;
  void OnChange(std::function<void()> handler) override;

 private:
  void Watch(QScreen* screen);
  void Changed();

  // Owns our connections: they end with it.
  QObject context_;
  std::set<QScreen*> watched_;
  std::vector<std::function<void()>> handlers_;
};
