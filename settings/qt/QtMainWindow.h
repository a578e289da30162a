#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "MainWindow.h"

class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

namespace settings {

// The settings window: device and language pop-ups above the tabs, a status line below.
// What it shows comes from the controller; the user's choices go back through the handlers.
class QtMainWindow : public QWidget, public MainWindow {
 public:
  struct Handlers {
    std::function<void(int64_t tag)> deviceChosen;
    std::function<void(int64_t tag)> languageChosen;
    std::function<void(const std::string& identifier)> tabChosen;
    std::function<void()> restoreShipped;
    // Closing the window: are there unsaved changes, save them all, and the question to ask.
    std::function<bool()> unsavedChanges;
    std::function<bool()> saveAll;
    std::function<std::string()> closeQuestion;
  };

  explicit QtMainWindow(QWidget* parent = nullptr);

  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  // The page a tab identifier shows; the window takes it as a child.
  void AddPage(const std::string& identifier, QWidget* page);

  void ShowDeviceList(const std::vector<PopUpItem>& items, int selected) override;
  void ShowLanguageList(const std::vector<PopUpItem>& items, int selected) override;
  void ShowCaptions(const std::string& deviceCaption, const std::string& languageCaption) override;
  void ShowTabs(const std::vector<TabItem>& tabs) override;
  void ShowSelectedTab(int index) override;
  void ShowStatus(const std::string& text, bool failure) override;
  void ShowDamagedDocument(const std::string& text, const std::string& restoreCaption) override;

  QComboBox* DeviceList() const { return m_pbDeviceList; }
  QComboBox* LanguageList() const { return m_pbLanguageList; }
  QTabWidget* Tabs() const { return m_tvMenuTab; }
  QLabel* Status() const { return status_; }
  // The damaged-file notice above the tabs and its restore button.
  QFrame* DamageNotice() const { return damage_; }
  QLabel* DamageText() const { return damageText_; }
  QPushButton* RestoreShipped() const { return btRestore_; }
  // The Apply / Discard / Cancel question while the window is asked to close; nullptr otherwise.
  QMessageBox* CloseQuestion() const { return closeQuestion_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Fill(QComboBox* box, const std::vector<PopUpItem>& items, int selected);

  QLabel* m_stfDevice;
  QLabel* m_stfLanguage;
  QComboBox* m_pbDeviceList;
  QComboBox* m_pbLanguageList;
  QTabWidget* m_tvMenuTab;
  QLabel* status_;
  QFrame* damage_;
  QLabel* damageText_;
  QPushButton* btRestore_;
  QPointer<QMessageBox> closeQuestion_;
  bool closeAnswered_ = false;
  std::map<std::string, QWidget*> pages_;
  Handlers handlers_;
};

}  // namespace settings
