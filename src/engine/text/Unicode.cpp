/*
 * Answers questions about character classes from GLib's Unicode tables: letters and numbers by
 * general category, spaces by GLib's own test.
 */
#include "engine/text/Unicode.h"

#include <glib.h>

namespace {

GUnicodeType TypeOf(char32_t character) {
    return g_unichar_type(static_cast<gunichar>(character));
}

}  // namespace

// Combining marks have categories of their own, so a separate accent is not a letter here.
bool Unicode::IsLetter(char32_t character) {
    switch (TypeOf(character)) {
        case G_UNICODE_LOWERCASE_LETTER:
        case G_UNICODE_MODIFIER_LETTER:
        case G_UNICODE_OTHER_LETTER:
        case G_UNICODE_TITLECASE_LETTER:
        case G_UNICODE_UPPERCASE_LETTER: return true;
        default: return false;
    }
}

// Wider than the digits 0 to 9: "½" counts as well.
bool Unicode::IsNumber(char32_t character) {
    switch (TypeOf(character)) {
        case G_UNICODE_DECIMAL_NUMBER:
        case G_UNICODE_LETTER_NUMBER:
        case G_UNICODE_OTHER_NUMBER: return true;
        default: return false;
    }
}

bool Unicode::IsSpace(char32_t character) {
    return g_unichar_isspace(static_cast<gunichar>(character));
}
