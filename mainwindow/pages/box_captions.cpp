/*
 * Gives box i caption i for each caption given; later boxes keep their captions.
 */
#include "mainwindow/pages/box_captions.h"

void CaptionBoxes(platform::forms::ControlArray<platform::forms::CheckBox>& boxes,
                  const std::vector<const char*>& captions) {
  for (std::size_t i = 0; i < captions.size(); ++i) boxes(static_cast<int>(i)).Caption(captions[i]);
}
