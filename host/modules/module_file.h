#pragma once

#include <filesystem>
#include <string>

namespace linefigs {

// What a backend module's file says about itself, read from the file before
// it is loaded: loading runs the module's constructors, and a truncated file
// that the loader maps crashes the program when it is touched.
struct ModuleFile {
    std::string problem;  // empty when the file is a whole shared library of this machine
    std::string stamp;    // the module's version stamp, empty when it has none
};

ModuleFile inspectModuleFile(const std::filesystem::path& path);

}  // namespace linefigs
