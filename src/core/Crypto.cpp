/*
 * Computes SHA-256 digests, base64 and AES-CBC over byte strings, and fetches random bytes from
 * the system. `Sha256Hex` cuts its input into blocks, pads the end and feeds them in order to one
 * `Sha256`, whose state carries over from block to block. `AesCbc` checks its arguments, builds an
 * `Aes` whose constructor expands the key, and then does the chaining and padding around its
 * single-block methods. The lookup tables are worked out at compile time, and no state outlives a
 * call.
 */
#include "core/Crypto.h"

#include <fmt/core.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

// The random bytes are the system's; the hash, base64 and the cipher are the game's own. A crypto library would be
// loaded and set up with every launch, some megabytes of memory for a few small functions that handle little data.

namespace {

// Indexed by round in `AddBlock`, so their order matters as much as their values.
constexpr std::array<std::uint32_t, 64> kRoundConstants{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};
constexpr std::size_t kBlockBytes = 64;
constexpr std::size_t kLengthBytes = 8;

/// SHA-256 over whole blocks of 64 bytes.
class Sha256 {
public:
    // Reads exactly 64 bytes and folds them into `state`. The sums are meant to wrap at 32 bits,
    // which unsigned arithmetic guarantees.
    void AddBlock(const unsigned char* block) {
        std::array<std::uint32_t, 64> words{};
        for (std::size_t i = 0; i < 16; ++i) {
            // The first byte is the highest, whatever the machine's own order: 61 62 63 80 becomes
            // 0x61626380.
            words[i] = static_cast<std::uint32_t>(block[4 * i]) << 24 |
                       static_cast<std::uint32_t>(block[4 * i + 1]) << 16 |
                       static_cast<std::uint32_t>(block[4 * i + 2]) << 8 | block[4 * i + 3];
        }
        // Stretches the 16 words of the block to one per round, each made from four earlier ones.
        for (std::size_t i = 16; i < words.size(); ++i) {
            const std::uint32_t low = std::rotr(words[i - 15], 7) ^ std::rotr(words[i - 15], 18) ^ (words[i - 15] >> 3);
            const std::uint32_t high = std::rotr(words[i - 2], 17) ^ std::rotr(words[i - 2], 19) ^ (words[i - 2] >> 10);
            words[i] = words[i - 16] + low + words[i - 7] + high;
        }
        // These are copies: `state` must keep its old values until the rounds are over, when the
        // results are added to it.
        auto [a, b, c, d, e, f, g, h] = state;
        for (std::size_t i = 0; i < words.size(); ++i) {
            // The term with `~e` picks the bit of `f` where `e` has a 1, and the bit of `g` where
            // it has a 0.
            const std::uint32_t mixed = h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) +
                                        ((e & f) ^ (~e & g)) + kRoundConstants[i] + words[i];
            // Each bit of the last term is the one that at least two of `a`, `b` and `c` have.
            const std::uint32_t majority =
                (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // Shifts the eight values along by one. The order matters: each is read before it is
            // overwritten, so `a` comes last.
            h = g;
            g = f;
            f = e;
            e = d + mixed;
            d = c;
            c = b;
            b = a;
            a = mixed + majority;
        }
        const std::array<std::uint32_t, 8> added{a, b, c, d, e, f, g, h};
        for (std::size_t i = 0; i < state.size(); ++i) state[i] += added[i];
    }

