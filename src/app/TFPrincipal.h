#pragma once

#include <QMainWindow>
#include <memory>

#include "app/Station.h"

class AppObjects;
class QLabel;
namespace Ui {
class TFPrincipal;
}

// The main window. Its creation decides the station mode (StationStartup); it holds the
// station state that the other screens read.
class TFPrincipal : public QMainWindow {
  Q_OBJECT
 public:
  // Runs the start-up of the station against app's working database; check started().
  explicit TFPrincipal(AppObjects& app, QWidget* parent = nullptr);
  ~TFPrincipal() override;

  // False when the start-up failed and its error was shown: the program must end.
  bool started() const { return started_; }

  Station& station();
  const Station& station() const;

  // Enables or disables together the refresh and export commands (toolbar and menu).
  void habilita_server(bool enabled);
  // On a notebook, disables the server-only buttons of `window`, those of the list panels
  // embedded in it included.
  void carrega_config_note(QWidget* window);
  // Reopens the shared lookup lists and reads the packaging option.
  void carrega_query();

  // Text of a status-bar panel, 0 to 2.
  QString statusText(int panel) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void setUpStatusBar();

  AppObjects& app_;
  std::unique_ptr<Ui::TFPrincipal> ui_;
  QLabel* status_[3] = {};
  bool started_ = false;
  bool shown_ = false;
};
