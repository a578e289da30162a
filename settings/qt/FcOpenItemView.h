#pragma once

#include <QPointer>
#include <string>

#include "BaseView.h"
#include "FcBaseView.h"

class QLabel;
class QPushButton;

namespace settings {

class ItemChooser;

// The file or folder that "OpenItem" opens, stored as a percent-encoded "file:" URL.
class FcOpenItemView : public FcBaseView {
 public:
  // The chooser must outlive the editor.
  explicit FcOpenItemView(ItemChooser& chooser, QWidget* parent = nullptr);
  ~FcOpenItemView() override;

  void SetParent(BaseView* parent) override;
  void SetLanguage(const LanguageXml* language) override;
  void SetParam(const std::string& param1, const std::string& param2, bool enable) override;
  void CancelSheet() override;

  void SetAppFile(const std::string& file) { m_File = file; }
  const std::string& GetAppFile() const { return m_File; }
  void OnSetButton();
  // The chooser's answer: a local path.
  void ChooserDidEnd(const QString& path);

  QLabel* m_tfOpenItem;
  QLabel* m_tfItemName;
  QPushButton* m_btSet;

 private:
  ItemChooser& chooser_;
  QPointer<BaseView> m_Parent;
  std::string m_File;
};

}  // namespace settings
