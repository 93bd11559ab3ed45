#include "screen/view_layout.h"

int16_t ScrollOriginX;
int16_t ScrollOriginY;
int16_t ViewLeft;
int16_t ViewTop;
int16_t ViewRight;
int16_t ViewBottom;
uint8_t ScrollFlags;
bool SetShown;
