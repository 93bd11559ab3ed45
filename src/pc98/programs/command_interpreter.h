// The stand-in's command interpreter, COMMAND.COM: one command line, or a batch file line by
// line. It is not a host shell: a line is a program and its words, and nothing in it is expanded.
#pragma once

#include <string>
#include <vector>

// "COMMAND.COM /C line" runs the line; without /C the interpreter reads lines from the console
// until EXIT. Answers the exit status of the last program run (0 after internal commands).
int CommandInterpreterMain(const std::vector<std::string>& args);

// Runs one line: "@" hides it, ECHO, REM, CD, CLS, PAUSE are done here, and any other first word
// is a program found by DosFindProgram (a batch file runs line by line). Lines with a pipe or a
// redirection, and internal commands this interpreter does not have, are reported and skipped.
int RunCommandLine(const std::string& line);