    // The digest as 32 raw bytes, the high byte of each word first. It adds no padding, so the
    // caller must have fed the padded end already.
    std::string Digest() const {
        std::string digest;
        for (const std::uint32_t word : state) {
            for (int shift = 24; shift >= 0; shift -= 8) digest += static_cast<char>(word >> shift);
        }
        return digest;
    }

private:
    std::array<std::uint32_t, 8> state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
};

// Bytes are handled as unsigned, since a negative `char` would spoil shifts and table indexes.
unsigned char* Writable(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

const unsigned char* Readable(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Cannot be mistaken for a digit, whose values end at 63.
constexpr unsigned char kNotADigit = 0xff;

// Maps a character back to its 6-bit value. "=" has none here, so the decoder handles it before
// looking.
constexpr std::array<unsigned char, 256> kBase64Values = [] {
    std::array<unsigned char, 256> values{};
    values.fill(kNotADigit);
    for (std::size_t i = 0; i < kBase64Digits.size(); ++i) values[static_cast<unsigned char>(kBase64Digits[i])] = i;
    return values;
}();

// AES, with its tables worked out from the field GF(2^8) that it is defined on.
constexpr std::size_t kAesBlock = 16;

// Multiplies in the field, where adding is XOR: `a` is doubled for each bit of `b` and added where
// that bit is set. A doubling that overflows 8 bits is reduced with 0x1b, so 0x80 times 2 gives
// 0x1b.
constexpr unsigned char Times(unsigned char a, unsigned char b) {
    unsigned char product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1) product ^= a;
        a = static_cast<unsigned char>(a << 1 ^ (a & 0x80 ? 0x1b : 0));
    }
    return product;
}

// Each value is replaced by its inverse in the field, found by trying them all, and then its bits
// are mixed. 0 has no inverse and keeps 0, so it maps to 0x63. For 1 the inverse is 1, the mixing
// gives 0x1f, and the entry is 0x7c.
constexpr std::array<unsigned char, 256> kSubstitute = [] {
    std::array<unsigned char, 256> box{};
    for (int value = 0; value < 256; ++value) {
        unsigned char inverse = 0;
        for (int other = 1; other < 256 && value != 0; ++other) {
            if (Times(static_cast<unsigned char>(value), static_cast<unsigned char>(other)) == 1) {
                inverse = static_cast<unsigned char>(other);
                break;
            }
        }
        unsigned char mixed = inverse;
        for (int shift = 1; shift <= 4; ++shift) {
            // XORs in the inverse turned left by 1 to 4 bits; the right shift brings back the bits
            // that fall off the top.
            mixed ^= static_cast<unsigned char>(inverse << shift | inverse >> (8 - shift));
        }
        box[value] = mixed ^ 0x63;
    }
    return box;
}();

// The substitution maps no two values to the same one, so this fills every entry.
constexpr std::array<unsigned char, 256> kUnsubstitute = [] {
    std::array<unsigned char, 256> box{};
    for (int value = 0; value < 256; ++value) box[kSubstitute[value]] = static_cast<unsigned char>(value);
    return box;
}();

// Holds the expanded key and works on one 16-byte block in place. Keys of 16, 24 and 32 bytes give
// 10, 12 and 14 rounds. The length is not checked here: `AesCbc` must do so before making one.
class Aes {
public:
    /// A key of 16, 24 or 32 bytes.
    explicit Aes(std::string_view key) : rounds(key.size() / 4 + 6) {
        const std::size_t keyWords = key.size() / 4;
        std::copy_n(Readable(key), key.size(), schedule.begin());
        unsigned char constant = 1;
        // One word of 4 bytes at a time, after the key itself: 44, 52 or 60 words in all, four for
        // each round and four for the start.
        for (std::size_t word = keyWords; word < 4 * (rounds + 1); ++word) {
            std::array<unsigned char, 4> last{};
            std::copy_n(schedule.begin() + 4 * (word - 1), 4, last.begin());
            // The first word of each key-length stretch is also rotated, substituted and XORed
            // with a constant that doubles in the field each time.
            if (word % keyWords == 0) {
                std::rotate(last.begin(), last.begin() + 1, last.end());
                for (unsigned char& byte : last) byte = kSubstitute[byte];
                last[0] ^= constant;
                constant = Times(constant, 2);
            } else if (keyWords > 6 && word % keyWords == 4) {
                // Only 32-byte keys, of 8 words, get this extra substitution halfway through each
                // stretch.
                for (unsigned char& byte : last) byte = kSubstitute[byte];
            }
            for (std::size_t i = 0; i < 4; ++i) schedule[4 * word + i] = schedule[4 * (word - keyWords) + i] ^ last[i];
        }
    }

    void Encipher(unsigned char* block) const {
        AddRoundKey(block, 0);
        for (std::size_t round = 1; round <= rounds; ++round) {
            for (std::size_t i = 0; i < kAesBlock; ++i) block[i] = kSubstitute[block[i]];
            ShiftRows(block, 1);
            // The last round leaves out the mixing, and `Decipher` counts on that.
            if (round != rounds) MixColumns(block, {2, 3, 1, 1});
            AddRoundKey(block, round);
        }
    }

