/*
 * Walks folders of the content pack and maps between files and addresses. An address is a path
 * relative to its folder without the extension, so `Addresses` strips from the results of `List`
 * just what `Find` adds back.
 */
#include "engine/ContentFiles.h"

#include <algorithm>

#include "engine/Engine.h"

namespace fs = std::filesystem;

namespace ContentFiles {

// `extension` carries its dot, as in ".xml", since `path::extension` returns it so. A folder that
// cannot be opened gives an empty list, not an exception.
std::vector<fs::path> List(std::string_view folder, std::string_view extension) {
    std::vector<fs::path> files;
    std::error_code missingFolder;
    for (const auto& entry : fs::recursive_directory_iterator(Engine::Get().ContentDir() / folder, missingFolder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    // Directory iteration has no set order.
    std::ranges::sort(files);
    return files;
}

std::vector<std::string> Addresses(std::string_view folder, std::string_view extension) {
    std::vector<std::string> addresses;
    for (const fs::path& file : List(folder, extension)) {
        addresses.push_back(file.lexically_relative(Engine::Get().ContentDir() / folder).replace_extension().string());
    }
    return addresses;
}

std::optional<fs::path> Find(std::string_view folder, std::string_view address, std::string_view extension) {
    const fs::path relative = std::string(address) + std::string(extension);
    // Appending an absolute path would replace the content folder altogether. Whole path
    // components are compared, so "a/../b" is refused while "a..b" passes.
    if (relative.is_absolute() || std::find(relative.begin(), relative.end(), "..") != relative.end()) return {};
    fs::path file = Engine::Get().ContentDir() / folder / relative;
    std::error_code unreadable;
    if (!fs::is_regular_file(file, unreadable)) return {};
    return file;
}

}  // namespace ContentFiles
