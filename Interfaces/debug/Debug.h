#pragma once

#include "Interfaces/Interface.h"

// The debug library, dbg.so. Any thread may call it.

// Writes to standard error and adds the next file of the data folder's
// "errorlogs/errorlog00001.txt", "errorlog00002.txt" and so on. It returns.
TOVEK_EXPORT __attribute__((format(printf, 1, 2))) void Error(const char* format, ...);

// Deletes the error logs and the trace.
TOVEK_EXPORT void ClearErrorLogs();

// Adds a line to the data folder's "trace.txt".
TOVEK_EXPORT void _LogFunctionTrace(const char* prefix, const char* text);
