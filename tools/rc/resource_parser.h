#pragma once
// Parsing the tokens of a resource script into its resources.
#include "resource_model.h"
#include "script_reader.h"

namespace rc {

// Reads and parses a script; throws ScriptError naming the faulty line.
Script parse_script(const std::string& path, const std::vector<std::string>& include_dirs,
                    const FileSource& files = disk_files());

} // namespace rc
