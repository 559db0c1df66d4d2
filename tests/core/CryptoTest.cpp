#include "core/Crypto.h"

#include <set>

#include "support/Testing.h"

namespace {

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
    for (int draw = 0; draw < 20; ++draw) {
        const std::string bytes = Crypto::SecureRandomBytes(16);
        EXPECT_EQ(bytes.size(), 16u);
        seen.insert(bytes);
    }
    EXPECT_EQ(seen.size(), 20u);
    // Beyond what the system hands out at once for some sources.
    EXPECT_EQ(Crypto::SecureRandomBytes(1 << 20).size(), 1u << 20);
}

}  // namespace
