#pragma once

#include <string>

#include "core/Lifetime.h"

/// The device that the game runs on, and the ways out of the game that it offers.
class DeviceKit {
public:
    struct ShareContent {
        std::string title;
        std::string text;
        std::string link;
    };

    virtual ~DeviceKit() = default;

    /// A two-letter code, or "zh-TW" or "zh-Cn" for Chinese.
    virtual std::string nativeGetLanguage() const = 0;
    virtual std::string nativeGetCountry() const = 0;
    virtual std::string PlatformName() const = 0;
    virtual std::string Model() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual int SdkLevel() const = 0;
    virtual int MemoryMegabytes() const = 0;
    virtual bool IsNetworkReachable() const = 0;

    bool IsAndroid() const { return PlatformName() == "Android"; }
    bool IsIPhone() const { return PlatformName() == "IPhonePlayer"; }

    virtual void vibrate(int strength) = 0;
    /// Opens a web page or a mail link, and refuses every other kind of address.
    virtual void OpenUrl(const std::string& url) = 0;
    /// `done` is told whether the player shared.
    virtual void Share(ShareContent content, Callback<bool> done) = 0;
    virtual void Exit() = 0;
};
