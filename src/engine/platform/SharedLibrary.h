#pragma once

#include <type_traits>

/// A shared library opened when first needed rather than with the game, its functions looked up by name. It is kept
/// open for good: its own state, or a thread of its own, may outlive whoever opened it.
class SharedLibrary {
public:
    explicit SharedLibrary(const char* file);

    /// False when the library is missing from this machine.
    bool IsOpen() const { return handle != nullptr; }

    /// Points `function` at the library's function `name`; false when the library or the function is missing.
    template <class Function>
    requires std::is_pointer_v<Function> && std::is_function_v<std::remove_pointer_t<Function>>
    bool Bind(Function& function, const char* name) const {
        function = reinterpret_cast<Function>(Find(name));
        return function != nullptr;
    }

private:
    void* Find(const char* name) const;

    void* handle = nullptr;
};
