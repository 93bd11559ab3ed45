// The temporary work directory that archives are extracted into, and its removal at exit.
#pragma once

#include <cstdint>

// Names and creates WorkDirectory for the first archive: /w, else TMP, else TEMP, else the
// archive's own directory, then "ZEBTMP$0" with its digit raised while the name is taken; sets
// the archives-extracted flag and registers RemoveWorkDirectory as an exit action.
// 0 = created; 1 = not created (the message is printed).
int CreateWorkDirectory(const char* archive);

// Deletes WorkDirectory with everything in it.
void RemoveWorkDirectory();

// The bytes of the files in WorkDirectory and below it.
uint64_t WorkDirectoryBytes();
