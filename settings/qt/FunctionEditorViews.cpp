/*
 * Creates one widget per parameter editor and lends them out by enum value or by typed accessor.
 * Borrowers re-parent the widgets, so a borrower that is destroyed takes the editors inside it
 * along; the guarded pointers then read as null and the lookups return null. Language changes and
 * the final deletion go through ForEach, which skips editors already gone.
 */
#include "FunctionEditorViews.h"

#include "FcClickGpView.h"
#include "FcDPIView.h"
#include "FcHardwareKeyStrokeView.h"
#include "FcKeyStrokeView.h"
#include "FcLaunchURLView.h"
#include "FcOpenItemView.h"
#include "FcSmartSearchView.h"
#include "SpecFlyingScrollView.h"
#include "SpecQuickScrollView.h"
#include "SpecTurboScrollView.h"

namespace settings {

// The editors start without a parent, so nothing in Qt's object tree frees them until a view takes
// them.
FunctionEditorViews::FunctionEditorViews(const KeyboardLayout& layout, ItemChooser& chooser)
    : m_Click(new FcClickGpView),
      m_OpenItem(new FcOpenItemView(chooser)),
      m_LaunchURL(new FcLaunchURLView),
      m_SmartSearch(new FcSmartSearchView),
      m_KeyStroke(new FcKeyStrokeView(layout)),
      m_HardwareKeyStroke(new FcHardwareKeyStrokeView(layout)),
      m_DPI(new FcDPIView),
      turboScroll_(new SpecTurboScrollView),
      quickScroll_(new SpecQuickScrollView),
      m_FlyingScroll(new SpecFlyingScrollView) {}

// The list copies the raw pointers once, before the first call of f. An f that deletes must
// therefore not destroy a later editor along with the current one.
template <class F>
void FunctionEditorViews::ForEach(F&& f) const {
  for (FcBaseView* editor : std::initializer_list<FcBaseView*>{
           m_Click, m_OpenItem, m_LaunchURL, m_SmartSearch, m_KeyStroke, m_HardwareKeyStroke, m_DPI, turboScroll_,
           quickScroll_, m_FlyingScroll}) {
    if (editor) f(*editor);
  }
}

FunctionEditorViews::~FunctionEditorViews() {
  // An editor still sitting in a container can be deleted directly: a QObject removes itself from
  // its parent.
  ForEach([](FcBaseView& editor) { delete &editor; });
}

FcClickGpView* FunctionEditorViews::Click() const { return m_Click; }
FcOpenItemView* FunctionEditorViews::OpenItem() const { return m_OpenItem; }
FcLaunchURLView* FunctionEditorViews::LaunchURL() const { return m_LaunchURL; }
FcSmartSearchView* FunctionEditorViews::SmartSearch() const { return m_SmartSearch; }
FcKeyStrokeView* FunctionEditorViews::KeyStroke() const { return m_KeyStroke; }
FcHardwareKeyStrokeView* FunctionEditorViews::HardwareKeyStroke() const { return m_HardwareKeyStroke; }
FcDPIView* FunctionEditorViews::DPI() const { return m_DPI; }

FcBaseView* FunctionEditorViews::Editor(FunctionEditor which) const {
  switch (which) {
    case FunctionEditor::Click: return m_Click;
    case FunctionEditor::OpenItem: return m_OpenItem;
    case FunctionEditor::LaunchURL: return m_LaunchURL;
    case FunctionEditor::SmartSearch: return m_SmartSearch;
    case FunctionEditor::KeyStroke: return m_KeyStroke;
    case FunctionEditor::HardwareKeyStroke: return m_HardwareKeyStroke;
    case FunctionEditor::DPI: return m_DPI;
    case FunctionEditor::None: break;
  }
  // Reached for None. A named editor can give null too, once it has been destroyed.
  return nullptr;
}

FcBaseView* FunctionEditorViews::Special(SpecialOption which) const {
  switch (which) {
    case SpecialOption::TurboScroll: return turboScroll_;
    case SpecialOption::QuickScroll: return quickScroll_;
    case SpecialOption::FlyingScroll: return m_FlyingScroll;
  }
  return nullptr;
}

void FunctionEditorViews::SetDPIMenu(const UIDPIMenuXml* menu) {
  if (m_DPI) m_DPI->SetMenuUI(menu);
}

void FunctionEditorViews::SetLanguage(const LanguageXml& language) {
  ForEach([&](FcBaseView& editor) { editor.SetLanguage(&language); });
}

}  // namespace settings
