#pragma once

namespace Morvasta {

/// Something with a timer that a watched rewarded ad pushes back. It joins `GameRoot::AdsContentsList` itself, and must
/// leave it before it is destroyed.
class IAdTimeContents {
public:
    virtual void AddAdTimes() = 0;

protected:
    ~IAdTimeContents() = default;
};

}  // namespace Morvasta
