// Running the LZH archiver on an archive, and on the archives that come out of archives.
#pragma once

// Keeps ArchiverChoice, or when it is above 2 looks for LHE.COM, LFD.EXE and LHA.EXE in the
// current directory and along PATH. 0 = an archiver is chosen; 2 = none was found (printed).
int ChooseArchiver();

// "ARCHIVER e -OPTIONS ARCHIVE WORKDIR\" through the command interpreter, printed first with
// ">". A line longer than the interpreter takes is refused with a message, never cut.
void RunArchiver(const char* archive);

// Extracts every .LZH file of the work directory there and deletes it, until none is left; stops
// at one that cannot be deleted.
void ExtractNestedArchives();
