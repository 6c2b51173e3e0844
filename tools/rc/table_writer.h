#pragma once
// Writing the C++ source that holds a script's resources as the layer's
// tables (win32_layer/resources.h), and the dependency file of the build.
#include "resource_model.h"

#include <string>

namespace rc {

std::string write_tables(const Script& script, const std::string& script_name);
std::string write_dependencies(const Script& script, const std::string& output);

} // namespace rc
