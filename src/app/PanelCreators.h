#pragma once

#include <QHash>
#include <QString>
#include <functional>

class AppObjects;
class ListPanel;
class QWidget;

using PanelCreator = std::function<ListPanel*(AppObjects& app, QWidget* parent)>;

// The list panel of each slot of the main window, by the panel's object name (FrClientes,
// FrCategorias, ...).
const QHash<QString, PanelCreator>& panelCreators();
