// The viewer's menu bar: cel 0 of the set, belonging to object 0, drawn at the top centre of the
// screen in front of every other cel.
#pragma once

// Composes the menu bar's rectangle: object 0's place in set view 0, cel 0's size. Whoever
// changes, hides or moves the bar redraws it through this.
void ComposeMenuBar();
