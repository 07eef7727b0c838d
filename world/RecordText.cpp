/*
 * One helper, shared by record writers, that puts text values through CKLFile::WriteText.
 */
#include "world/RecordText.h"

#include "persistence/KLFile.h"

#include <string>

bool WriteRecordText(CKLFile& file, std::string_view text)
{
    if (!text.empty() && (text[0] == '%' || text[0] == ';'))
        return file.WriteText(" " + std::string(text));
    return file.WriteText(text);
}
