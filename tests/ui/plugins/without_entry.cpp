// A library that loads but hands out no plug-in: it lacks the "GetPlugin" export.
extern "C" __attribute__((visibility("default"))) int NotThePluginEntry() { return 7; }
