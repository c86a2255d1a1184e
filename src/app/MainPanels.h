#pragma once

#include <QString>
#include <QVector>

// One of the ten list panels of the main window: its object name, the name its grid's
// column layout is saved under (also the grid's hint), the title shown above it and the
// toolbar button pressed while it shows (BtNenhum, the hidden one, releases them all).
struct MainPanel {
  QString objectName;
  QString layoutName;
  QString title;
  QString button;
};

// The ten panels, in the order they are created and stacked.
const QVector<MainPanel>& mainPanels();
// The ten panels in the order their grid layouts are restored and saved (by layout name).
QVector<MainPanel> mainPanelsByLayout();
const MainPanel* findMainPanel(const QString& objectName);
