/*
 * Forwards language, country, vibration and exit calls to the device kit, and judges from the
 * device's figures whether it is low-end.
 */
#include "game/services/MorvastaNative.h"

#include "core/Log.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

namespace {

constexpr int kLastLowEndSdkLevel = 29;
constexpr int kLowEndMemoryMegabytes = 2000;

}  // namespace

std::string MorvastaNative::getLocaleCode() {
    std::string code = Kits::Get().device->nativeGetLanguage();
    Log::Info("cur Locale is " + code);
    return code;
}

std::string MorvastaNative::getLocaleCountry() {
    std::string country = Kits::Get().device->nativeGetCountry();
    Log::Info("cur Country is " + country);
    return country;
}

// Either limit is enough, and both are inclusive: level 29 with 8000 MB is low, and so is level 30
// with 2000 MB, but level 30 with 2001 MB is not.
bool MorvastaNative::IsLow() {
    const DeviceKit& device = *Kits::Get().device;
    return device.SdkLevel() <= kLastLowEndSdkLevel || device.MemoryMegabytes() <= kLowEndMemoryMegabytes;
}

void MorvastaNative::Vibrate() {
    Log::Info("vib");
    Kits::Get().device->vibrate(1);
}

void MorvastaNative::Exit() {
    Kits::Get().device->Exit();
}
