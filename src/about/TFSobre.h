#pragma once

#include <QDialog>
#include <QPixmap>
#include <memory>

struct Station;
namespace Ui {
class TFSobre;
}

// The about box: the version and the support contact of the station's contact lines, with
// the web page and the e-mail address opened by the shell (by click, or Enter/Space when
// focused).
class TFSobre : public QDialog {
  Q_OBJECT
 public:
  explicit TFSobre(const Station& station, QWidget* parent = nullptr);
  ~TFSobre() override;

  // The box's picture: an order pad with a pen, drawn here.
  static QPixmap picture(int size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openLink(QObject* label);

  std::unique_ptr<Ui::TFSobre> ui_;
};
