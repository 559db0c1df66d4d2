#pragma once

// What only the build knows. It is compiled into one small file, so that no other depends on where the checkout lies.
namespace BuildInfo {

const char* Version();
const char* SourceDir();
const char* BuildDir();

}  // namespace BuildInfo
