// DOS console input for the program: whether a key waits, and one key read without echo.
#pragma once

// The console status call: a yield point (pending interrupts come in, the host delivers keys),
// then non-zero when a key typed ahead waits in the console input.
int DosKbhit();
// The console read without echo: waits, yielding, for the oldest key typed ahead; 0 to 255.
int DosGetch();
// Direct console input (function 06h with DL = FFh): a yield point, then the oldest key typed
// ahead, or -1 when none waits. It is not the status call and is not counted as one, so that a
// front-end still tells a window that reads the mouse alone from the viewer waiting for a key.
int DosDirectInput();
