/*
 * Swaps in a preview handler that counts reports and keeps the last one's pages; it captures this
 * object, so the destructor puts the earlier handler back.
 */
#include "support/PreviewRecorder.h"

#include "print/PageModelBuilder.h"

namespace testsupport {

PreviewRecorder::PreviewRecorder() {
  previous_ =
      print::setPreviewHandler([this](std::shared_ptr<print::PageModelBuilder> builder, QWidget*) {
        ++shown_;
        model_ = builder->finish();
      });
}

PreviewRecorder::~PreviewRecorder() { print::setPreviewHandler(std::move(previous_)); }

}  // namespace testsupport
