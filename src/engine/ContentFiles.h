#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Finds files in the running app's content pack.
namespace ContentFiles {

/// The files with that extension anywhere under one of the pack's folders, in name order.
std::vector<std::filesystem::path> List(std::string_view folder, std::string_view extension);
/// The same files by address: their path within the folder, less the extension.
std::vector<std::string> Addresses(std::string_view folder, std::string_view extension);
/// The file at an address. There is none at an address that would leave the folder.
std::optional<std::filesystem::path> Find(std::string_view folder, std::string_view address,
                                          std::string_view extension);

}  // namespace ContentFiles
