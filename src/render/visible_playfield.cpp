#include "render/compositor.h"
#include "screen/view_layout.h"

void ComposeVisiblePlayfield() {
  ComposeRect(static_cast<int16_t>(ViewLeft + ScrollOriginX), static_cast<int16_t>(ViewTop + ScrollOriginY),
              static_cast<int16_t>(ViewRight - ViewLeft + 1), static_cast<int16_t>(ViewBottom - ViewTop + 1));
}
