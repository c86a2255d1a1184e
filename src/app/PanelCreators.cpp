#include "app/PanelCreators.h"

#include "app/AppObjects.h"

const QHash<QString, PanelCreator>& panelCreators() {
  static const QHash<QString, PanelCreator> creators = {
  };
  return creators;
}
