/*
 * Checks how settings are read from text, how preferences outlast a restart and how work posted to
 * the main thread is run. Settings are declared once below with their defaults, and Load gives
 * them values that last as long as the app; a mistake is thrown as an error whose whole message is
 * compared. Restart is what tells a value held by the app from one kept on disk.
 */
#include "engine/Settings.h"

#include <thread>

#include "core/Files.h"
#include "engine/MainThread.h"
#include "engine/Preferences.h"
#include "support/EngineTest.h"

namespace {

NAMED_ENUM(Weather, Sunny, HeavyRain);

// Both bounds are allowed values: 1 and 40 pass, 0 and 41 do not.
const Setting<int> kSeats{"test.seats", 4, "Seats", {.least = 1, .most = 40}};
const Setting<float> kSpeed{"test.speed", 1, "Speed"};
const Setting<Weather> kWeather{"test.weather", Weather::Sunny, "Weather"};
const Setting<std::string> kAddress{"test.address", "", "Address"};

using SettingsTest = EngineTest;
using PreferencesTest = EngineTest;
using MainThreadTest = EngineTest;

// Gives the message of the mistake, or an empty string when the text was taken, in which case its
// values are now in force.
std::string ErrorOf(std::string_view text) {
    try {
        Settings::Load(text, "file");
    } catch (const SettingError& error) {
        return error.what();
    }
    return "";
}

TEST_F(SettingsTest, ValuesBelongToTheRunningApp) {
    // A carriage return, blanks around the sign and the case of an enum's name do not matter,
    // while a later "=" or "#" belongs to the value.
    Settings::Load("# comment\n\ntest.seats = 6\r\ntest.weather=HEAVYRAIN\ntest.address = http://A/?b=c#d", "file");
    EXPECT_EQ(kSeats.Get(), 6);
    EXPECT_EQ(kWeather.Get(), Weather::HeavyRain);
    EXPECT_EQ(kAddress.Get(), "http://A/?b=c#d");
    Restart();
    EXPECT_EQ(kSeats.Get(), 4);
}

TEST_F(SettingsTest, AMistakeIsNamedWithItsLine) {
    EXPECT_EQ(ErrorOf("\ntest.sets=1"), "file:2: there is no setting \"test.sets\"");
    EXPECT_EQ(ErrorOf("test.seats"), "file:1: expected key=value, not \"test.seats\"");
    EXPECT_EQ(ErrorOf("test.weather=fog"),
              "file:1: the setting test.weather takes one of sunny, heavyrain, not \"fog\"");
    EXPECT_EQ(kWeather.Get(), Weather::Sunny);
}

TEST_F(SettingsTest, ANumberOutsideItsRangeIsAMistake) {
    // Speed has no bounds of its own, but a value that is not a finite number is still refused.
    for (const char* line : {"test.seats=-5", "test.seats=0", "test.seats=41", "test.speed=nan", "test.speed=inf"}) {
        EXPECT_FALSE(ErrorOf(line).empty()) << line;
    }
    EXPECT_EQ(ErrorOf("test.seats=0"), "file:1: the setting test.seats takes a whole number from 1 to 40, not \"0\"");
    EXPECT_EQ(kSeats.Get(), 4);
    EXPECT_EQ(ErrorOf("test.seats=40\ntest.speed=-2.5"), "");
    EXPECT_EQ(kSeats.Get(), 40);
}

TEST_F(SettingsTest, AMistakeShowsNoRawBytesOfTheFile) {
    const std::string error = ErrorOf("\x1b[2J\x07\xff\xfe" + std::string(500, 'x') + "=1");
    EXPECT_TRUE(Text::IsValidUtf8(error)) << error;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // for control characters.
    EXPECT_TRUE(std::ranges::none_of(error, [](char c) { return static_cast<unsigned char>(c) < ' '; })) << error;
    EXPECT_LT(error.size(), 200u) << error;
    EXPECT_NE(error.find("\\x1b[2J\\x07\\xff\\xfe"), error.npos) << error;
}

TEST_F(SettingsTest, AByteOrderMarkBeginsNoKeyAndShowsOnlyEscaped) {
    EXPECT_EQ(ErrorOf("\xEF\xBB\xBFtest.seats = 6"), "");
    EXPECT_EQ(kSeats.Get(), 6);
    // The mark is dropped only at the very start of the text; on a later line it is part of the
    // key, which then matches no setting.
    EXPECT_EQ(ErrorOf("test.seats = 6\n\xEF\xBB\xBFtest.seats = 7"),
              "file:2: there is no setting \"\\xef\\xbb\\xbftest.seats\"");
    EXPECT_EQ(ErrorOf("test.weather = \xE2\x80\x8Bsunny"),
              "file:1: the setting test.weather takes one of sunny, heavyrain, not \"\\xe2\\x80\\x8bsunny\"");
}

TEST_F(PreferencesTest, SurviveARestartAndADamagedFile) {
    Preferences::SetInt("version", 3);
    Preferences::SetString("gone", "soon");
    Preferences::DeleteKey("gone");
    Restart();
    EXPECT_EQ(Preferences::GetInt("version"), 3);
    // The key holds a whole number, so asking for a string gives the default.
    EXPECT_EQ(Preferences::GetString("version", "none"), "none");
    EXPECT_FALSE(Preferences::HasKey("gone"));

    // The closing brace is missing, so nothing is taken from the file, and the next value set must
    // still be saved.
    Files::Write(data / "preferences.json", "{\"version\": 3");
    Restart();
    EXPECT_FALSE(Preferences::HasKey("version"));
    Preferences::SetFloat("volume", 0.3f);
    Restart();
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.3f);
}

TEST_F(MainThreadTest, RunsWhatWasPostedInALaterFrame) {
    Scope owner;
    std::string order;
    const MainThread queue = MainThread::Get();
    const Callback<> second{owner, [&] { order += '2'; }};
    std::jthread([&] {
        queue.Post({owner, [&] {
                        order += '1';
                        // Posted while the queue is being run, so it has to wait for the frame
                        // after.
                        queue.Post(second);
                    }});
    }).join();
    EXPECT_EQ(order, "");
    Step();
    EXPECT_EQ(order, "1");
    Step();
    EXPECT_EQ(order, "12");

    Restart();
    // The owner is still alive, but this queue belonged to the app before the restart, so the post
    // goes nowhere.
    queue.Post(second);
    Step();
    EXPECT_EQ(order, "12");
}

}  // namespace
