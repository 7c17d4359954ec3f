#pragma once

#include <string>
#include <vector>

#include "platform/net/ParamObject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/ui/tween/TweenPosition.h"

// One waiting notice: "message" (the line, with colour tags) and "step" (its passes).
using ServerNotice = platform::net::ParamObject;

// The server-notice banner: notices scroll through a clipped strip from right to left,
// one after another. The panel hangs under the hub for the whole run.
//
// Layout: this component and the faded alpha (the first sprite, texture or label on the
// root) on the root; child 0 the clipping panel; child 0 of child 0 the label. The strip
// stands where the template places it (the lobby's bottom bar), and at `tablePosition`
// while the hub is at a table, where that corner holds the own seat.
class NotifyServerController : public platform::Component {
  public:
    const char* TypeName() const override { return "NotifyServerController"; }

    // The banner; set when the component is created.
    static inline platform::Ref<NotifyServerController> Instance;
    // Waiting notices, oldest first.
    static inline std::vector<ServerNotice> mListNotify;

    // Queues a notice; nothing is shown at once and nothing is dropped.
    static void addNotify(const std::string& message, int step);
    // Shows one notice; called by the banner's own per-frame step.
    void ShowNotifyServer(const std::string& message, int step);

    platform::Vector3 from;
    platform::Vector3 to;
    int mCountStep = 0;
    bool notifyEnable = false;
    // The strip's local position at a table (template data).
    platform::Vector3 tablePosition;

  protected:
    void Awake() override;
    void Start() override;
    // Takes the oldest notice once the one on screen has faded out. Runs only while the
    // banner's object is active.
    void Update() override;
    void OnDestroy() override;

  private:
    // The end of a pass: again from the right while passes are left, else fade out.
    void OnPassFinished();
    void FadeRoot(float alpha, bool endsNotice);
    // The template's place, or the table's while the hub is at a table.
    void PlaceForScreen();

    platform::Ref<platform::ui::TweenPosition> passTween;
    platform::Vector3 homePosition;
};
