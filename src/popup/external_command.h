// The one way the viewer runs another program: the command shell, "panic.bat", the editor, a
// comment's command, FKiSS SHELL and the external PCM player.
#pragma once

// Runs commandLine (empty: the command shell) after giving back what the viewer holds, and takes
// it all back afterwards. directory is the configuration's; keepPicture leaves the set on the
// monitor, useSetDirectory runs the program there, reportFailure shows a failure in a window.
// Answers non-zero for every non-empty command line.
int RunExternalCommand(const char* directory, const char* commandLine, int keepPicture,
                       int useSetDirectory, int reportFailure);
