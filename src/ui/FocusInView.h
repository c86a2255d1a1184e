#pragma once

class QScrollArea;

namespace ui {

// Scrolls `area` to whichever control inside it takes the focus, however it came there (Tab,
// Enter, a check that puts the focus back on a refused field), so that the field being typed
// in always shows.
void keepFocusInView(QScrollArea* area);

}  // namespace ui
