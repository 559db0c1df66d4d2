/*
 * Turns an Ogg Vorbis or WAV file into 16-bit samples at the mixer's rate and number of channels.
 * `OpenSource` picks a decoder by the file's first bytes, and the reader on top of it passes the
 * frames on as they are or through SDL's converter. Sources count in frames, readers in samples,
 * one frame being a sample for each channel. A failure to open leaves its reason in SDL's error
 * for the caller to report. Asked for whole frames, a reader gives fewer only at the end or on a
 * failure, which `DecodeWhole` relies on to stop.
 */
#include "engine/audio/SoundReader.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

/// A file's own samples, interleaved, of 16 bits, at its own rate and with its own number of channels.
class Source {
public:
    virtual ~Source() = default;
    /// Up to `frames` frames into `samples`; 0 at the end.
    virtual std::size_t Read(std::int16_t* samples, std::size_t frames) = 0;
    virtual bool Rewind() = 0;
    /// The frames that the file says it holds, if it says.
    virtual std::optional<std::size_t> Frames() = 0;

    // Both are set by `Open`. `SoundReader::Open` chooses the reader by them, and
    // `ConvertingReader` divides by them.
    int rate = 0;
    int channels = 0;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

class OggSource final : public Source {
public:
    /// Takes the file, which vorbisfile closes with the stream; false when it is no Vorbis stream.
    bool Open(File file) {
        // When this fails, vorbisfile leaves the file open and `file` still closes it. Once it
        // succeeds `ov_clear` will, so ownership must be released or the file would be closed
        // twice.
        if (ov_open_callbacks(file.get(), &stream, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) return false;
        file.release();
        isOpen = true;
        const vorbis_info* info = ov_info(&stream, -1);
        rate = static_cast<int>(info->rate);
        channels = info->channels;
        return true;
    }

    ~OggSource() override {
        // The destructor also runs after a failed `Open`, when there is no stream to clear.
        if (isOpen) ov_clear(&stream);
    }

    std::size_t Read(std::int16_t* samples, std::size_t frames) override {
        const auto frameBytes = static_cast<std::size_t>(channels) * sizeof(std::int16_t);
        std::size_t done = 0;
        // One `ov_read` often gives less than asked, so it is called until the space is full or
        // the stream ends.
        while (done < frames) {
            constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
            constexpr int kSigned = 1;
            int section = 0;
            const long bytes = ov_read(
                &stream, reinterpret_cast<char*>(samples + done * static_cast<std::size_t>(channels)),
                static_cast<int>((frames - done) * frameBytes), kBigEndian, sizeof(std::int16_t), kSigned, &section);
            // A gap in the data is no end: decoding goes on with what follows it.
            if (bytes == OV_HOLE) continue;
            if (bytes <= 0) break;
            // A chained stream whose later part has another layout would be misread: it ends here instead.
            if (ov_info(&stream, section)->channels != channels) break;
            done += static_cast<std::size_t>(bytes) / frameBytes;
        }
        return done;
    }

    bool Rewind() override { return ov_raw_seek(&stream, 0) == 0; }

    std::optional<std::size_t> Frames() override {
        const ogg_int64_t frames = ov_pcm_total(&stream, -1);
        // A negative total is an error code, as for a stream that cannot be sought. Without a
        // length, `DeviceMixer` decodes the file whole before playing it.
        if (frames < 0) return std::nullopt;
        return static_cast<std::size_t>(frames);
    }

private:
    OggVorbis_File stream{};
    bool isOpen = false;
};

/// Uncompressed WAV: integer samples of 8 to 32 bits, or floating-point ones of 32.
class WavSource final : public Source {
public:
    bool Open(File opened) {
        // Held from the start, so the file is closed with this object even when opening fails.
        file = std::move(opened);
        std::array<char, 12> riff{};
        if (std::fread(riff.data(), 1, riff.size(), file.get()) != riff.size() ||
            std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
            return Fail("not a WAV file");
        }
        bool hasFormat = false;
        // Walks the chunks up to the sound data, skipping unknown ones. The format has to come
        // first, because the number of frames is worked out from `frameBytes`. A chunk of odd size
        // is followed by a padding byte that its size leaves out, so 5 bytes of content take up 6.
        while (true) {
            std::array<unsigned char, 8> header{};
            if (std::fread(header.data(), 1, header.size(), file.get()) != header.size()) {
                return Fail("no sound data in the WAV file");
            }
            const std::uint32_t size = LittleEndian(header.data() + 4, 4);
            if (std::memcmp(header.data(), "fmt ", 4) == 0) {
                if (!ReadFormat(size)) return false;
                hasFormat = true;
            } else if (std::memcmp(header.data(), "data", 4) == 0) {
                if (!hasFormat) return Fail("the WAV file's data comes before its format");
                dataStart = std::ftell(file.get());
                // A header that promises more than the file holds (a recording cut short, or one whose length was
                // never written) is taken at what there is.
                std::fseek(file.get(), 0, SEEK_END);
                const long end = std::ftell(file.get());
                if (dataStart < 0 || end < dataStart || std::fseek(file.get(), dataStart, SEEK_SET) != 0) {
                    return Fail("a truncated WAV file");
                }
                // If the header promises 4000 bytes but 1002 are there, frames of 4 bytes give
                // 250; the incomplete last one is dropped.
                dataFrames = std::min<std::size_t>(size, static_cast<std::size_t>(end - dataStart)) / frameBytes;
                return true;
            } else if (std::fseek(file.get(), size + (size & 1), SEEK_CUR) != 0) {
                return Fail("a truncated WAV file");
            }
        }
    }