    // Undoes `Encipher` from the end: the last round key goes first, and the loop then counts from
    // `rounds - 1` down to 0.
    void Decipher(unsigned char* block) const {
        AddRoundKey(block, rounds);
        for (std::size_t round = rounds; round-- > 0;) {
            // Turning by 3 after a turn by 1 makes a full circle of 4 for each row, which restores
            // it.
            ShiftRows(block, 3);
            for (std::size_t i = 0; i < kAesBlock; ++i) block[i] = kUnsubstitute[block[i]];
            AddRoundKey(block, round);
            // These factors invert the mixing by 2, 3, 1, 1. Round key 0 was added before any
            // mixing, so nothing is undone after it.
            if (round != 0) MixColumns(block, {14, 11, 13, 9});
        }
    }

private:
    void AddRoundKey(unsigned char* block, std::size_t round) const {
        for (std::size_t i = 0; i < kAesBlock; ++i) block[i] ^= schedule[kAesBlock * round + i];
    }

    /// Row r of the block, whose columns are 4 bytes each, turns left by r times `turn` places.
    static void ShiftRows(unsigned char* block, std::size_t turn) {
        // A copy, since places are overwritten while others still need their old bytes. With a
        // turn of 1, byte 1 takes byte 5, the next column of the same row.
        std::array<unsigned char, kAesBlock> was{};
        std::copy_n(block, kAesBlock, was.begin());
        for (std::size_t row = 1; row < 4; ++row) {
            for (std::size_t column = 0; column < 4; ++column) {
                block[row + 4 * column] = was[row + 4 * ((column + row * turn) % 4)];
            }
        }
    }

    /// Each column times the circulant matrix whose first row is `factors`.
    static void MixColumns(unsigned char* block, std::array<unsigned char, 4> factors) {
        for (std::size_t column = 0; column < 4; ++column) {
            std::array<unsigned char, 4> was{};
            std::copy_n(block + 4 * column, 4, was.begin());
            for (std::size_t row = 0; row < 4; ++row) {
                unsigned char mixed = 0;
                // Row 0 with 2, 3, 1, 1 is 2 times byte 0, 3 times byte 1, and bytes 2 and 3 as
                // they are, all XORed.
                for (std::size_t i = 0; i < 4; ++i) mixed ^= Times(was[(row + i) % 4], factors[i]);
                block[4 * column + row] = mixed;
            }
        }
    }

    std::size_t rounds;
    // Room for the 15 round keys of the longest key; shorter ones leave the end unused.
    std::array<unsigned char, kAesBlock * 15> schedule{};
};

}  // namespace

std::string Crypto::SecureRandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // The system may hand over fewer bytes than asked for, so the loop goes on until all are
    // there. A call interrupted by a signal is repeated, and any other failure throws rather than
    // returning zeros.
    for (std::size_t done = 0; done < count;) {
        const ssize_t read = getrandom(Writable(bytes) + done, count - done, 0);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) throw std::runtime_error("No source of randomness");
        done += static_cast<std::size_t>(read);
    }
    return bytes;
}

std::string Crypto::Sha256Hex(std::string_view bytes) {
    Sha256 hash;
    const std::size_t whole = bytes.size() / kBlockBytes * kBlockBytes;
    for (std::size_t at = 0; at < whole; at += kBlockBytes) hash.AddBlock(Readable(bytes) + at);
    // The rest, a one bit, zeros, and the length in bits: one block more, or two when the length does not fit.
    std::array<unsigned char, 2 * kBlockBytes> tail{};
    const std::size_t rest = bytes.size() - whole;
    std::copy_n(Readable(bytes) + whole, rest, tail.begin());
    tail[rest] = 0x80;
    // Up to 55 bytes of rest fit one block, as 55 + 1 + 8 is 64; from 56 on it takes two. An input
    // of whole blocks, or an empty one, still gets a block of padding.
    const std::size_t tailBytes = rest + 1 + kLengthBytes <= kBlockBytes ? kBlockBytes : 2 * kBlockBytes;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    // Written backwards from the last byte, so the length stands high byte first.
    for (std::size_t i = 0; i < kLengthBytes; ++i)
        tail[tailBytes - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t at = 0; at < tailBytes; at += kBlockBytes) hash.AddBlock(tail.data() + at);
    return Hex(hash.Digest());
}

