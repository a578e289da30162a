#include "QtDisplays.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

QtDisplays::QtDisplays() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return;
  for (QScreen* screen : QGuiApplication::screens()) Watch(screen);
  QObject::connect(app, &QGuiApplication::screenAdded, &context_, [this](QScreen* screen) {
    Watch(screen);
    Changed();
  });
  QObject::connect(app, &QGuiApplication::screenRemoved, &context_, [this](QScreen* screen) {
    watched_.erase(screen);
    Changed();
  });
  QObject::connect(app, &QGuiApplication::primaryScreenChanged, &context_, [this](QScreen*) { Changed(); });
}

QtDisplays::~QtDisplays() = default;

void QtDisplays::Watch(QScreen* screen) {
  if (!screen || !watched_.insert(screen).second) return;
  QObject::connect(screen, &QScreen::geometryChanged, &context_, [this](const QRect&) { Changed(); });
}

void QtDisplays::Changed() {
  // A handler may add another.
  auto handlers = handlers_;
  for (auto& h : handlers) h();
}

std::vector<CGRectF> QtDisplays::ActiveDisplays() const {
  std::vector<CGRectF> out;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return out;
  QScreen* main = QGuiApplication::primaryScreen();
  if (!main) return out;
  const QPoint origin = main->geometry().topLeft();
  auto add = [&](const QScreen* screen) {
    const QRect r = screen->geometry().translated(-origin);
    out.push_back(CGRectF{static_cast<float>(r.x()), static_cast<float>(r.y()), static_cast<float>(r.width()),
                          static_cast<float>(r.height())});
  };
  add(main);
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != main) add(screen);
  return out;
}

void QtDisplays::OnChange(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