    std::size_t Read(std::int16_t* samples, std::size_t frames) override {
        std::size_t done = 0;
        std::array<unsigned char, 4096> bytes{};
        // Never 0: the largest frame `ReadFormat` accepts is 8 channels of 4 bytes, which still
        // leaves 128 frames to a read.
        const std::size_t framesPerRead = bytes.size() / frameBytes;
        while (done < frames && position < dataFrames) {
            const std::size_t wanted = std::min({frames - done, dataFrames - position, framesPerRead});
            const std::size_t got = std::fread(bytes.data(), frameBytes, wanted, file.get());
            const std::size_t width = frameBytes / static_cast<std::size_t>(channels);
            for (std::size_t sample = 0; sample < got * static_cast<std::size_t>(channels); ++sample) {
                samples[done * static_cast<std::size_t>(channels) + sample] = Convert(bytes.data() + sample * width);
            }
            done += got;
            position += got;
            if (got < wanted) {
                // The file gave less than expected. Taking this as its end stops later reads here,
                // also after `Rewind`.
                dataFrames = position;
                break;
            }
        }
        return done;
    }

    bool Rewind() override {
        position = 0;
        return std::fseek(file.get(), dataStart, SEEK_SET) == 0;
    }

    std::optional<std::size_t> Frames() override { return dataFrames; }

private:
    // Starts from the last byte, the most significant: 0x44 0xAC becomes 0xAC44, or 44100. This
    // gives the same number on machines of either byte order.
    static std::uint32_t LittleEndian(const unsigned char* bytes, int count) {
        std::uint32_t number = 0;
        while (count-- > 0) number = number << 8 | bytes[count];
        return number;
    }

    // Returns false so that a caller can set the reason and give up in one statement.
    static bool Fail(const char* why) {
        SDL_SetError("%s", why);
        return false;
    }

    bool ReadFormat(std::uint32_t size) {
        constexpr std::uint32_t kIntegers = 1;
        constexpr std::uint32_t kFloats = 3;
        constexpr std::uint32_t kExtensible = 0xFFFE;
        constexpr std::uint32_t kExtensibleSize = 40;
        std::array<unsigned char, kExtensibleSize> format{};
        // Reads at most the 40 bytes used here and skips the rest, with any padding, so that the
        // file stands at the next chunk. Of a 50-byte format, 40 are read and 10 skipped. Fewer
        // than 16 would lack the bits per sample.
        const std::size_t kept = std::min<std::size_t>(size, format.size());
        if (size < 16 || std::fread(format.data(), 1, kept, file.get()) != kept ||
            std::fseek(file.get(), static_cast<long>(size - kept + (size & 1)), SEEK_CUR) != 0) {
            return Fail("a truncated WAV format");
        }
        std::uint32_t tag = LittleEndian(format.data(), 2);
        // The extensible layout names the plain one in the first two bytes of its sub-format.
        if (tag == kExtensible && size >= kExtensibleSize) tag = LittleEndian(format.data() + 24, 2);
        channels = static_cast<int>(LittleEndian(format.data() + 2, 2));
        rate = static_cast<int>(LittleEndian(format.data() + 4, 4));
        bits = static_cast<int>(LittleEndian(format.data() + 14, 2));
        isFloat = tag == kFloats;
        const bool known =
            (tag == kIntegers && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) || (isFloat && bits == 32);
        // Past this check `channels`, `rate` and `frameBytes` are above zero, which the divisions
        // in `Read` and `ConvertingReader` need.
        if (!known || channels < 1 || channels > 8 || rate <= 0) return Fail("a WAV encoding that is not supported");
        frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
        return true;
    }

