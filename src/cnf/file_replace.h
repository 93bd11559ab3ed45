// Putting a freshly written file in the place of an old one, which becomes its backup, and the
// whole-file copy and comparison that saving a configuration needs.
#pragma once

// Makes `fresh` the new `target` and the old target the `backup`, replacing an older backup. Each
// step leaves the target's old text under one of the names: when a rename fails, what was moved
// is put back. 0 = done; 1 = failed, and `target` holds its old text (the older backup may be gone).
int ReplaceKeepingBackup(const char* target, const char* backup, const char* fresh);

struct DosFile;

// Closes a file just written once its bytes are on the disk (flushed, then committed through
// DOS), so that a power loss after it cannot leave the file short. 0 = done; 1 = a write, the
// commit or the close failed (the file is closed all the same).
int CloseCommitted(DosFile* file);

// Copies the bytes of `from` into a new file `to`, committed as above. 0 = done; 1 = not opened, or not written in
// full (the copy may be left partly written).
int CopyWholeFile(const char* from, const char* to);

// Whether both files open and hold the same bytes.
bool SameFileContent(const char* a, const char* b);
