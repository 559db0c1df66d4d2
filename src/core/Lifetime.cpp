/*
 * Supplies the parts of the lifetime templates that build readable messages, log or throw.
 */
#include "core/Lifetime.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "core/Log.h"

std::string TypeName(const std::type_info& type) {
    // `__cxa_demangle` returns a buffer from `malloc`, hence `free`, or null on failure, when the
    // raw name serves instead.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

void ReportEscapedError(const std::exception& error) {
    Log::Error(error.what());
}

void ThrowDeadRef(const std::type_info& type) {
    throw std::logic_error("Use of an empty or dead " + TypeName(type));
}
