/*
 * Writes small sound files into a temporary folder and checks what SoundReader makes of them. WAV
 * files are built byte by byte, so that a test can choose the encoding, cut the file short or
 * falsify a length; Ogg files come from the sox command, which must be installed. Tests read
 * either piece by piece through Open and Read or all at once through DecodeWhole, and compare
 * lengths and sample values in the mixer's format.
 */
#include "engine/audio/SoundReader.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/Testing.h"

namespace {

// Appends the lowest `count` bytes of the number, lowest first, as WAV stores them whatever the
// machine's own order. A negative sample cast to unsigned keeps its two's complement bits, so -100
// in two bytes becomes 9C FF.
void Put(std::string& bytes, std::uint32_t number, int count) {
    for (int each = 0; each < count; ++each) bytes += static_cast<char>(number >> (8 * each) & 0xFF);
}

/// A WAV file of that encoding, with a chunk of another kind and odd length before its data, as some editors write.
std::string Wav(int tag, int channels, int rate, int bits, const std::string& data) {
    std::string body = "WAVE";
    body += "fmt ";
    Put(body, 16, 4);
    Put(body, static_cast<std::uint32_t>(tag), 2);
    Put(body, static_cast<std::uint32_t>(channels), 2);
    Put(body, static_cast<std::uint32_t>(rate), 4);
    Put(body, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(body, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(body, static_cast<std::uint32_t>(bits), 2);
    body += "LIST";
    // The length counts the three bytes of content but not the padding byte after them. A reader
    // that forgets to skip to an even position would miss the data chunk.
    Put(body, 3, 4);
    body += std::string("abc") + '\0';
    body += "data";
    Put(body, static_cast<std::uint32_t>(data.size()), 4);
    body += data;
    std::string file = "RIFF";
    Put(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

// Gives each test its own folder, and the means to fill it with given bytes or with a generated
// tone.
class SoundReaderTest : public testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = folder / name;
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // the path is handed to a reader.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::filesystem::path Synthesise(const std::string& name, const std::string& format) {
        const std::filesystem::path file = folder / name;
        // Half a second of a sine at half volume, so its peaks lie near 32768 / 2 = 16384. The
        // file's extension selects the encoder.
        const std::string command = "sox -n " + format + " '" + file.string() + "' synth 0.5 sine 440 vol 0.5";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return file;
    }

    TempFolder folder;
};

TEST_F(SoundReaderTest, AStereoWavAtTheMixersRateIsReadAsItIsAndAgainFromItsBeginning) {
    std::string data;
    for (const int sample : {100, -100, 200, -200, 30000, -30000}) Put(data, static_cast<std::uint32_t>(sample), 2);
    const auto reader = SoundReader::Open(Write("steps.wav", Wav(1, 2, kMixRate, 16, data)));
    ASSERT_TRUE(reader);
    // Room for two and a half stereo frames: a read fills four samples and must leave the fifth at
    // zero.
    std::vector<std::int16_t> samples(5, 0);
    // Whole frames only.
    EXPECT_EQ(reader->Read(samples), 4u);
    EXPECT_EQ(samples, std::vector<std::int16_t>({100, -100, 200, -200, 0}));
    EXPECT_EQ(reader->Read(samples), 2u);
    EXPECT_EQ(samples[0], 30000);
    EXPECT_EQ(reader->Read(samples), 0u);
    ASSERT_TRUE(reader->Rewind());
    EXPECT_EQ(reader->Read(samples), 4u);
    EXPECT_EQ(samples[0], 100);
}

// One way to store a sample. The tag goes into the WAV's format field: 1 for whole numbers, 3 for
// floats.
struct Encoding {
    const char* name;
    int tag;
    int bits;
    std::string sample;  // one, at three quarters of the loudest
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of it.
class SoundReaderEncodingTest : public SoundReaderTest, public testing::WithParamInterface<Encoding> {};

TEST_P(SoundReaderEncodingTest, AMonoWavAtHalfTheRateIsHeardInBothSpeakersForAsLong) {
    const Encoding& encoding = GetParam();
    std::string data;
    constexpr int kFrames = 2205;
    // The same sample throughout makes a constant signal, whose level resampling should not change
    // away from the edges.
    for (int frame = 0; frame < kFrames; ++frame) data += encoding.sample;
    const auto samples =
        SoundReader::DecodeWhole(Write("mono.wav", Wav(encoding.tag, 1, kMixRate / 2, encoding.bits, data)));
    ASSERT_TRUE(samples);
    // Twice the rate and two speakers for one make four samples of each frame: 8820 from 2205,
    // give or take one in a hundred.
    EXPECT_NEAR(static_cast<double>(samples->size()), 4.0 * kFrames, 4.0 * kFrames / 100);
    // Away from the edges, where the resampler starts and ends.
    const std::size_t middle = samples->size() / 2 & ~std::size_t{1};
    // Three quarters of full scale is 0.75 * 32768 = 24576.
    EXPECT_NEAR((*samples)[middle], 24576, 400);
    EXPECT_NEAR((*samples)[middle + 1], 24576, 400);
}

INSTANTIATE_TEST_SUITE_P(Encodings, SoundReaderEncodingTest,
                         testing::Values(Encoding{"8 bits", 1, 8, std::string(1, '\xE0')},
                                         Encoding{"16 bits", 1, 16, std::string("\x00\x60", 2)},
                                         Encoding{"24 bits", 1, 24, std::string("\x00\x00\x60", 3)},
                                         Encoding{"32 bits", 1, 32, std::string("\x00\x00\x00\x60", 4)},
                                         Encoding{"floats", 3, 32, std::string("\x00\x00\x40\x3F", 4)}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(SoundReaderTest, AnOggIsDecodedInTheMixersFormatWhateverItsRateAndAsLongAsItSays) {
    for (const std::string format : {"-r 8000 -c 1", "-r 44100 -c 2", "-r 48000 -c 2", "-r 22050 -c 1"}) {
        const std::filesystem::path file = Synthesise("tone.ogg", format);
        const auto samples = SoundReader::DecodeWhole(file);
        ASSERT_TRUE(samples) << format;
        // What is made room for before decoding is exactly what comes.
        EXPECT_EQ(SoundReader::Open(file)->Frames(), samples->size() / kMixChannels) << format;
        // Half a second of two speakers.
        EXPECT_NEAR(static_cast<double>(samples->size()), kMixRate, kMixRate / 100.0) << format;
        const auto [lowest, loudest] = std::ranges::minmax(*samples);
        // The tolerance of about a tenth allows for lossy compression and resampling.
        EXPECT_NEAR(loudest, 16384, 1600) << format;
        EXPECT_NEAR(lowest, -16384, 1600) << format;
    }
}

TEST_F(SoundReaderTest, AWavIsAsLongAsItsSamplesThoughItsHeaderPromisesMore) {
    for (const int rate : {kMixRate, kMixRate / 2}) {
        std::string bytes = Wav(1, 2, rate, 16, std::string(4 * 100, '\x10'));
        // The data chunk says a hundred frames, the file holds sixty and a half.
        bytes.resize(bytes.size() - 4 * 40 + 2);
        const auto reader = SoundReader::Open(Write("cut.wav", bytes));
        ASSERT_TRUE(reader) << rate;
        const auto samples = SoundReader::DecodeWhole(folder / "cut.wav");
        ASSERT_TRUE(samples) << rate;
        EXPECT_EQ(reader->Frames(), samples->size() / kMixChannels) << rate;
        // The half frame is dropped. Sixty frames stay 60 at the mixer's rate and become 120 from
        // half of it; multiplying before dividing keeps the whole-number result exact.
        EXPECT_EQ(samples->size() / kMixChannels, 60u * kMixRate / rate) << rate;
    }
    // The length never written, as a recording that was stopped leaves it.
    std::string unfinished = Wav(1, 2, kMixRate, 16, std::string(4 * 10, '\x10'));
    // Overwrites the four length bytes that follow the chunk's name with the largest value, so the
    // length has to come from the file's real size: 40 bytes, or 10 frames.
    unfinished.replace(unfinished.find("data") + 4, 4, "\xFF\xFF\xFF\xFF");
    EXPECT_EQ(SoundReader::Open(Write("unfinished.wav", unfinished))->Frames(), 10u);
}

TEST_F(SoundReaderTest, WhatIsNoSoundItCanReadIsRefusedWithTheReason) {
    std::string truncated = Wav(1, 2, kMixRate, 16, "");
    // Ends the file inside the format chunk: its 16 bytes begin at offset 20, so only 10 of them
    // remain.
    truncated.resize(30);
    std::string oggHeader = "OggS";
    oggHeader += std::string(60, '\0');
    const std::vector<std::pair<std::string, std::string>> files = {
        {"notes.txt", "a cat's notes"},
        {"empty.wav", ""},
        {"truncated.wav", truncated},
        {"compressed.wav", Wav(2, 1, kMixRate, 4, "1234")},
        {"wide.wav", Wav(1, 1, kMixRate, 12, "1234")},
        {"broken.ogg", oggHeader},
    };
    for (const auto& [name, bytes] : files) {
        // SDL keeps its last error until it is cleared or replaced, so a message from the file
        // before could otherwise pass for this one's reason.
        SDL_ClearError();
        EXPECT_FALSE(SoundReader::Open(Write(name, bytes))) << name;
        EXPECT_STRNE(SDL_GetError(), "") << name;
    }
    EXPECT_FALSE(SoundReader::Open(folder / "missing.ogg"));
    // A WAV with no samples opens, but holds nothing to decode.
    EXPECT_FALSE(SoundReader::DecodeWhole(Write("silent.wav", Wav(1, 2, kMixRate, 16, ""))));
}

}  // namespace
