// How the stand-in finds a program by the word that names it, for the command interpreter and for
// the program's own search along PATH.
#pragma once

#include <string>

// A word with a directory part names that file only. A bare word is looked for in the current
// directory and then in each directory of PATH, in three rounds:
//  1. the DOS name: the word as written (any case) when it has an extension, else the word with
//     .COM, .EXE and .BAT in each directory;
//  2. a built-in program of that name (so LHA.EXE is the stand-in's archiver, not the host's lha);
//  3. a host program: the word without its .COM/.EXE/.BAT extension, or the bare word itself,
//     that the host can execute.
// Answers the DOS path to start (a built-in's "Z:\NAME"), or an empty string.
std::string DosFindProgram(const std::string& word);
