// The date chooser as a template carries it: three drop-down lists filled when it starts,
// headers that open one list at a time, rows that pick a part and close the lists, and
// the value read as year-month-day once all three parts are picked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneObjectManager.h"
#include "lobby/ChoiceDateController.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Input.h"
#include "tests/support/TestClient.h"
#include "tests/support/UiInput.h"

using platform::GameObject;

namespace {

// Path of the node that carries the controller, counted from the board. PickerChild puts it in
// front of its own paths, so "1.1" becomes "0.1.1".
constexpr const char* kPicker = "0";

class DateChooser : public ::testing::Test {
  protected:
    // Input is reset and a frame run before the panel exists, so no touch left from an earlier
    // test reaches it. The two frames after Instantiate give the controller time to start and fill
    // its lists, which the tests read straight away.
    void SetUp() override {
        platform::ui::Input::Reset();
        client.Frame();
        const auto source = platform::Resources::Load("Lobby/Templates/ChoiceDatePanel");
        ASSERT_TRUE(source) << "the template does not load";
        board = platform::Instantiate(*source, SceneObjectManager::Instance().UIPanelTransform());
        ASSERT_NE(board, nullptr);
        client.Frames(2);
        // The node is looked up before its component is asked for, so a changed template ends in
        // the assertion below and not in a null dereference.
        picker = At(kPicker) ? At(kPicker)->GetComponent<ChoiceDateController>() : nullptr;
        ASSERT_NE(picker, nullptr);
    }

    GameObject* At(const std::string& path) const { return testing_support::At(board, path); }
    GameObject* PickerChild(const std::string& path) const {
        return At(std::string(kPicker) + "." + path);
    }
    // The rows of list k (0 day, 1 month, 2 year): name and label.
    std::vector<std::pair<std::string, std::string>> Rows(int k) const {
        std::vector<std::pair<std::string, std::string>> rows;
        // For k = 1 the full path from the board is "0.1.0.0.1". A missing grid gives an empty
        // result, which then fails the caller's size check without a crash.
        GameObject* grid = PickerChild(std::to_string(k) + ".0.0.1");
        const platform::Transform* t = grid ? grid->transform() : nullptr;
        for (int i = 0; t && i < t->childCount(); ++i) {
            GameObject* row = t->GetChild(i)->gameObject();
            rows.emplace_back(row->name(),
                              testing_support::LabelText(testing_support::At(row, "0")));
        }
        return rows;
    }
    // Reads activeInHierarchy, so a list under an inactive parent counts as hidden even if its own
    // flag is on.
    std::vector<bool> ListsShown() const {
        std::vector<bool> shown;
        for (int k = 0; k < 3; ++k)
            shown.push_back(PickerChild(std::to_string(k) + ".0")->activeInHierarchy());
        return shown;
    }
    // Returns the first row whose object name matches, or null. The name is the bare number, also
    // for months, whose label has a word in front of it.
    GameObject* Row(int k, const std::string& name) const {
        GameObject* grid = PickerChild(std::to_string(k) + ".0.0.1");
        for (int i = 0; grid && i < grid->transform()->childCount(); ++i) {
            GameObject* row = grid->transform()->GetChild(i)->gameObject();
            if (row->name() == name) return row;
        }
        return nullptr;
    }
    // Opens list k by its header and picks the row of that name: tapped where it stands
    // (a row in sight), or through its bound click as a scrolled-to row would be.
    void Pick(int k, const std::string& name, bool tap = false) {
        // A failed ASSERT leaves Pick but not the test that called it, so the caller's later
        // expectations still run and may fail as a consequence.
        ASSERT_TRUE(testing_support::Click(PickerChild(std::to_string(k)))) << "header " << k;
        client.Frame();
        GameObject* row = Row(k, name);
        ASSERT_NE(row, nullptr) << name;
        if (tap) {
            ASSERT_TRUE(testing_support::Click(row)) << "row " << name << " is not touchable";
        } else {
            // The handler is called with the row itself, because the row's name tells which part
            // was picked.
            const auto& onClick = platform::ui::EventListener::Get(row)->onClick;
            ASSERT_TRUE(onClick) << "row " << name << " is not bound";
            onClick(row);
        }
        client.Frame();
    }

