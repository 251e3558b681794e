#pragma once

// What an install takes from the files of a retail installation.

class CAcquisitionSession;
struct AcquisitionCopyJob;

// Replaces the copy jobs with the saved games and settings of the chosen games.
void PlanCopyJobs(CAcquisitionSession& session);

// Copies or moves, and never replaces a file. An origin that is gone is no failure, nor is a file
// that a copy finds in its place.
bool CarryOver(const AcquisitionCopyJob& job, bool copy);

// The Korean retail edition of Hoskar has a language of its own, which its buyers are switched to.
void PickRetailLanguage(const CAcquisitionSession& session);