    std::int16_t Convert(const unsigned char* sample) const {
        if (isFloat) {
            float value = 0;
            std::memcpy(&value, sample, sizeof(value));
            if (SDL_BYTEORDER == SDL_BIG_ENDIAN) value = SDL_SwapFloatLE(value);
            // Floating-point samples may go beyond full scale, and a value too large for 16 bits
            // cannot be cast, so it is clamped first. 0.5 becomes 16383.
            return static_cast<std::int16_t>(std::clamp(value, -1.0f, 1.0f) * SDL_MAX_SINT16);
        }
        // Samples of 8 bits are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        if (bits == 8) return static_cast<std::int16_t>((sample[0] - 128) << 8);
        // The top 16 bits of a wider sample.
        const int width = bits / 8;
        // The last two bytes are the highest: the 24-bit sample 56 34 12, in hexadecimal, gives
        // 0x1234.
        return static_cast<std::int16_t>(sample[width - 1] << 8 | sample[width - 2]);
    }

    File file;
    // In bytes from the beginning of the file, while `dataFrames` and `position` count frames from
    // here.
    long dataStart = 0;
    std::size_t dataFrames = 0;
    std::size_t position = 0;
    std::size_t frameBytes = 1;
    int bits = 0;
    bool isFloat = false;
};

std::unique_ptr<Source> OpenSource(const std::filesystem::path& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        SDL_SetError("cannot open the file");
        return nullptr;
    }
    std::array<char, 4> magic{};
    const bool isOgg = std::fread(magic.data(), 1, magic.size(), file.get()) == magic.size() &&
                       std::memcmp(magic.data(), "OggS", 4) == 0;
    // Both decoders expect to read from the first byte, marker included.
    std::rewind(file.get());
    if (isOgg) {
        auto source = std::make_unique<OggSource>();
        if (source->Open(std::move(file))) return source;
        // vorbisfile does not set SDL's error, so without this the caller would report an older
        // one or none.
        SDL_SetError("not an OGG Vorbis file");
        return nullptr;
    }
    // Whatever does not begin as Ogg is tried as WAV, whose `Open` sets the error itself.
    auto source = std::make_unique<WavSource>();
    return source->Open(std::move(file)) ? std::move(source) : nullptr;
}

/// A source already in the mixer's format is read as it is.
class DirectReader final : public SoundReader {
public:
    explicit DirectReader(std::unique_ptr<Source> source) : source(std::move(source)) {}

    std::size_t Read(std::span<std::int16_t> samples) override {
        // Asks in frames and answers in samples: room for 8 stereo samples asks for 4 frames, and
        // 3 frames read are reported as 6.
        return source->Read(samples.data(), samples.size() / kMixChannels) * kMixChannels;
    }
    bool Rewind() override { return source->Rewind(); }
    std::optional<std::size_t> Frames() override { return source->Frames(); }

private:
    std::unique_ptr<Source> source;
};

/// Any other rate or number of channels goes through SDL's converter. It keeps back the last few hundred frames put
/// into it, even once flushed, so the end of the sound is followed by silence, and what comes out is cut to the
/// length of what went in.
class ConvertingReader final : public SoundReader {
public:
    // Takes over the converter, which is freed along with the reader.
    ConvertingReader(std::unique_ptr<Source> source, SDL_AudioStream* converter)
        : source(std::move(source)), converter(converter) {}

    std::size_t Read(std::span<std::int16_t> samples) override {
        std::size_t done = 0;
        while (true) {
            const std::size_t room = samples.size() / kMixChannels - done / kMixChannels;
            // Worked out anew each time round, because `Feed` may reach the source's end, and from
            // then on `FramesLeft` sets the limit.
            const std::size_t wanted = done + std::min(room, FramesLeft()) * kMixChannels;
            if (done >= wanted) break;
            const int got = SDL_AudioStreamGet(converter.get(), samples.data() + done,
                                               static_cast<int>((wanted - done) * sizeof(std::int16_t)));
            if (got < 0) break;
            const std::size_t gotSamples = static_cast<std::size_t>(got) / sizeof(std::int16_t);
            done += gotSamples;
            framesOut += gotSamples / kMixChannels;
            // Feeds the converter only when it has nothing to give, so little input piles up in
            // it. Nothing from a drained converter is the end.
            if (got == 0 && (isDrained || !Feed())) break;
        }
        return done;
    }