    testing_support::TestClient client;
    GameObject* board = nullptr;
    ChoiceDateController* picker = nullptr;
};

TEST_F(DateChooser, FillsTheDayMonthAndYearListsWhenItStarts) {
    const auto days = Rows(0);
    ASSERT_EQ(days.size(), 31u);
    EXPECT_EQ(days.front(), (std::pair<std::string, std::string>{"1", "1"}));
    EXPECT_EQ(days.back(), (std::pair<std::string, std::string>{"31", "31"}));
    const auto months = Rows(1);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[4], (std::pair<std::string, std::string>{"5", "Tháng 5"}));
    EXPECT_EQ(months.back(), (std::pair<std::string, std::string>{"12", "Tháng 12"}));
    const auto years = Rows(2);
    // The expected years follow the clock: a hundred entries counting down from the current year
    // end at now - 99.
    const int now = ChoiceDateController::CurrentYear();
    ASSERT_EQ(years.size(), 100u);
    EXPECT_EQ(years.front().first, std::to_string(now));
    EXPECT_EQ(years.back().second, std::to_string(now - 99));

    // A fixed start year checks the same countdown apart from the clock: 2024 - 99 = 1925.
    const auto of2024 = ChoiceDateController::YearNames(2024);
    ASSERT_EQ(of2024.size(), 100u);
    EXPECT_EQ(of2024.front(), "2024");
    EXPECT_EQ(of2024[1], "2023");
    EXPECT_EQ(of2024.back(), "1925");
}

TEST_F(DateChooser, AHeaderOpensItsListAloneAndAPickClosesThemAll) {
    EXPECT_EQ(ListsShown(), (std::vector<bool>{false, false, false}));
    // The list opened in the previous round is still open when the next header is tapped.
    // Expecting {false, true, false} for k = 1 therefore also proves that opening list 1 closed
    // list 0.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(testing_support::Click(PickerChild(std::to_string(k)))) << "header " << k;
        client.Frame();
        std::vector<bool> only(3, false);
        only[static_cast<size_t>(k)] = true;
        EXPECT_EQ(ListsShown(), only) << "header " << k;
    }
    // Month 5 is picked with a real touch, which shows that the opened list lets touches through
    // to its rows.
    Pick(1, "5", true);
    EXPECT_EQ(ListsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(testing_support::LabelText(PickerChild("1.1")), "Tháng 5");
}

TEST_F(DateChooser, TheValueIsYearMonthDayOnceAllThreeArePicked) {
    // The widget takes any day with any month: it checks neither the month's length nor
    // leap years.
    struct Case {
        const char* year;
        const char* month;
        const char* day;
    };
    const int now = ChoiceDateController::CurrentYear();
    // These strings must outlive the cases, which hold plain pointers into them. They are counted
    // from the current year so that the chooser has a row for each.
    const std::string y0 = std::to_string(now), y1 = std::to_string(now - 1);
    const std::string y4 = std::to_string(now - 4), y99 = std::to_string(now - 99);
    const std::vector<Case> cases = {
        {y0.c_str(), "8", "5"},  {y1.c_str(), "2", "31"},   {y4.c_str(), "2", "29"},
        {y1.c_str(), "2", "29"}, {y99.c_str(), "12", "31"}, {y1.c_str(), "4", "31"},
    };
    for (const auto& c : cases) {
        // One picker serves the whole loop. Without clearing the three parts, the day pick of the
        // next case would already give a full value made from the old month and year.
        picker->mYear.clear();
        picker->mMonth.clear();
        picker->mDate.clear();
        Pick(0, c.day);
        EXPECT_EQ(picker->GetTimeSelect(), "") << "only the day";
        Pick(1, c.month);
        EXPECT_EQ(picker->GetTimeSelect(), "") << "no year yet";
        Pick(2, c.year);
        // Parts are joined without zero padding, so month 8 and day 5 end in "-8-5", not "-08-05".
        EXPECT_EQ(picker->GetTimeSelect(), std::string(c.year) + "-" + c.month + "-" + c.day);
        EXPECT_EQ(testing_support::LabelText(PickerChild("0.1")), c.day);
        EXPECT_EQ(testing_support::LabelText(PickerChild("1.1")), std::string("Tháng ") + c.month);
        EXPECT_EQ(testing_support::LabelText(PickerChild("2.1")), c.year);
    }
}

}  // namespace
