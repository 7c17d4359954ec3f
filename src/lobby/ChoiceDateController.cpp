/*
 * Builds three drop-down lists of day, month and year rows at start, wires the clicks, and turns
 * taps into three stored strings. Each row's object name carries its value, so a select handler
 * reads the pick back from the tapped object alone. A header tap opens its own list and closes the
 * other two; a pick stores the value, writes it to that list's label and closes all three.
 * GetTimeSelect then joins the strings.
 */
#include "lobby/ChoiceDateController.h"

#include <chrono>
#include <ctime>

#include "core/ScreenController.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Grid.h"

namespace {

constexpr int kDayList = 0;
constexpr int kMonthList = 1;
constexpr int kYearList = 2;
constexpr int kYearRows = 100;

// A null root gives null, so the result of one lookup can be passed on without a check in between.
platform::GameObject* ChildAt(platform::Transform* root, const std::string& path) {
    return root ? ScreenBase::ChildOf(root->gameObject(), path) : nullptr;
}

}  // namespace

std::string ChoiceDateController::GetTimeSelect() const {
    // The parts may be picked in any order. Without this test a missing month would give a string
    // such as "2000--5".
    if (mYear.empty() || mMonth.empty() || mDate.empty()) return {};
    return mYear + "-" + mMonth + "-" + mDate;
}

std::vector<std::string> ChoiceDateController::YearNames(int currentYear) {
    std::vector<std::string> names;
    names.reserve(kYearRows);
    // The current year is row 0, so 2024 gives 2024 down to 1925.
    for (int i = 0; i < kYearRows; ++i) names.push_back(std::to_string(currentYear - i));
    return names;
}

int ChoiceDateController::CurrentYear() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r returns null when the time can't be converted; the fallback still fills the
    // list, from 1970 down to 1871.
    if (localtime_r(&now, &local) == nullptr) return 1970;
    // tm_year counts from 1900: 124 means 2024.
    return local.tm_year + 1900;
}

void ChoiceDateController::Start() {
    mYear.clear();
    mMonth.clear();
    mDate.clear();

    std::vector<Row> days, months, years;
    for (int d = 1; d <= 31; ++d) days.push_back({std::to_string(d), std::to_string(d)});
    // Only the months have a label unlike their name: the row shows "Tháng 5" but is named "5",
    // and the name is what gets stored.
    for (int m = 1; m <= 12; ++m)
        months.push_back({"Tháng " + std::to_string(m), std::to_string(m)});
    for (const auto& y : YearNames(CurrentYear())) years.push_back({y, y});
    FillList(kDayList, days, &ChoiceDateController::SelectDateOnClick);
    FillList(kMonthList, months, &ChoiceDateController::SelectMonthOnClick);
    FillList(kYearList, years, &ChoiceDateController::SelectYearOnClick);

    Bind(ChildAt(transform(), "0"), &ChoiceDateController::BtDateOnClick);
    Bind(ChildAt(transform(), "1"), &ChoiceDateController::BtMonthOnClick);
    Bind(ChildAt(transform(), "2"), &ChoiceDateController::BtYearOnClick);
}

// Adds one copy of the template per row and removes nothing already in the grid, so it is meant to
// run once per list. Without a template or a grid the list stays empty.
void ChoiceDateController::FillList(int list, const std::vector<Row>& rows, Handler onSelect) {
    const std::string k = std::to_string(list);
    platform::GameObject* rowTemplate = ChildAt(transform(), k + ".0.0.0");
    platform::GameObject* gridObject = ChildAt(transform(), k + ".0.0.1");
    auto* grid = gridObject ? gridObject->GetComponent<platform::ui::Grid>() : nullptr;
    if (rowTemplate == nullptr || grid == nullptr) return;
    for (const Row& r : rows) {
        platform::GameObject* row =
            platform::Instantiate(*rowTemplate, rowTemplate->transform()->parent());
        if (row == nullptr) return;
        ScreenBase::SetLabelOn(ChildAt(row->transform(), "0"), r.label);
        // The select handlers read this name as the picked value, so it must hold the bare number.
        row->SetName(r.name);
        grid->AddChild(row->transform(), false);
        row->transform()->localScale = {1, 1, 1};
        // Each copy is switched on by itself, so the template may stay hidden.
        row->SetActive(true);
        Bind(row, onSelect);
    }
}

void ChoiceDateController::Bind(platform::GameObject* target, Handler handler) {
    if (target == nullptr) return;
    const platform::Ref<ChoiceDateController> self(this);
    // The component is held through a reference tested at each click, so a click that comes after
    // it is gone does nothing. Assigning onClick leaves one handler per target.
    platform::ui::EventListener::Get(target)->onClick = [self, handler](platform::GameObject* go) {
        if (self) (self.Get()->*handler)(go);
    };
}

void ChoiceDateController::ShowOnly(int list) {
    for (int k = kDayList; k <= kYearList; ++k)
        if (platform::GameObject* drop = ChildAt(transform(), std::to_string(k) + ".0"))
            drop->SetActive(k == list);
}

void ChoiceDateController::visibleAllScroll() {
    // No list has the number -1, so every comparison in ShowOnly fails and all three lists close.
    ShowOnly(-1);
}

void ChoiceDateController::ShowPicked(int list, const std::string& text) {
    ScreenBase::SetLabelOn(ChildAt(transform(), std::to_string(list) + ".1"), text);
    visibleAllScroll();
}

void ChoiceDateController::BtDateOnClick(platform::GameObject*) {
    ShowOnly(kDayList);
}

void ChoiceDateController::BtMonthOnClick(platform::GameObject*) {
    ShowOnly(kMonthList);
}

void ChoiceDateController::BtYearOnClick(platform::GameObject*) {
    ShowOnly(kYearList);
}

void ChoiceDateController::SelectDateOnClick(platform::GameObject* go) {
    if (go == nullptr) return;
    mDate = go->name();
    ShowPicked(kDayList, mDate);
}

void ChoiceDateController::SelectMonthOnClick(platform::GameObject* go) {
    if (go == nullptr) return;
    mMonth = go->name();
    ShowPicked(kMonthList, "Tháng " + mMonth);
}

void ChoiceDateController::SelectYearOnClick(platform::GameObject* go) {
    if (go == nullptr) return;
    mYear = go->name();
    ShowPicked(kYearList, mYear);
}
