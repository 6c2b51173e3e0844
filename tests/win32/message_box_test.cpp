// Message boxes: the answer of each button set to the keys and clicks, the
// owner disabled while open, and a box sized to its text.
#include "dialog_test_support.h"
#include "message_box.h"
#include "win32_layer/headless.h"

#include <gtest/gtest.h>

using namespace dialog_test;

// Each case queues its input before calling MessageBoxA, because that call returns only once the
// box has been answered. The box's own message loop then consumes the script, and the result is
// checked both as the return value and as the recorded history entry.
TEST(MessageBoxes, AnswersForEachButtonSet) {
    struct Case {
        const char* name;
        UINT type;
        std::function<void()> script;
        int answer;
    };
    // The returned lambda copies vk and c, since it runs after press has returned and its
    // parameters are gone.
    const auto press = [](int vk, unsigned char c) { return [=] { key(vk, c); }; };
    const std::vector<Case> cases = {
        {"OK, Enter", MB_OK | MB_ICONEXCLAMATION, press(VK_RETURN, '\r'), IDOK},
        {"OK, Escape", MB_OK | MB_ICONINFORMATION, press(VK_ESCAPE, 27), IDOK},
        {"OK, close box", MB_OK, [] { later([] { win32_layer::headless::close(focused_dialog()); }); }, IDOK},
        {"Yes/No, Enter", MB_YESNO | MB_ICONEXCLAMATION, press(VK_RETURN, '\r'), IDYES},
        {"Yes/No, Tab and Enter", MB_YESNO,
         [] {
             key(VK_TAB, '\t');
             key(VK_RETURN, '\r');
         },
         IDNO},
        {"Yes/No, arrow and Space", MB_YESNO,
         [] {
             key(VK_RIGHT);
             key(VK_SPACE, ' ');
         },
         IDNO},
        {"Yes/No, letter N", MB_YESNO, press('N', 'n'), IDNO},
        {"Yes/No, Escape does not answer", MB_YESNO | MB_ICONINFORMATION,
         [] {
             // Escape must leave the box open, so Enter follows to end it: IDYES shows that the
             // Enter gave the answer. Without that second key nothing would close the box.
             key(VK_ESCAPE, 27);
             key(VK_RETURN, '\r');
         },
         IDYES},
        {"Yes/No, click No", MB_YESNO, [] { click_item(IDNO); }, IDNO},
        {"OK/Cancel, Escape", MB_OKCANCEL | MB_ICONEXCLAMATION, press(VK_ESCAPE, 27), IDCANCEL},
        {"OK/Cancel, click OK", MB_OKCANCEL, [] { click_item(IDOK); }, IDOK},
        {"OK/Cancel, second default", MB_OKCANCEL | MB_DEFBUTTON2, press(VK_RETURN, '\r'), IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = start_with_owner();
        // Cleared for each case so that exactly one entry is expected below, whatever earlier
        // boxes left behind.
        dialogs::clear_message_box_history();
        c.script();
        EXPECT_EQ(MessageBoxA(owner, "Le challenge n'est applicable qu'en mode 1 joueur dur.", "Mince alors!",
                              c.type),
                  c.answer);
        // An assertion that stops the test, because the next lines index entry 0.
        ASSERT_EQ(dialogs::message_box_history().size(), 1u);
        EXPECT_EQ(dialogs::message_box_history()[0].answer, c.answer);
        EXPECT_EQ(dialogs::message_box_history()[0].caption, "Mince alors!");
    }
}

TEST(MessageBoxes, OwnerIsDisabledWhileOpen) {
    HWND owner = start_with_owner();
    // Starts as TRUE so that the check for FALSE fails if the callback never runs.
    BOOL inside = TRUE;
    int paints_before = 0;
    int paints_inside = 0;
    later([&] {
        inside = IsWindowEnabled(owner);
        paints_before = owner_paints;
        InvalidateRect(owner, nullptr, FALSE);
    });
    // The count is read in a second callback because InvalidateRect only marks the area; the paint
    // itself needs a turn of the box's message loop in between.
    later([&] { paints_inside = owner_paints; });
    key(VK_RETURN, '\r');
    EXPECT_EQ(MessageBoxA(owner, "Attention", "Attention", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_FALSE(inside);
    EXPECT_EQ(paints_inside, paints_before + 1); // the owner still paints behind the box
    EXPECT_TRUE(IsWindowEnabled(owner));

    // Without an owner nothing is disabled.
    later([&] { inside = IsWindowEnabled(owner); });
    key(VK_RETURN, '\r');
    EXPECT_EQ(MessageBoxA(nullptr, "Sans propri\xE9taire", "Ch'tite aide", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_TRUE(inside);
}

TEST(MessageBoxes, SizesItselfToItsTextAndShowsItsIcon) {
    start_with_owner();
    RECT small{}, large{};
    COLORREF yellow = 0, red = 0;
    later([&] {
        HWND box = focused_dialog();
        GetClientRect(box, &small);
        // Sampled while the box is open, at (22, 36); the colours start at 0, so a callback that
        // never ran fails the comparison.
        yellow = win32_layer::headless::client_pixel(box, 12 + 10, 12 + 24);
    });
    key(VK_RETURN, '\r');
    MessageBoxA(nullptr, "Court.", "Attention", MB_OK | MB_ICONEXCLAMATION);
    later([&] {
        HWND box = focused_dialog();
        GetClientRect(box, &large);
        red = win32_layer::headless::client_pixel(box, 12 + 16, 12 + 6);
    });
    key(VK_RETURN, '\r');
    // Longer lines and two line breaks make this text both wider and taller than "Court.", so both
    // dimensions must grow.
    MessageBoxA(
        nullptr,
        "Il va de soi que le jeu prend un int\xE9r\xEAt sublime avec un tel nombre de cases...\n"
        "Il me semble inutile de vous demander si vous voulez tout de m\xEAme appliquer ces param\xE8tres "
        "hm...\nEt pourtant c'est bien ce que je suis en train de faire!",
        "Trop la deception", MB_OK | MB_ICONSTOP);
    // A client rectangle starts at (0, 0), so right and bottom are the width and height.
    EXPECT_GT(large.right, small.right);
    EXPECT_GT(large.bottom, small.bottom);
    EXPECT_EQ(yellow, RGB(255, 216, 0));
    EXPECT_EQ(red, RGB(224, 16, 16));
}
