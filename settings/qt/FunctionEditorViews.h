#pragma once

#include <QPointer>

#include "FunctionEditorSource.h"
#include "KeyboardLayout.h"

class LanguageXml;

namespace settings {

class FcClickGpView;
class FcDPIView;
class FcHardwareKeyStrokeView;
class FcKeyStrokeView;
class FcLaunchURLView;
class FcOpenItemView;
class FcSmartSearchView;
class ItemChooser;
class SpecFlyingScrollView;
class SpecQuickScrollView;
class SpecTurboScrollView;

// The application's one instance of each parameter editor. The views re-parent them into
// their own containers, so an editor dies with a container that is destroyed; the rest are
// deleted here.
class FunctionEditorViews : public FunctionEditorSource {
 public:
  // The layout and the chooser must outlive this.
  FunctionEditorViews(const KeyboardLayout& layout, ItemChooser& chooser);
  ~FunctionEditorViews() override;
  FunctionEditorViews(const FunctionEditorViews&) = delete;
  FunctionEditorViews& operator=(const FunctionEditorViews&) = delete;

  FcBaseView* Editor(FunctionEditor which) const override;
  FcBaseView* Special(SpecialOption which) const override;
  void SetDPIMenu(const UIDPIMenuXml* menu) override;
  // The language must outlive its use by the editors (until the next call).
  void SetLanguage(const LanguageXml& language) override;

  FcClickGpView* Click() const;
  FcOpenItemView* OpenItem() const;
  FcLaunchURLView* LaunchURL() const;
  FcSmartSearchView* SmartSearch() const;
  FcKeyStrokeView* KeyStroke() const;
  FcHardwareKeyStrokeView* HardwareKeyStroke() const;
  FcDPIView* DPI() const;

 private:
  template <class F>
  void ForEach(F&& f) const;

  QPointer<FcClickGpView> m_Click;
  QPointer<FcOpenItemView> m_OpenItem;
  QPointer<FcLaunchURLView> m_LaunchURL;
  QPointer<FcSmartSearchView> m_SmartSearch;
  QPointer<FcKeyStrokeView> m_KeyStroke;
  QPointer<FcHardwareKeyStrokeView> m_HardwareKeyStroke;
  QPointer<FcDPIView> m_DPI;
  QPointer<SpecTurboScrollView> turboScroll_;
  QPointer<SpecQuickScrollView> quickScroll_;
  QPointer<SpecFlyingScrollView> m_FlyingScroll;
};

}  // namespace settings
