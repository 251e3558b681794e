#pragma once

// How many processors this machine has, and this process may use.
namespace os {

int CountProcessors();
// Those on which this process may run, at least 1: a process given three cores of fifteen has
// three.
int CountUsableProcessors();

}  // namespace os
