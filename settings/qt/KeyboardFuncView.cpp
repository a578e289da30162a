#include "KeyboardFuncView.h"

#include "KeyboardXmlManager.h"

namespace settings {

namespace {

const char* KeyboardRowImage(std::string_view) { return "blue.png"; }

const FunctionViewConfig kKeyboardConfig{.objectName = "KeyboardFuncView",
                                         .uiIndexBase = 400,
                                         .pictureFolder = "BMP/Keyboard",
                                         .rowImage = &KeyboardRowImage,
                                         .editors = kSharedFunctionEditors,
                                         .specialOptions = false,
                                         .hideFunctionWithoutOne = true};

}  // namespace

KeyboardFuncView::KeyboardFuncView(const FunctionViewServices& services, QWidget* parent)
    : DocumentFunctionView(kKeyboardConfig, services, parent) {}

}  // namespace settings
