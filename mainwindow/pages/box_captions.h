#pragma once
// A section page's boxes take their designed captions in box order.
#include <vector>

#include "platform/forms/forms.h"

void CaptionBoxes(platform::forms::ControlArray<platform::forms::CheckBox>& boxes,
                  const std::vector<const char*>& captions);
