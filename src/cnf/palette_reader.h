// The palette file reader: appends one palette file's colours to the merged colour table, for
// all ten palette groups at once.
#pragma once

// 0 = read; 1 = the file did not open; 2 = "Bad Palette File"; 3 = "Too many palette files";
// 4 = "Too many colors".
int ReadPaletteFile(const char* path);
