#pragma once

// What the client does with a damaged file: one of the data folder, which the client wrote or the
// user put there, is kept aside in favour of the next of its name, and a system box says so. The
// client's own files cannot be mended, and are read as far as they go.
void InstallDamagedFilePolicy();
