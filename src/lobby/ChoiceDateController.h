#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// A date picked from three drop-down lists: child 0 the day, 1 the month, 2 the year.
// Under each header k: k.0 the list, k.0.0.0 its row template (label at child 0),
// k.0.0.1 the grid of rows, and k.1 the label of the picked value. The widget fills the
// lists and binds its own clicks when it starts; whoever holds it reads GetTimeSelect().
class ChoiceDateController : public platform::Component {
  public:
    const char* TypeName() const override { return "ChoiceDateController"; }

    std::string mYear;
    std::string mMonth;
    std::string mDate;

    // "year-month-day" without leading zeros, empty while a part is unpicked. The day is
    // not checked against the month: 2000-2-31 is a value like any other.
    std::string GetTimeSelect() const;

    void BtDateOnClick(platform::GameObject* go);
    void BtMonthOnClick(platform::GameObject* go);
    void BtYearOnClick(platform::GameObject* go);
    void SelectDateOnClick(platform::GameObject* go);
    void SelectMonthOnClick(platform::GameObject* go);
    void SelectYearOnClick(platform::GameObject* go);
    void visibleAllScroll();

    // The year rows' names for a current year: that year down to 99 years before it.
    static std::vector<std::string> YearNames(int currentYear);
    // The year of the device's local clock.
    static int CurrentYear();

  protected:
    void Start() override;

  private:
    using Handler = void (ChoiceDateController::*)(platform::GameObject*);
    struct Row {
        std::string label;
        std::string name;
    };

    void FillList(int list, const std::vector<Row>& rows, Handler onSelect);
    void Bind(platform::GameObject* target, Handler handler);
    void ShowOnly(int list);
    void ShowPicked(int list, const std::string& text);
};