    bool Rewind() override {
        // Drops what is left of the end and its silence, which would otherwise be heard before the
        // beginning. The counts restart too, or the second pass would be cut at the wrong length.
        SDL_AudioStreamClear(converter.get());
        isDrained = false;
        framesIn = 0;
        framesOut = 0;
        return source->Rewind();
    }

    std::optional<std::size_t> Frames() override {
        const std::optional<std::size_t> frames = source->Frames();
        if (!frames) return std::nullopt;
        return static_cast<std::size_t>(AtMixRate(*frames));
    }

private:
    struct StreamFree {
        void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
    };

    /// As long as what went in so far lasts, at the mixer's rate, less what came out.
    std::uint64_t AtMixRate(std::uint64_t frames) const {
        // Adding half the divisor rounds to the nearest frame: at twice the mixer's rate, 5 frames
        // last 2.5 and count as 3.
        return (frames * kMixRate + static_cast<std::uint64_t>(source->rate) / 2) /
               static_cast<std::uint64_t>(source->rate);
    }

    std::size_t FramesLeft() const {
        const std::uint64_t lasting = AtMixRate(framesIn);
        // Until the source has ended its length is still growing, so there is no limit. Afterwards
        // the difference stops at 0 rather than wrapping round to a huge number.
        return isDrained ? static_cast<std::size_t>(lasting - std::min<std::uint64_t>(lasting, framesOut))
                         : std::numeric_limits<std::size_t>::max();
    }

    /// False when nothing more can go in.
    bool Feed() {
        const std::size_t channels = static_cast<std::size_t>(source->channels);
        const std::size_t got = source->Read(input.data(), input.size() / channels);
        if (got > 0) {
            // Only real sound is counted. The silence put in below is not, so `FramesLeft` cuts it
            // off again.
            framesIn += got;
            return SDL_AudioStreamPut(converter.get(), input.data(),
                                      static_cast<int>(got * channels * sizeof(std::int16_t))) == 0;
        }
        constexpr std::size_t kSilentFrames = 2048;
        std::ranges::fill(input, 0);
        // The buffer holds 8192 samples: enough for 2048 frames of up to 4 channels, but only 1024
        // frames of 8.
        const std::size_t silent = std::min(kSilentFrames, input.size() / channels);
        // Set before the calls that may fail, so that the silence goes in once at most.
        isDrained = true;
        return SDL_AudioStreamPut(converter.get(), input.data(),
                                  static_cast<int>(silent * channels * sizeof(std::int16_t))) == 0 &&
               SDL_AudioStreamFlush(converter.get()) == 0;
    }

    std::unique_ptr<Source> source;
    std::unique_ptr<SDL_AudioStream, StreamFree> converter;
    std::array<std::int16_t, 8 * 1024> input{};
    std::uint64_t framesIn = 0;
    std::uint64_t framesOut = 0;
    bool isDrained = false;
};

}  // namespace

std::unique_ptr<SoundReader> SoundReader::Open(const std::filesystem::path& file) {
    std::unique_ptr<Source> source = OpenSource(file);
    if (!source) return nullptr;
    if (source->rate == kMixRate && source->channels == kMixChannels) {
        return std::make_unique<DirectReader>(std::move(source));
    }
    SDL_AudioStream* converter = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(source->channels), source->rate,
                                                    AUDIO_S16SYS, kMixChannels, kMixRate);
    // SDL has already set its error, and the source closes its file on return.
    if (!converter) return nullptr;
    return std::make_unique<ConvertingReader>(std::move(source), converter);
}

std::optional<std::vector<std::int16_t>> SoundReader::DecodeWhole(const std::filesystem::path& file) {
    const std::unique_ptr<SoundReader> reader = Open(file);
    if (!reader) return std::nullopt;
    constexpr std::size_t kPiece = 16 * 1024;
    std::vector<std::int16_t> samples;
    std::size_t got = 0;
    // Grows by a piece, reads into it and trims what was not filled. 20000 samples take two
    // rounds, of 16384 and 3616; a sound that ends exactly with a piece takes one more, which
    // gives 0.
    do {
        samples.resize(samples.size() + kPiece);
        got = reader->Read(std::span(samples).last(kPiece));
        samples.resize(samples.size() - kPiece + got);
    } while (got == kPiece);
    if (samples.empty()) {
        SDL_SetError("no sound in the file");
        return std::nullopt;
    }
    samples.shrink_to_fit();
    return samples;
}
