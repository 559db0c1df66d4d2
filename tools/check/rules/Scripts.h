#pragma once

#include <string_view>

/// The East Asian scripts that a UTF-8 text writes in, to tell a translation from a text left in another language.
struct EastAsianScripts {
    bool hangul = false;
    bool kana = false;
    bool han = false;

    bool Any() const { return hangul || kana || han; }
};

/// Reads the text's code points; a broken sequence is passed over (another rule reports it).
inline EastAsianScripts ScriptsOf(std::string_view text) {
    EastAsianScripts scripts;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int next = 1; next < length && at + next < text.size(); ++next) {
            point = (point << 6) | (static_cast<unsigned char>(text[at + next]) & 0x3F);
        }
        at += length;
        if ((point >= 0xAC00 && point <= 0xD7A3) || (point >= 0x1100 && point <= 0x11FF) ||
            (point >= 0x3130 && point <= 0x318F)) {
            scripts.hangul = true;
        } else if (point >= 0x3040 && point <= 0x30FF) {
            scripts.kana = true;
        } else if ((point >= 0x4E00 && point <= 0x9FFF) || (point >= 0x3400 && point <= 0x4DBF)) {
            scripts.han = true;
        }
    }
    return scripts;
}
