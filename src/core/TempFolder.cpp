/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it at the end
 * of the object's life.
 */
#include "core/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

TempFolder::TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "vriskorn-XXXXXX";
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), "cannot make " + name);
    path = name;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing, as a destructor must.
    std::filesystem::remove_all(path, ignored);
}
