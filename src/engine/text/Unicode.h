#pragma once

/// The Unicode classes of a character, whatever the machine's locale.
namespace Unicode {

/// General category L: letters of any script.
bool IsLetter(char32_t character);
/// General category N: digits, letter numbers and other numbers.
bool IsNumber(char32_t character);
bool IsSpace(char32_t character);

}  // namespace Unicode
