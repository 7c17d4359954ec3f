/*
 * Drives TextInput with simulated clicks, typing, Backspace and Enter, and checks TextList, the
 * label-backed log that shows lines added to it. For inputs, a click gives one of them the focus,
 * typed text goes to that one, and its child label shows the placeholder, the text or masks. The
 * tests compare the stored value with the label's text, since the two differ for passwords,
 * placeholders and texts too long for their box. For lists, they check which of the kept
 * paragraphs reach the label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextList.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiInput.h"

using namespace platform;
using namespace platform::ui;
using testing_support::Click;
using testing_support::ClickAt;
using testing_support::FrameDriver;
using testing_support::LabelText;
using testing_support::PressBackspace;
using testing_support::PressEnter;
using testing_support::Type;

namespace {

class TextInputTest : public ::testing::Test {
  protected:
    // The focus is held statically by Input and would outlast a test, so an input focused in one
    // test could affect the next.
    void SetUp() override { Input::Reset(); }

    // An input at (0, y) whose child label starts with the placeholder.
    TextInput* MakeInput(const std::string& name, float y, const std::string& placeholder) {
        GameObject* o = GameObject::Create(name);
        o->transform()->localPosition = {0, y, 0};
        // 50 tall, so inputs placed 100 apart do not overlap and a click reaches just one of them.
        o->AddComponent<TouchArea>()->size = {300, 50};
        GameObject* labelObject = GameObject::Create("Label", o->transform());
        labelObject->AddComponent<Label>()->text = placeholder;
        // Added last, when the child label and its text exist: the input takes both its label and
        // its placeholder from that child, and nothing assigns them here.
        return o->AddComponent<TextInput>();
    }
    // Reads what the label displays, which for a placeholder or a password is not the input's
    // value.
    static std::string Shown(const TextInput* input) {
        return LabelText(input->label->gameObject());
    }

    FrameDriver driver;
};

TEST_F(TextInputTest, CharacterLimitCountsCharactersNotBytes) {
    TextInput* input = MakeInput("Name", 0, "");
    input->characterLimit = 5;
    ASSERT_TRUE(Click(input->gameObject()));
    // Ten characters for a limit of five. The kept "Tiếng" is five characters but seven bytes, so
    // a limit counted in bytes would cut it shorter.
    Type("Tiếng Việt");
    EXPECT_EQ(input->value(), "Tiếng");
    Type("x");
    EXPECT_EQ(input->value(), "Tiếng");
    PressBackspace();
    EXPECT_EQ(input->value(), "Tiến");  // one character, not one byte
    // There is room for one more character: "g" goes in and "s" is dropped.
    Type("gs");
    EXPECT_EQ(input->value(), "Tiếng");
    // The limit holds for values set by code as well: seven characters of three bytes become five,
    // which is 15 bytes.
    input->SetValue("ẤẤẤẤẤẤẤ");
    EXPECT_EQ(input->value(), "ẤẤẤẤẤ");
}

TEST_F(TextInputTest, PasswordShowsMasksAndKeepsTheText) {
    TextInput* input = MakeInput("Password", 0, "Mật khẩu");
    input->inputType = InputType::Password;
    input->SetValue("");
    EXPECT_EQ(Shown(input), "Mật khẩu");  // the placeholder is no secret
    Click(input->gameObject());
    Type("mật khẩu");
    EXPECT_EQ(input->value(), "mật khẩu");
    // One mask for each character: the text has 8 characters in 12 bytes.
    EXPECT_EQ(Shown(input), "********");
    PressBackspace();
    EXPECT_EQ(Shown(input), "*******");
    // The masks must also follow a value set by code, here while the input still has the focus.
    input->SetValue("abc");
    EXPECT_EQ(Shown(input), "***");
}

TEST_F(TextInputTest, EnterSubmitsAndKeepsTheFocus) {
    TextInput* input = MakeInput("Chat", 0, "");
    std::vector<std::string> submitted;
    input->onSubmit = [&] { submitted.push_back(input->value()); };
    PressEnter();  // nothing focused
    EXPECT_TRUE(submitted.empty());

    Click(input->gameObject());
    Type("xin chào");
    // The value is left in place as well as the focus, which is why typing "!" below extends the
    // same text to "xin chào!".
    PressEnter();
    EXPECT_EQ(submitted, std::vector<std::string>{"xin chào"});
    EXPECT_TRUE(input->isSelected());

    // The chat box clears and unfocuses from its submit handler.
    input->onSubmit = [&] {
        // The value is read before SetValue clears it. The handler then drops the focus while the
        // submit is still running, and the input has to cope with both.
        submitted.push_back(input->value());
        input->SetValue("");
        input->SetSelected(false);
    };
    Type("!");
    PressEnter();
    EXPECT_EQ(submitted.back(), "xin chào!");
    EXPECT_EQ(input->value(), "");
    EXPECT_FALSE(input->isSelected());
    // With the focus gone, typed text must reach no input.
    Type("lost");
    EXPECT_EQ(input->value(), "");
}

// Counts the calls made through a template binding. Its type name has to match the name it is
// registered under and the one used in the template.
class SubmitReceiver : public Component {
  public:
    const char* TypeName() const override { return "TextInputTestReceiver"; }
    void OnSubmit() { ++count; }
    int count = 0;
};

TEST_F(TextInputTest, TemplateSubmitBindingAndFields) {
    RegisterUiComponents();
    // Registered before the template is parsed and instantiated, because the template refers to
    // both the component and its method by name.
    ComponentRegistry::Instance()
        .Register<SubmitReceiver>("TextInputTestReceiver")
        .Method("OnSubmit", &SubmitReceiver::OnSubmit);
    // The input's label is given by the path "0", the first child, rather than found by the input.
    // The label's own text then becomes the placeholder, as defaultText shows.
    const auto tpl = Resources::Parse(R"({
      "name": "ChatBox", "components": [
        {"type": "TouchArea", "size": [400, 40]},
        {"type": "TextInput", "label": {"ref": "0"}, "characterLimit": 3, "inputType": 0,
         "onSubmit": [{"ref": "", "component": "TextInputTestReceiver", "method": "OnSubmit"}]},
        {"type": "TextInputTestReceiver"}],
      "children": [{"name": "Text", "components": [
        {"type": "Label", "text": "Nhập nội dung...", "fontSize": 22, "overflow": 1,
         "maxLineCount": 1, "width": 380, "height": 30}]}]})",
                                      "chat.json");
    ASSERT_NE(tpl, nullptr);
    GameObject* box = Instantiate(*tpl, nullptr);
    auto* input = box->GetComponent<TextInput>();
    auto* label = testing_support::At(box, "0")->GetComponent<Label>();
    EXPECT_EQ(input->defaultText, "Nhập nội dung...");
    EXPECT_EQ(label->overflow, Overflow::ClampContent);
    EXPECT_EQ(label->width(), 380);

    ASSERT_TRUE(Click(box));
    // One character over the limit of 3, so the limit read from the template is shown to apply:
    // "d" is dropped.
    Type("abcd");
    PressEnter();
    EXPECT_EQ(input->value(), "abc");
    EXPECT_EQ(box->GetComponent<SubmitReceiver>()->count, 1);
}

TEST_F(TextInputTest, PressingFocusesAndPressingElsewhereUnfocuses) {
    // The three targets lie at y 100, 0 and -100, apart from each other, so each click has one
    // clear receiver.
    TextInput* name = MakeInput("Name", 100, "Tên tài khoản");
    TextInput* password = MakeInput("Password", 0, "Mật khẩu");
    GameObject* button = GameObject::Create("Login");
    button->transform()->localPosition = {0, -100, 0};
    button->AddComponent<TouchArea>();
    button->AddComponent<Button>();

    EXPECT_EQ(Shown(name), "Tên tài khoản");
    EXPECT_FALSE(name->isSelected());
    Type("ignored");
    EXPECT_EQ(name->value(), "");

    Click(name->gameObject());
    EXPECT_TRUE(name->isSelected());
    EXPECT_EQ(Input::Focused(), name);
    // The value is still empty here; it is the focus alone that takes the placeholder away.
    EXPECT_EQ(Shown(name), "");  // the placeholder goes while typing
    Type("[b]tung");
    EXPECT_EQ(Shown(name), "[b]tung");
    EXPECT_FALSE(name->label->supportEncoding);  // typed brackets stay as typed

    Click(password->gameObject());
    EXPECT_FALSE(name->isSelected());
    EXPECT_TRUE(password->isSelected());
    // Goes to the newly focused input alone; the first one keeps its text after losing the focus.
    Type("pw");
    EXPECT_EQ(name->value(), "[b]tung");
    EXPECT_EQ(password->value(), "pw");

    // The press lands on something that is not an input, and the focus still has to go.
    Click(button);
    EXPECT_EQ(Input::Focused(), nullptr);
    Click(password->gameObject());
    ClickAt({600, 300});  // on nothing
    EXPECT_FALSE(password->isSelected());

    // Clears the "pw" typed earlier. Empty and unfocused again, the input shows its placeholder.
    password->SetValue("");
    EXPECT_EQ(Shown(password), "Mật khẩu");
    Click(password->gameObject());
    password->gameObject()->SetActive(false);  // a hidden input loses the focus
    Type("x");
    EXPECT_EQ(password->value(), "");
    EXPECT_EQ(Input::Focused(), nullptr);
}

TEST_F(TextInputTest, TypedControlCharactersAreDropped) {
    TextInput* input = MakeInput("Chat", 0, "");
    Click(input->gameObject());
    // Newline, tab and 0x01 are control characters, and 0xFF can occur nowhere in UTF-8. The
    // letters around them must survive.
    Type("a\nb\tc\x01\xff");
    EXPECT_EQ(input->value(), "abc");
}

// A login-sized box (a 400 x 60 sprite whose touch area follows it) holding a long text:
// the label stays inside the box and shows the end being typed, whole characters only.
TEST_F(TextInputTest, ALongTextStaysInItsBoxWithItsEndInView) {
    struct Case {
        const char* name;
        Pivot pivot;
        float labelX;
        InputType type;
        int clampWidth;  // a label of its own width that drops what does not fit; 0: none
    };
    // The box runs from -200 to 200. The centred labels grow to both sides, the left one starts 15
    // inside the edge, and the clamped one is held to a width of its own, 300, instead of the
    // box's.
    const Case cases[] = {
        {"centred", Pivot::Center, 0, InputType::Standard, 0},
        {"left", Pivot::Left, -185, InputType::Standard, 0},
        {"password", Pivot::Center, 0, InputType::Password, 0},
        {"clamped", Pivot::Center, 0, InputType::Standard, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The objects of earlier cases stay in the scene, so the focus is cleared before the next
        // input is made.
        Input::Reset();
        GameObject* o = GameObject::Create(c.name);
        o->AddComponent<Sprite>()->SetDimensions(400, 60);
        o->AddComponent<TouchArea>()->autoSize = true;
        GameObject* labelObject = GameObject::Create("Label", o->transform());
        labelObject->transform()->localPosition = {c.labelX, 0, 0};
        auto* label = labelObject->AddComponent<Label>();
        label->pivot = c.pivot;
        label->fontSize = 24;
        if (c.clampWidth > 0) {
            label->overflow = Overflow::ClampContent;
            label->SetDimensions(c.clampWidth, 30);
        }
        auto* input = o->AddComponent<TextInput>();
        input->inputType = c.type;
        ASSERT_TRUE(Click(o));
        Type("abc");
        EXPECT_EQ(label->text, c.type == InputType::Password ? "***" : "abc");  // short: whole
        input->SetValue("");
        std::string typed;  // some 500 characters, a word at a time
        for (int i = 0; i < 50; ++i) {
            // The numbers make the words differ, so in plain text a piece from the middle could
            // not pass for the end.
            const std::string word = "Tiến lên " + std::to_string(i) + " ";
            Type(word);
            typed += word;
        }
        EXPECT_EQ(input->value(), typed);
        // The first round checks the text as typed, the second after one Backspace, when the shown
        // part has to move back with the end.
        for (int typedBack = 0; typedBack < 2; ++typedBack) {
            const std::string shown = label->text;
            const std::string expected = c.type == InputType::Password
                                             ? std::string(Utf8Length(input->value()), '*')
                                             : input->value();
            // An empty text would pass the ends_with check below, so a minimum length is required
            // first.
            ASSERT_GT(shown.size(), 10u);
            EXPECT_TRUE(expected.ends_with(shown)) << shown;
            EXPECT_EQ(Utf8Printable(shown), shown);  // no cut character
            ASSERT_EQ(label->layout().lines.size(), 1u) << shown;
            // Joins the runs the label really lays out. A clamping label can drop text while its
            // text field still holds all of it, so comparing that field alone would miss the loss.
            std::string drawn;  // all of it, none dropped
            for (const LabelRun& run : label->layout().lines[0].runs) drawn += run.text;
            EXPECT_EQ(drawn, shown);
            // The rectangle is relative to the label, so the label's x is added to get box
            // coordinates: with a left pivot r.x is 0 and the left edge is -185.
            const Rect r = label->LocalRect();
            const float left = c.labelX + r.x, right = left + r.width;
            EXPECT_GE(left, -200) << shown;
            EXPECT_LE(right, 200) << shown;
            const float width = label->printedSize().x;
            EXPECT_LE(width, r.width + 0.5f) << shown;
            // Guards against showing too little: at least 250 of the clamped label's 300, or 300
            // of the box's 400, has to be filled.
            EXPECT_GT(width, c.clampWidth > 0 ? 250 : 300) << "the box is used, not left empty";
            PressBackspace();
        }
    }
}

class TextListTest : public ::testing::Test {
  protected:
    // The list and its label share one object, and the list draws into that label. The width is
    // 400 and the font size 20; the overflow mode and the height decide whether the box limits the
    // lines.
    TextList* MakeList(Overflow overflow, int height) {
        GameObject* o = GameObject::Create("ChatLog");
        auto* label = o->AddComponent<Label>();
        label->overflow = overflow;
        label->fontSize = 20;
        label->SetDimensions(400, height);
        return o->AddComponent<TextList>();
    }
    FrameDriver driver;
};

TEST_F(TextListTest, OldLinesDropBeyondTheLimit) {
    // The label grows with its text, so the history limit is the one thing that can drop lines: of
    // five added, the first two go.
    TextList* list = MakeList(Overflow::ResizeHeight, 100);
    list->paragraphHistory = 3;
    for (const char* line : {"một", "hai", "ba", "bốn", "năm"}) list->Add(line);
    EXPECT_EQ(list->paragraphs().size(), 3u);
    EXPECT_EQ(LabelText(list->gameObject()), "ba\nbốn\nnăm");
    list->Clear();
    EXPECT_TRUE(list->paragraphs().empty());
    EXPECT_EQ(LabelText(list->gameObject()), "");
}

TEST_F(TextListTest, LinesKeepTheirTags) {
    TextList* list = MakeList(Overflow::ResizeHeight, 100);
    list->Add("[b][00FF00FF]Lan:[-][/b] chào");
    EXPECT_EQ(LabelText(list->gameObject()), "[b][00FF00FF]Lan:[-][/b] chào");
}

TEST_F(TextListTest, AClampedLabelShowsTheNewestLinesThatFit) {
    const int lineHeight = FontMetrics::Instance().LineHeight(20);
    // Room for two lines and 2 to spare, so a third cannot fit. All four paragraphs are still
    // kept; the box limits what is shown, not what is stored.
    TextList* list = MakeList(Overflow::ClampContent, lineHeight * 2 + 2);
    for (const char* line : {"một", "hai", "ba", "bốn"}) list->Add(line);
    EXPECT_EQ(list->paragraphs().size(), 4u);
    EXPECT_EQ(LabelText(list->gameObject()), "ba\nbốn");
    // Fitting the lines must not leave the label in another overflow mode.
    EXPECT_EQ(list->gameObject()->GetComponent<Label>()->overflow, Overflow::ClampContent);
}

// The lines shown are the newest whose text, laid out whole, fits the box, however the
// lines wrap, whatever their tags leave open and whatever the label's width does.
TEST_F(TextListTest, AClampedLabelKeepsExactlyTheNewestLinesWhoseWholeTextFits) {
    const int lineHeight = FontMetrics::Instance().LineHeight(20);
    // Five lines and the four gaps of spacingY 2 between them: 4 x 2 = 8. The fit is exact, so a
    // small error in measuring changes which lines are shown.
    TextList* list = MakeList(Overflow::ClampContent, lineHeight * 5 + 8);
    list->paragraphHistory = 8;
    auto* label = list->gameObject()->GetComponent<Label>();
    label->spacingY = 2;
    // Works out the answer the slow way, apart from the list: it tries each start from the oldest
    // paragraph on and returns the first text that fits. It is called anew after each Add, as
    // paragraphs and width change.
    const auto expected = [&] {
        // The first start whose joined text, laid out whole, fits.
        const auto& all = list->paragraphs();
        for (size_t from = 0; from < all.size(); ++from) {
            std::string text;
            for (size_t i = from; i < all.size(); ++i) text += (i > from ? "\n" : "") + all[i];
            // A separate label with the same font size, spacing and width, but free to grow, so
            // printedSize gives the height of the whole text and not of a clamped part.
            GameObject* o = GameObject::Create("Measure");
            auto* m = o->AddComponent<Label>();
            m->fontSize = label->fontSize;
            m->spacingY = label->spacingY;
            m->overflow = Overflow::ResizeHeight;
            m->SetWidth(label->width());
            m->text = text;
            const bool fits = m->printedSize().y <= static_cast<float>(label->height());
            Destroy(o);
            // The newest paragraph is returned even when it is too tall alone, so a list with
            // paragraphs in it never shows none.
            if (fits || from + 1 == all.size()) return text;
        }
        return std::string();
    };
    // Words that fit one line of the label in the regular face and wrap in bold.
    std::string edge = "mmm";
    auto& metrics = FontMetrics::Instance();
    while (metrics.Measure(edge + " mmm", 20).width <= label->width()) edge += " mmm";
    // Makes sure the lines below can tell the faces apart: edge takes one line in the regular face
    // and more in bold.
    ASSERT_GT(metrics.Measure(edge, 20, true).width, label->width());
    // The unclosed bold tag makes the edge lines after it wrap. Once the paragraph that opened it
    // is no longer shown, they turn regular and take fewer lines, so the choice of the first line
    // changes the height of the ones after it. The empty line and the one with line breaks of its
    // own cover paragraphs that are not one plain line.
    const std::string lines[] = {
        "[b][00FF00FF]Lan:[-][/b] chào",
        "Hùng: một dòng rất dài để xuống hàng hai lần trong khung chat hẹp này nhé các bạn",
        "",
        "Châu: đườngdàikhôngcókhoảngtrắngnàocảđểphảibẻgiữatừngaylậptức",
        "hai\nba dòng\ntrong một",
        "[FF0000]đỏ[-] rồi thường",
        edge,
        "[b]An: chữ đậm không đóng",  // bold lasts into the lines after it
        edge,
        edge,
        "Bình: một",
        edge,
    };
    int k = 0;
    for (const std::string& line : lines) {
        list->Add(line);
        EXPECT_EQ(LabelText(list->gameObject()), expected()) << "after line " << k;
        ++k;
    }
    // Eight more lines fill the history of 8, so none of the earlier paragraphs remain, the
    // unclosed bold one included.
    for (int i = 0; i < 8; ++i) list->Add(i % 2 ? edge : "Lan: ngắn");  // the bold one drops
    // Narrower, wider, then very narrow. The paragraphs already in the list wrap differently at
    // each width, so the Add after it has to measure them again instead of relying on earlier
    // heights.
    for (const int width : {260, 700, 120}) {
        label->SetWidth(width);
        list->Add("Hùng: thêm một dòng nữa sau khi khung đổi rộng");
        EXPECT_EQ(LabelText(list->gameObject()), expected()) << "width " << width;
    }
}

}  // namespace
