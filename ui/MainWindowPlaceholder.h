#pragma once

struct TStartup;

// Stands in for the main window until it lands: shows which installation the
// editor opened, modally, and closes the splash like the main window will.
void RunMainWindowPlaceholder(const TStartup& startup, int userLanguageId);
