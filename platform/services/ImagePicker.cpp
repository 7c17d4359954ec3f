/*
 * Answers a request for a picture through callbacks, within the call unless the fake is told to
 * hold its replies. The desktop picker checks one configured path and reports it or an error; the
 * fake builds a reply from its script and runs it or queues it for AnswerHeld(). Current() falls
 * back to the desktop picker while none is set.
 */
#include "platform/services/ImagePicker.h"

#include <filesystem>

namespace platform::services {
namespace {

std::unique_ptr<ImagePicker>& Slot() {
    static std::unique_ptr<ImagePicker> picker;
    return picker;
}

}  // namespace

ImagePicker& ImagePicker::Current() {
    if (!Slot()) Slot() = std::make_unique<DesktopImagePicker>();
    return *Slot();
}

void ImagePicker::SetCurrent(std::unique_ptr<ImagePicker> picker) {
    Slot() = std::move(picker);
}

void DesktopImagePicker::Show(const std::string&, const std::string&, int,
                              CompleteCallback onComplete, FailureCallback onFailure) {
    std::error_code ec;
    if (path.empty()) {
        if (onFailure) onFailure(kNoFile);
        return;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (onFailure) onFailure("Not a picture file: " + path);
        return;
    }
    // If the absolute path can't be formed, ec is set and the path is answered as given.
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (onComplete) onComplete(ec ? path : absolute.string());
}

void FakeImagePicker::Show(const std::string& title, const std::string& outputFileName, int maxSize,
                           CompleteCallback onComplete, FailureCallback onFailure) {
    shown.push_back({title, outputFileName, maxSize});
    std::function<void()> reply;
    switch (answer) {
        case Answer::Picked:
            // The path is copied now, so changing pickedPath later doesn't alter a reply already
            // held.
            reply = [onComplete, path = pickedPath] {
                if (onComplete) onComplete(path);
            };
            break;
        case Answer::Failed:
            reply = [onFailure, text = failure] {
                if (onFailure) onFailure(text);
            };
            break;
        case Answer::Closed:
            return;
    }
    if (holdAnswers)
        held.push_back(std::move(reply));
    else
        reply();
}

void FakeImagePicker::AnswerHeld() {
    // Taking the list first lets a reply call Show() again: a new reply held meanwhile waits for
    // the next AnswerHeld().
    auto answers = std::move(held);
    held.clear();
    for (auto& reply : answers) reply();
}

}  // namespace platform::services
