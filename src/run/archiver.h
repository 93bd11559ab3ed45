// Running the LZH archiver on an archive, and on the archives that come out of archives.
#pragma once

// Keeps ArchiverChoice, or when it is above 2 looks for LHE.COM, LFD.EXE and LHA.EXE in the
// current directory and along PATH. 0 = an archiver is chosen; 2 = none was found (printed).
int ChooseArchiver();

// "ARCHIVER e -OPTIONS ARCHIVE WORKDIR\" through the command interpreter, printed first with
// ">". A line longer than the interpreter takes is refused with a message, never cut.
void RunArchiver(const char* archive);

// Extracts one of the archives the user named into the work directory; its size raises what the
// archives may write there in all.
void ExtractGivenArchive(const char* archive);

// Extracts every .LZH file of the work directory there and deletes it, round after round while
// archives come out of archives, at most 8 rounds deep and while the archives have written no more
// than allowed in all (said when either stops it); stops at one that cannot be deleted.
void ExtractNestedArchives();
