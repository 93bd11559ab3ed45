// The command line: options first wherever they stand, then the configuration named by the file
// arguments, completed by the search for a default configuration.
#pragma once

// Why ProcessArguments stops: the usage text was asked for and shown, or an archive could not be
// taken (the work directory was not made, or no archiver was found; said), which is a failure.
constexpr int kUsageShown = 1, kArchiveNotTaken = 2;

// 0 = go on; kUsageShown or kArchiveNotTaken = stop.
int ProcessArguments(int argc, char** argv);

// Takes one non-option argument: a configuration's name, or an LZH archive, which is extracted
// into the work directory (created for the first one). 0 = taken; 1 = the work directory was not
// created; 2 = no archiver was found.
int AddFileArgument(const char* argument);

struct CnfName {
  char name[9];
  char extension[5];
};

// Completes CnfFileName in CnfDirectory: the ".cnf" extension, a wildcard resolved to the first
// match, or "kiss.cnf" / the first ".cnf" file when nothing is named. Never fails; the result may
// be empty or name a file that does not exist.
CnfName FindDefaultCnf();
