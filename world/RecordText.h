#pragma once

#include <string_view>

class CKLFile;

// Writes a text value of a record. A text that begins with '%' or ';' would read back
// as a section line or a comment and shift every later field, so it is written with
// a blank in front; the name readers drop leading blanks again.
bool WriteRecordText(CKLFile& file, std::string_view text);
