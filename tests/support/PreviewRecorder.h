#pragma once

#include "print/PageModel.h"
#include "print/Preview.h"

namespace testsupport {

// Stands in for the preview while it lives: lays each report shown out completely and keeps
// its pages.
class PreviewRecorder {
 public:
  PreviewRecorder();
  ~PreviewRecorder();

  int shown() const { return shown_; }
  // The pages of the last report shown.
  const print::PageModel& model() const { return model_; }

 private:
  print::PreviewHandler previous_;
  int shown_ = 0;
  print::PageModel model_;
};

}  // namespace testsupport
