// A problem of the configuration line being read, reported with the file's name and the line.
#pragma once

// "%s(%d): %s\n" on standard error with CnfFileName and LineNumber.
void ReportLineError(const char* message);
