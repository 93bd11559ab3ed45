// The two colours that popups draw with, taken from the set's own palette: the ones nearest to
// white (text and frames) and to black (backgrounds).
#pragma once

#include <cstdint>

extern uint16_t TextColour;
extern uint16_t BackColour;

// The colour of the current set view's palette group nearest to (r, g, b); the lowest index wins
// a tie.
uint16_t NearestColour(uint8_t r, uint8_t g, uint8_t b);
// TextColour and BackColour for the palette as it is now.
void ChooseUiColours();
