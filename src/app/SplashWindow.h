#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class SplashWindow;
}

// Shown while the program starts; the main window closes it when it is first shown.
class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  // `executableFolder` is where contato.ini would be.
  explicit SplashWindow(const QString& executableFolder, QWidget* parent = nullptr);
  ~SplashWindow() override;

  // The bottom line: empty when the station has its own contato.ini, else the maker's name.
  QString bottomText() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::SplashWindow> ui_;
  QString executableFolder_;
};
