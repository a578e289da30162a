/*
 * Defines the pen tab through configuration alone: it passes the shared editor set, with special
 * options off, to DocumentFunctionView and adds no behaviour of its own.
 */
#include "PenFuncView.h"

#include "PenXmlManager.h"

namespace settings {

namespace {

// Ignores the button type, so pen rows all get the same picture.
const char* PenRowImage(std::string_view) { return "blue.png"; }

const FunctionViewConfig kPenConfig{.objectName = "PenFuncView",
                                    .uiIndexBase = 0,
                                    .pictureFolder = "BMP/Pen",
                                    .rowImage = &PenRowImage,
                                    .editors = kSharedFunctionEditors,
                                    .specialOptions = false,
                                    .hideFunctionWithoutOne = false};

}  // namespace

PenFuncView::PenFuncView(const FunctionViewServices& services, QWidget* parent)
    : DocumentFunctionView(kPenConfig, services, parent) {}

}  // namespace settings
