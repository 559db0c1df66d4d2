/*
 * Holds hashing, random bytes, Base64 and AES-CBC against published examples, and then against
 * input at the edges of their block sizes. `FromHex` turns the examples' hex into the raw bytes
 * that the cipher takes. Malformed input to the decoders and the cipher must come back as
 * `nullopt`, not as an exception or as part of a result.
 */
#include "core/Crypto.h"

#include <set>
#include <vector>

#include "support/Testing.h"

namespace {

// Padding adds at least one byte and an 8-byte length to blocks of 64. So 55 bytes just fill one
// block (55 + 1 + 8), 64 bytes need a second for the padding alone, and 1000 bytes take 16 blocks.
TEST(Crypto, Sha256MatchesTheStandardsDigestsAcrossTheEdgesOfItsPadding) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(Crypto::Sha256Hex(text), digest) << text.size() << " bytes";
}

TEST(Crypto, SecureRandomBytesComeInTheCountAskedAndDifferEachTime) {
    EXPECT_EQ(Crypto::SecureRandomBytes(0), "");
    std::set<std::string> seen;
    // Among 20 draws of 128 bits a chance repeat is too unlikely to matter, so a smaller set means
    // a broken source.
    for (int draw = 0; draw < 20; ++draw) {
        const std::string bytes = Crypto::SecureRandomBytes(16);
        EXPECT_EQ(bytes.size(), 16u);
        seen.insert(bytes);
    }
    EXPECT_EQ(seen.size(), 20u);
    // Beyond what the system hands out at once for some sources.
    EXPECT_EQ(Crypto::SecureRandomBytes(1 << 20).size(), 1u << 20);
}

// Takes two digits at a time and drops an odd last one. `std::stoi` throws on a pair that doesn't
// start with a hex digit, so this suits only the well-formed constants below.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    }
    return bytes;
}

TEST(Crypto, Base64MatchesTheStandardsExamplesAndTakesBackWhatItWrote) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(bytes), text);
        EXPECT_EQ(Crypto::Base64Decode(text), bytes) << text;
    }
    // Bytes above 127 and zeros must survive too. The 256 bytes leave one over after groups of
    // three, so the text also ends in padding.
    std::string every;
    for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
    EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(every)), every);
    // Bits that the padding leaves over do not count.
    EXPECT_EQ(Crypto::Base64Decode("Zh=="), "f");
    // Refused are padding that is too short or too long, a lone digit (6 bits, less than a byte),
    // whitespace, the URL-safe alphabet, characters outside it and text after the padding.
    for (const char* damaged : {"Zg=", "Zg===", "Z===", "Zm9v\n", " Zm9v", "Zm-_", "Zm.v", "Zg==Zm9v"}) {
        EXPECT_EQ(Crypto::Base64Decode(damaged), std::nullopt) << damaged;
    }
}

// The keys are 16, 24 and 32 bytes long, for AES-128, AES-192 and AES-256, and share one text of
// four blocks.
TEST(Crypto, AesCbcMatchesTheStandardsExamplesAtEachKeyLength) {
    const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::pair<const char*, const char*> cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
         "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
         "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const auto& [keyHex, sealedHex] : cases) {
        const std::string key = FromHex(keyHex);
        const std::optional<std::string> sealed = Crypto::AesCbc(true, plain, key, iv);
        ASSERT_TRUE(sealed) << keyHex;
        // Whole blocks still get a block of padding.
        ASSERT_EQ(sealed->size(), plain.size() + 16);
        // The published examples have no padding, so only the blocks before it are compared.
        EXPECT_EQ(Crypto::Hex(sealed->substr(0, plain.size())), sealedHex);
        EXPECT_EQ(Crypto::AesCbc(false, *sealed, key, iv), plain);
    }
}

TEST(Crypto, AesCbcPadsEveryLengthAndRefusesWhatDoesNotFit) {
    const std::string key(16, 'k');
    const std::string iv(16, 'v');
    // From nothing to one byte over two blocks, so each padding length from 1 to 16 comes up.
    for (std::size_t length = 0; length <= 33; ++length) {
        const std::string plain(length, static_cast<char>('a' + length % 26));
        const std::optional<std::string> sealed = Crypto::AesCbc(true, plain, key, iv);
        ASSERT_TRUE(sealed);
        // Padding always adds 1 to 16 bytes: 0 and 15 bytes seal to 16, 16 bytes to 32, 33 bytes
        // to 48.
        EXPECT_EQ(sealed->size(), (length / 16 + 1) * 16);
        EXPECT_EQ(Crypto::AesCbc(false, *sealed, key, iv), plain) << length << " bytes";
    }
    // Lengths on either side of the valid 16, 24 and 32 are neither cut nor filled up to fit.
    for (const std::size_t keyLength : {0, 15, 17, 33}) {
        EXPECT_EQ(Crypto::AesCbc(true, "x", std::string(keyLength, 'k'), iv), std::nullopt) << keyLength;
    }
    EXPECT_EQ(Crypto::AesCbc(true, "x", key, std::string(15, 'v')), std::nullopt);
    const std::string sealed = Crypto::AesCbc(true, "some text", key, iv).value();
    // Sealed text has at least one block, so empty input is an error and not an empty text.
    EXPECT_EQ(Crypto::AesCbc(false, "", key, iv), std::nullopt);
    EXPECT_EQ(Crypto::AesCbc(false, sealed.substr(0, 15), key, iv), std::nullopt);

    // A whole block deciphered alone ends in the block's own last bytes, read as padding.
    const std::pair<std::string, std::optional<std::string>> endings[] = {
        {std::string(14, 'p') + "\x02\x02", std::string(14, 'p')},
        {std::string(15, 'p') + '\0', std::nullopt},
        {std::string(15, 'p') + "\x11", std::nullopt},
        {std::string(13, 'p') + "\x03\x02\x03", std::nullopt},
    };
    // The last byte tells how many bytes to drop, and each of those must hold the same number. So
    // 02 02 leaves 14 bytes, while 0, 17 (more than a block) and 03 02 03 are refused.
    for (const auto& [block, opened] : endings) {
        // Sealing 16 bytes gives 32, the second half being the padding's block. CBC deciphers the
        // first block from the key and `iv` alone, so cutting the rest off leaves the crafted
        // ending in last place.
        const std::string first = Crypto::AesCbc(true, block, key, iv).value().substr(0, 16);
        EXPECT_EQ(Crypto::AesCbc(false, first, key, iv), opened) << Crypto::Hex(block);
    }
}

}  // namespace
