// What map, unmap and altmap with a variable for the object need of the script's reading: the set
// views each cel's line gave it, kept once a script has such a map, and forgotten with the script.
#pragma once

void KeepLineMasks();
void ForgetLineMasks();