std::string Crypto::Hex(std::string_view bytes) {
    std::string text;
    for (unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

std::string Crypto::Base64Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    const unsigned char* in = Readable(bytes);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = static_cast<std::uint32_t>(in[at]) << 16;
        if (count > 1) group |= static_cast<std::uint32_t>(in[at + 1]) << 8;
        if (count > 2) group |= in[at + 2];
        for (std::size_t digit = 0; digit < 4; ++digit) {
            // `count` bytes fill `count + 1` digits, and "=" makes up the four: "M" becomes
            // "TQ==".
            text += digit <= count ? kBase64Digits[group >> (18 - 6 * digit) & 0x3f] : '=';
        }
    }
    return text;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
    // Whole groups of four, with "=" only as the last one or two characters. Bits that padding leaves over are
    // ignored.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // With no "=" the search returns `npos`, which passes. "====" fails, as its first "=" lies
    // before the last two places. An empty text passes and decodes to no bytes.
    if (text.size() % 4 != 0 || text.find('=') < text.size() - padding) return std::nullopt;

    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        std::uint32_t group = 0;
        for (std::size_t digit = 0; digit < 4; ++digit) {
            const char character = text[at + digit];
            // "=" can count as 0 here because the check above has confined it to the end.
            const unsigned char value = character == '=' ? 0 : kBase64Values[static_cast<unsigned char>(character)];
            if (value == kNotADigit) return std::nullopt;
            group = group << 6 | value;
        }
        for (int shift = 16; shift >= 0; shift -= 8) bytes += static_cast<char>(group >> shift);
    }
    // Every group gave three bytes, so those that stand for padding go: "TQ==" gives "M" and two
    // zeros, which are cut.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::optional<std::string> Crypto::AesCbc(bool encrypt, std::string_view bytes, std::string_view key,
                                          std::string_view iv) {
    if ((key.size() != 16 && key.size() != 24 && key.size() != 32) || iv.size() != kAesBlock) return std::nullopt;
    // Enciphering takes any length, even 0, but deciphering needs at least one whole block, as the
    // padding is read from the last byte.
    if (!encrypt && (bytes.empty() || bytes.size() % kAesBlock != 0)) return std::nullopt;
    const Aes cipher(key);
    std::array<unsigned char, kAesBlock> chain{};
    std::copy_n(Readable(iv), kAesBlock, chain.begin());

    std::string out(bytes);
    if (encrypt) {
        // Padding: as many bytes as are missing from the last block, each of that value; a whole block when none is.
        out.append(kAesBlock - bytes.size() % kAesBlock, static_cast<char>(kAesBlock - bytes.size() % kAesBlock));
        for (std::size_t at = 0; at < out.size(); at += kAesBlock) {
            unsigned char* block = Writable(out) + at;
            // Each block is XORed with the enciphered one before it, the first with `iv`, so
            // blocks must go in order.
            for (std::size_t i = 0; i < kAesBlock; ++i) block[i] ^= chain[i];
            cipher.Encipher(block);
            std::copy_n(block, kAesBlock, chain.begin());
        }
        return out;
    }
    for (std::size_t at = 0; at < out.size(); at += kAesBlock) {
        unsigned char* block = Writable(out) + at;
        // `Decipher` overwrites the block in place, but the next one needs it in its enciphered
        // form.
        std::array<unsigned char, kAesBlock> sealed{};
        std::copy_n(block, kAesBlock, sealed.begin());
        cipher.Decipher(block);
        for (std::size_t i = 0; i < kAesBlock; ++i) block[i] ^= chain[i];
        chain = sealed;
    }
    const auto padding = static_cast<unsigned char>(out.back());
    // The range is checked before the bytes are compared, which keeps `out.end() - padding` inside
    // the last block. Five bytes of text, for example, must be followed by eleven bytes of value
    // 11.
    if (padding == 0 || padding > kAesBlock || !std::all_of(out.end() - padding, out.end(), [&](char byte) {
            return static_cast<unsigned char>(byte) == padding;
        })) {
        return std::nullopt;
    }
    out.resize(out.size() - padding);
    return out;
}
