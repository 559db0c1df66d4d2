#pragma once

#include <memory>

extern "C" void g_object_unref(void* object);

struct GlibRelease {
    void operator()(void* object) const { g_object_unref(object); }
};

/// Owns one reference to an object of the text or SVG library.
template <class T>
using GlibPointer = std::unique_ptr<T, GlibRelease>;
