#pragma once

#include <functional>

#include "support/ScriptedDialogs.h"

// Scripted dialogs that run `duringPreview` while a report's preview is open, before it is
// laid out: what the user or another station does while a preview shows.
struct PreviewHook : testsupport::ScriptedDialogs {
  std::function<void()> duringPreview;

  void preview(std::shared_ptr<print::PageModelBuilder> pages, QWidget* parent) override {
    if (auto hook = std::exchange(duringPreview, nullptr)) hook();
    ScriptedDialogs::preview(std::move(pages), parent);
  }
};
