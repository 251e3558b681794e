#pragma once

#include <cstddef>
#include <functional>

// How many processors this machine has, and this process may use.
namespace os {

int CountProcessors();
// Those on which this process may run, at least 1: a process given three cores of fifteen has
// three.
int CountUsableProcessors();

// The threads among which `count` items are worth sharing out: one a usable processor, at most
// `mostThreads`, and each with at least `leastEach` items; at least 1.
std::size_t CountSharingThreads(std::size_t count, std::size_t mostThreads, std::size_t leastEach);
// Shares out the items [0, count) in `threads` runs of about the same length and calls
// `work(share, begin, end)` for each, side by side, share 0 on this thread; returns once all have
// ended.
void RunShares(
    std::size_t threads, std::size_t count,
    const std::function<void(std::size_t share, std::size_t begin, std::size_t end)>& work);

}  // namespace os
