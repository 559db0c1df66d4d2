/*
 * Opens a library with `dlopen` and finds its functions with `dlsym`.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(const char* file) : handle(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {}

void* SharedLibrary::Find(const char* name) const {
    // `dlsym` with a null handle may search the program itself, so a missing library is answered
    // here.
    return handle ? dlsym(handle, name) : nullptr;
}
