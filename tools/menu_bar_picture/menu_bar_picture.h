// The picture of the menu bar for the README: the bar cut out of a screenshot of the viewer,
// enlarged, with numbers above and below that point at what its parts do.
#pragma once

#include "host/picture/picture_capture.h"

// The bar sits at the top centre of the screen. Numbered, from the top strip: 1 the set views'
// row, 3 display modes, 4 documents, 5 the save menu; from the bottom strip: 2 the palette
// groups' row, 6 restoring positions, 7 another configuration.
RgbImage MenuBarPicture(const RgbImage& screen);

// How much the bar is enlarged, and the numbers drawn with the bar's own digits.
constexpr int kMenuBarPictureScale = 3;
constexpr int kMenuBarLabelScale = 2;
