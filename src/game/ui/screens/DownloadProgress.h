#pragma once

#include <string>

#include "engine/assets/Operation.h"
#include "engine/scene/Component.h"

class Label;
class Slider;

/// Shows how far a download has come, on a bar and in a percent text. When the download has succeeded it runs
/// `OnDone` and switches its object off; when it has failed it runs `OnFailed`, or else offers to try again.
class DownloadProgress : public Component {
public:
    void Describe(Fields& fields) override;

    /// Follows `operation` from now on, starting at 0.
    void Set(Operation operation);

    Ref<Label> progressText;
    Ref<Slider> progress;
    /// A text with the percent as its place {0}.
    std::string strKey = "str_loading_open";
    Callback<> OnDone;
    Callback<> OnFailed;

protected:
    void OnFrame() override;

private:
    void ShowPercent(float fraction);
    void Finish(Operation::Status status);

    Operation operation;
};

/// A spinner's percent text, which follows a download and switches its object off when it ends.
class SpinnerProgress : public Component {
public:
    void Describe(Fields& fields) override;
    void Set(Operation operation);

    Ref<Label> percentText;

protected:
    void OnFrame() override;

private:
    Operation operation;
    bool bound = false;
};
