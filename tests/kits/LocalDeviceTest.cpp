/*
 * Checks how the device kit splits a locale into language and country, how the journal behaves at
 * its size limit and after broken writes, and that the settings guide is complete. Settings are
 * changed in the middle of a test and take effect on the next call.
 */
#include "core/BuildInfo.h"
#include "core/Files.h"
#include "core/Text.h"
#include "kits/DeviceKit.h"
#include "kits/local/Journal.h"
#include "support/KitTest.h"

namespace {

using LocalDeviceTest = KitTest;

TEST_F(LocalDeviceTest, LanguageAndCountryComeFromTheLocale) {
    // Encoding and modifier are dropped, and a missing country stays empty. Both zh_TW and the
    // Hant script give zh-TW, while the country is still taken from the locale, as with HK.
    const std::string cases[][3] = {
        {"ko_KR.UTF-8", "ko", "KR"}, {"es", "es", ""},        {"zh_TW", "zh-TW", "TW"},   {"zh-Hant-HK", "zh-TW", "HK"},
        {"zh_CN", "zh-Cn", "CN"},    {"C.UTF-8", "en", "US"}, {"de_DE@euro", "de", "DE"},
    };
    for (const auto& [locale, language, country] : cases) {
        Settings::Set("device.locale", locale);
        EXPECT_EQ(TheKits().device->nativeGetLanguage(), language) << locale;
        EXPECT_EQ(TheKits().device->nativeGetCountry(), country) << locale;
    }
}

TEST_F(LocalDeviceTest, TheJournalDropsItsOldestLinesToStayWithinItsSize) {
    Settings::Set("analytics.max-kilobytes", "2");
    for (int i = 0; i < 200; ++i) Journal::Record("test", std::to_string(i));

    std::size_t bytes = 0;
    for (const Files::Path& file : Files::List(data.Path(), ".jsonl")) bytes += Files::Read(file)->size();
    EXPECT_LE(bytes, 2048u);
    const std::vector<Json> kept = Journal::Read("test");
    // Guards against a journal that drops nearly everything, and makes front() below valid.
    ASSERT_GT(kept.size(), 10u);
    // Events are numbered from 0 to 199, so if 30 are kept, the oldest must be 170.
    EXPECT_EQ(kept.front()["event"].AsString(), std::to_string(200 - kept.size()));
}

TEST_F(LocalDeviceTest, TheJournalKeepsWholeLinesWhenTheDiskFillsOrTheGameDies) {
    // A line torn by a crash or a full disk.
    Files::Write(data / "analytics.jsonl", R"({"kit":"test","event":"torn)");
    Journal::Record("test", "after the crash");
    {
        // Lets the first write through and fails the later ones, until the block ends. The lambda
        // is mutable because it counts in its own copy of writes.
        const Files::Interceptor fullDisk([writes = 0](Files::Step step, const Files::Path&) mutable {
            return step != Files::Step::Write || writes++ == 0;
        });
        Journal::Record("test", "when the disk is full");
    }
    Journal::Record("test", "after the disk is emptied");

    std::vector<std::string> events;
    for (const Json& entry : Journal::Read("test")) events.push_back(entry["event"].AsString());
    EXPECT_EQ(events, (std::vector<std::string>{"after the crash", "after the disk is emptied"}));
    for (const std::string& line : Text::Split(Files::Read(data / "analytics.jsonl").value(), '\n')) {
        // Only the line planted above may be unreadable; a fragment left by the full disk would
        // fail here.
        EXPECT_TRUE(line.empty() || Json::Parse(line) || line.find("torn") != line.npos) << line;
    }
}

TEST(SettingsGuide, ListsEverySetting) {
    const std::string guide = Files::Read(Files::Path(BuildInfo::SourceDir()) / "docs/settings.md").value();
    for (const SettingBase* setting : Settings::All()) {
        if (setting->key.starts_with("test.")) continue;
        // The backticks make the whole key match, so a longer key that contains it does not count.
        EXPECT_TRUE(Text::Contains(guide, "`" + setting->key + "`"))
            << "add " << setting->key << " to docs/settings.md";
    }
}

}  // namespace
