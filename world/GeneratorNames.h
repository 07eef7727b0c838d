#pragma once

#include <string>

class CNameLists;
class IUserPrompt;

// The program-wide name lists the generators draw from. They are read on their first
// use from "database" under the working folder, or from the folder set here, and kept;
// a missing file is reported once, then, through the prompt. Setting the folder drops
// lists read before, so that the next use reads the new folder.
void SetProgramNameSource(std::string folder, IUserPrompt* prompt);
const CNameLists& ProgramNameLists();
