#pragma once

#include "xml/xml_result.h"

#include <QString>
#include <string_view>

// Replaces the file at path with bytes atomically: on failure an existing file is left
// byte-identical and no temporary file remains. A symbolic link keeps pointing where it
// did, at the replaced target.
XMLSaveResult ReplaceFileWith(const QString& path, std::string_view bytes);
