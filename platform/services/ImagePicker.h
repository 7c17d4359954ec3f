#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

// The device's gallery picker: opens with a chooser title and answers with the path of
// the picked picture, with an error text, or not at all when the person closes it.
// Callbacks run on the caller's thread, possibly before Show returns.
class ImagePicker {
  public:
    using CompleteCallback = std::function<void(const std::string& path)>;
    using FailureCallback = std::function<void(const std::string& message)>;

    virtual ~ImagePicker() = default;
    // outputFileName names the copy a phone's picker saves the picture under, maxSize the
    // largest width or height it shrinks the picture to.
    virtual void Show(const std::string& title, const std::string& outputFileName, int maxSize,
                      CompleteCallback onComplete, FailureCallback onFailure) = 0;

    // The picker in use: the desktop one unless the application or a test set another.
    static ImagePicker& Current();
    static void SetCurrent(std::unique_ptr<ImagePicker> picker);
};

// The desktop has no gallery: the picture is the file given to the application (the
// setting "avatar_file", or --avatar-file PATH). It is answered as it stands, neither
// copied nor shrunk; without one, or when it is not a regular file, the answer is an
// error.
class DesktopImagePicker final : public ImagePicker {
  public:
    static constexpr const char* kNoFile = "No picture given: start with --avatar-file PATH";

    explicit DesktopImagePicker(std::string file = {}) : path(std::move(file)) {}
    void Show(const std::string& title, const std::string& outputFileName, int maxSize,
              CompleteCallback onComplete, FailureCallback onFailure) override;

  private:
    std::string path;
};

// For tests: records every Show and answers as scripted, at once or when AnswerHeld()
// is called.
class FakeImagePicker final : public ImagePicker {
  public:
    enum class Answer { Picked, Failed, Closed };
    struct Shown {
        std::string title;
        std::string outputFileName;
        int maxSize = 0;
    };

    void Show(const std::string& title, const std::string& outputFileName, int maxSize,
              CompleteCallback onComplete, FailureCallback onFailure) override;
    // Runs the answers held back so far, in call order.
    void AnswerHeld();

    // Script.
    Answer answer = Answer::Picked;
    std::string pickedPath;
    std::string failure = "picker failed";
    bool holdAnswers = false;

    // Records.
    std::vector<Shown> shown;

  private:
    std::vector<std::function<void()>> held;
};

}  // namespace platform::services
