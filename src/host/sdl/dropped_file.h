// A file dropped on the window, as SDL hands it over.
#pragma once

#include <string>

// Takes the file's name from SDL (and frees it): its path when it is a set (set_words.h
// IsSetFile), else "" after saying on the error stream that it is not opened.
std::string TakeDroppedSet(char* file);
