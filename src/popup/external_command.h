// The one way the viewer runs another program: the command shell, "panic.bat", the editor, a
// comment's command, FKiSS SHELL and the external PCM player.
#pragma once

// The most arguments a program is given after its own path; further words are dropped.
constexpr int kMaxCommandArguments = 18;

// Runs commandLine (empty: the command shell) after giving back what the viewer holds, and takes
// it all back afterwards. directory is the configuration's; keepPicture leaves the set on the
// monitor, useSetDirectory runs the program there, reportFailure shows a failure in a window.
// Answers non-zero for every non-empty command line: where the splitting into arguments stopped,
// the line's length unless it had more words than a program is given.
int RunExternalCommand(const char* directory, const char* commandLine, int keepPicture,
                       int useSetDirectory, int reportFailure);

// Makes path the current directory, and its drive the current drive when it names one; nothing
// for an empty path. A final "\" goes, except from a root ("\", "A:\").
void ChangeDirectory(const char* path);
