#pragma once

#include <QWidget>
#include <string>

class LanguageXml;

namespace settings {

class BaseView;

// Base of every parameter editor. There is one instance of each; the active function view
// shows it in its own container and is its parent until another view takes it.
class FcBaseView : public QWidget {
 public:
  using QWidget::QWidget;

  // The view to report to; nullptr while no view holds the editor.
  virtual void SetParent(BaseView* parent) { (void)parent; }
  // Keep the language (it outlives the editor's use of it) and re-caption.
  virtual void SetLanguage(const LanguageXml* language) { (void)language; }
  // Show the function's two parameters; enable says whether the user may change them.
  virtual void SetParam(const std::string& param1, const std::string& param2, bool enable) {
    (void)param1, (void)param2, (void)enable;
  }
  // The special mouse options: value 1 ticks the box.
  virtual void SetSpecParam(int value, bool enable) { (void)value, (void)enable; }
  // Close an open sheet or chooser without an answer: the selection it was opened for changed.
  virtual void CancelSheet() {}
};

}  // namespace settings
