// The one gate every external program passes before it starts: a program that lies in the set's
// folder, or in the current folder (where a set is unpacked or downloaded), came with the set and
// is the set's code, whoever starts it: the space bar, the editor, a comment command, SHELL, the
// external PCM player, the archiver. A program found along the user's PATH, or built in, is the
// user's own.
#pragma once

// Whether the program at programPath (a DOS path as the program search answered it, before any
// change of directory) lies in setDirectory (empty: no set folder yet) or in the current folder.
// The folders are compared by their true names, so "." and "..", another spelling of the same
// folder or a link to it are the same folder. A link that lies in the set's folder is the set's
// whatever it points to.
bool ProgramLiesWithTheSet(const char* setDirectory, const char* programPath);

// True when the program may run for commandLine: at once for the user's own program, otherwise
// after the question of ConsentToCommand (which /x answers).
bool ConsentToProgram(const char* setDirectory, const char* programPath, const char* commandLine);
