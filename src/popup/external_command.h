// The one way the viewer runs another program: the command shell, "panic.bat", the editor, a
// comment's command, FKiSS SHELL and the external PCM player.
#pragma once

// The most arguments a program is given after its own path; further words are dropped.
constexpr int kMaxCommandArguments = 18;

// Runs commandLine (empty: the command shell) after giving back what the viewer holds, and takes
// it all back afterwards. directory is the configuration's; keepPicture leaves the set on the
// monitor, useSetDirectory runs the program there, reportFailure shows a failure in a window.
// The program is looked for in directory first, then in the current directory and along PATH,
// and named from the root before anything changes; one that came with the set (ConsentToProgram)
// runs only with the user's consent.
// Answers non-zero for every non-empty command line that was not refused: where the splitting
// into arguments stopped, the line's length unless it had more words than a program is given.
int RunExternalCommand(const char* directory, const char* commandLine, int keepPicture,
                       int useSetDirectory, int reportFailure);

// A command the set's script wrote (SHELL, the external player of SOUND): asks the user first
// (ConsentToCommand), whatever program it names, then runs as RunExternalCommand(directory,
// commandLine, keepPicture, 1, 0). 0 when the user did not agree.
int RunScriptCommand(const char* directory, const char* commandLine, int keepPicture);

// Makes path the current directory, and its drive the current drive when it names one; nothing
// for an empty path. A final "\" goes, except from a root ("\", "A:\").
void ChangeDirectory(const char* path);
