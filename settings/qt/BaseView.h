#pragma once

#include <QWidget>
#include <string>

namespace settings {

// A tab page that shows the shared parameter editors. The shown editor reports the user's
// changes here; the function views store them in the selected button.
class BaseView : public QWidget {
 public:
  using QWidget::QWidget;

  // The user changed the parameters of the shown function.
  virtual void FunctionParamChange(const std::string& group, const std::string& name, const std::string& param1,
                                   const std::string& param2) {
    (void)group, (void)name, (void)param1, (void)param2;
  }
  // A special setting of the selected button changed (key such as "MouseTurboScrollButton", 1 or 0).
  virtual void SpecialParamChange(const std::string& key, int number) { (void)key, (void)number; }
};

}  // namespace settings
