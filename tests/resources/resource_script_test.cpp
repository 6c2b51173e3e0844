// The game's own resource script, compiled by our resource compiler and loaded
// through the layer: strings, menu, accelerators, dialog templates, version.
// In the Windows build windres compiles it and Windows loads it: the strings
// and the menu are checked there too; the rest is read from the layer's tables.
#include <windows.h>

#include "resource.h"
#ifndef _WIN32
#include "win32_layer/headless.h"
#include "win32_layer/resources.h"
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The script is stored in code page 1252.
const std::string e_acute = "\xE9";
// Held apart from the texts, like e_acute, because a hexadecimal escape in a literal takes in all
// hex digits after it: with the accent written inline, the c of "cran" would become part of the
// escape.
const std::string a_grave_capital = "\xC0";

// The layer is started before each test, except in the Windows build, which does without it. The
// instance member is initialised when the fixture is constructed, so GetModuleHandleA runs before
// SetUp starts the layer.
class ResourceScript : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef _WIN32
        win32_layer::headless::start();
#endif
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
};

TEST_F(ResourceScript, StringsLoadIntoTheGamesBuffers) {
    struct Case {
        UINT id;
        int size;
        std::string expected;
    };
    // The size counts the ending zero: 5 leaves room for the four letters of Sorv, and 1 for none.
    // An unknown id such as 4242 must give an empty string and 0.
    const Case cases[] = {
        {IDS_APP_TITLE, 100, "Sorvane 4"},
        {IDS_WINDOW_CLASS, 100, "Kalvix"},
        {IDS_DISCREET_TITLE, 100, "C:\\"},
        {IDS_APP_TITLE, 5, "Sorv"},
        {IDS_APP_TITLE, 1, ""},
        {4242, 100, ""},
    };
    for (const Case& c : cases) {
        char buffer[100];
        // Filled with x so that an untouched buffer cannot pass for an empty string.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        int n = LoadStringA(instance, c.id, buffer, c.size);
        EXPECT_EQ(std::string(buffer), c.expected) << c.id << " into " << c.size;
        EXPECT_EQ(n, static_cast<int>(c.expected.size()));
    }
}

// Asks by position, counted from 0, because an item that opens a sub-menu has no command id to ask
// by. The text comes back with its & and the shortcut after the tab, and is cut at 99 characters.
std::string item_text(HMENU menu, int position) {
    char buffer[100];
    GetMenuStringA(menu, static_cast<UINT>(position), buffer, sizeof buffer, MF_BYPOSITION);
    return buffer;
}

TEST_F(ResourceScript, MenuHasItsThreeDropDownsAndTheRatioSubMenu) {
    HMENU bar = LoadMenuA(instance, MAKEINTRESOURCEA(IDC_SORVANE));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(item_text(bar, 0), "&Menu");
    EXPECT_EQ(item_text(bar, 1), "&Graphisme");
    EXPECT_EQ(item_text(bar, 2), "&Partie");

    // Here menu is the drop-down's place in the bar and position the item's place in that
    // drop-down.
    struct Item {
        int menu;
        int position;
        std::string text;
        UINT id;
    };
    // The Ratio entry is left out, since GetMenuItemID gives -1 for an item that opens a sub-menu;
    // it is checked after the loop.
    const Item items[] = {
        {0, 0, "&Acceuil\t   A", 32775},
        {0, 1, "&Recommencer\t   R", 32773},
        {0, 2, "&Stats\t   S", 32782},
        {0, 3, "Discretos\t   O", 32790},
        {0, 4, a_grave_capital + " propos &de...\t   D", 104},
        {0, 5, "&Quitter\t   Q", 105},
        {1, 0, "&Images\t   I", 32777},
        {1, 1, "&Couleurs perso\t   C", 32783},
        {1, 2, "Lissage &en " + e_acute + "tir" + e_acute + "\t   E", 32778},
        {1, 3, "Troujours carr" + e_acute + "\t   T", 32791},
        {2, 0, "&Annuler\tCtrl+Z", IDM_UNDO},
        {2, 1, "&R" + e_acute + "tablir\tCtrl+Y", IDM_REDO},
        {2, 3, "&Conseil\tCtrl+H", IDM_HINT},
        {2, 4, "A&nalyse\tCtrl+A", IDM_ANALYSIS},
        {2, 5, "&Revoir la derni\xE8re partie\tCtrl+R", IDM_REVIEW},
    };
    for (const Item& i : items) {
        HMENU sub = GetSubMenu(bar, i.menu);
        EXPECT_EQ(item_text(sub, i.position), i.text);
        EXPECT_EQ(GetMenuItemID(sub, i.position), i.id) << i.text;
    }
    HMENU graphics = GetSubMenu(bar, 1);
    ASSERT_EQ(GetMenuItemCount(graphics), 5);
    EXPECT_EQ(item_text(graphics, 4), "&Ratio " + e_acute + "cran");
    HMENU ratio = GetSubMenu(graphics, 4);
    ASSERT_NE(ratio, nullptr);
    // The ids do not follow the factors: 1x has the highest, 32788, and 2x the lowest, 32785, so
    // one cannot be worked out from the other.
    const std::pair<std::string, UINT> ratios[] = {
        {"&1x", 32788}, {"&2x", 32785}, {"&3x", 32786}, {"&4x", 32787}};
    ASSERT_EQ(GetMenuItemCount(ratio), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(item_text(ratio, i), ratios[i].first);
        EXPECT_EQ(GetMenuItemID(ratio, i), ratios[i].second);
    }
}

TEST_F(ResourceScript, CheckMarksAreSetByCommandIdThroughSubMenus) {
    HMENU bar = LoadMenuA(instance, MAKEINTRESOURCEA(IDC_SORVANE));
    // CheckMenuItem returns the state before the call. The first result therefore needs a freshly
    // loaded menu, and the second, MF_CHECKED, proves that the first call took effect.
    EXPECT_EQ(CheckMenuItem(bar, IDM_PICTURES, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(bar, IDM_PICTURES, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(bar, IDM_RATIO_4X, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    // GetMenuState returns other flags too, so only the check bit is compared.
    EXPECT_EQ(GetMenuState(bar, IDM_RATIO_4X, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    // The result -1 means that the id was not found; it differs from MF_UNCHECKED, which is 0.
    EXPECT_EQ(CheckMenuItem(bar, 4242, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
}

#ifndef _WIN32

using win32_layer::DialogTemplate;
using win32_layer::find_dialog;

TEST_F(ResourceScript, AcceleratorsAreTwelvePlainVirtualKeysThenTheGameMenusCtrlKeys) {
    const win32_layer::AcceleratorTemplate* table =
        win32_layer::find_accelerators(MAKEINTRESOURCEA(IDC_SORVANE));
    ASSERT_NE(table, nullptr);
    struct Key {
        char key;
        WORD command;
        BYTE modifiers;
    };
    // Compared index by index, so the order of the table counts. A and R occur twice, plain and
    // with Ctrl, and the modifiers tell the two keys apart.
    const Key expected[] = {{'A', 32775, 0},
                            {'C', 32783, 0},
                            {'D', 104, 0},
                            {'E', 32778, 0},
                            {'F', 32776, 0},
                            {'I', 32777, 0},
                            {'L', 32774, 0},
                            {'O', 32790, 0},
                            {'Q', 105, 0},
                            {'R', 32773, 0},
                            {'S', 32782, 0},
                            {'T', 32791, 0},
                            {'Z', IDM_UNDO, FCONTROL},
                            {'Y', IDM_REDO, FCONTROL},
                            {'H', IDM_HINT, FCONTROL},
                            {'A', IDM_ANALYSIS, FCONTROL},
                            {'R', IDM_REVIEW, FCONTROL},
                            {'P', IDM_GAMES, FCONTROL},
                            {'J', IDM_PLAY_ON, FCONTROL}};
    ASSERT_EQ(table->count, std::size(expected));
    for (std::size_t i = 0; i < table->count; ++i) {
        SCOPED_TRACE(i);
        // The virtual-key code of a letter is its capital in ASCII, so 'A' can be compared as
        // 0x41.
        EXPECT_EQ(table->entries[i].key, static_cast<WORD>(expected[i].key));
        EXPECT_EQ(table->entries[i].cmd, expected[i].command);
        EXPECT_TRUE(table->entries[i].fVirt & FVIRTKEY);
        // Equality under the mask also rejects a modifier too many. FNOINVERT is outside the mask
        // and is not looked at.
        EXPECT_EQ(table->entries[i].fVirt & (FSHIFT | FCONTROL | FALT), expected[i].modifiers);
    }
    EXPECT_NE(LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDC_SORVANE)), nullptr);
}

// The kind is compared for equality under kind_mask because button and static kinds are numbers,
// not single flags: BS_AUTORADIOBUTTON is 9 and contains the bit of BS_DEFPUSHBUTTON, 1. A mask
// wider than the kind names bits that must be clear, as LBS_SORT for the list box 1031.
struct ExpectedControl {
    int id;
    std::string class_name;
    DWORD kind;      // the low style bits that make the control's kind
    DWORD kind_mask; // which bits those are
    DWORD flags;     // WS_ flags that must be set
    DWORD absent;    // WS_ flags that must not be set
    std::string text;
    // In dialog units, as in the template, not in pixels.
    short x, y, cx, cy;
};

struct ExpectedDialog {
    int id;
    std::string caption;
    bool system_menu;
    std::string face;
    int points;
    short x, y, cx, cy;
    // In the template's order: controls are compared by index, as several share static_id and
    // could not be told apart by it.
    std::vector<ExpectedControl> controls;
};

// An id of -1 cut to 16 bits, which is 65535.
constexpr int static_id = 0xFFFF;
// Covers the low four bits only, so BS_MULTILINE has to be added to the mask where it matters, as
// for button 1039.
constexpr DWORD button_kind = BS_TYPEMASK;
constexpr DWORD static_kind = SS_TYPEMASK;

// WS_GROUP separates the radio buttons: it is required on 18004 and 18001, which start a group,
// and forbidden on the buttons after them. Without that split, choosing a level could clear the
// choice of one or two players. ES_LEFT is 0, so for the edit 1037 the mask does the checking: no
// centring, no digits-only, no automatic scrolling.
std::vector<ExpectedDialog> expected_dialogs() {
    return {
        {IDD_ABOUTBOX,
         a_grave_capital + " propos de...",
         true,
         "Comic Sans MS",
         10,
         22,
         17,
         195,
         28,
         {
             {static_id, "Static", SS_ICON, static_kind, 0, 0, "", 12, 7, 0, 0}, // sized by its icon
             {static_id, "Static", SS_LEFT | SS_NOPREFIX, static_kind | SS_NOPREFIX, 0, WS_GROUP,
              "SORVAAAAAAAAAANE QUATRE v 5", 44, 7, 112, 8},
             {IDOK, "Button", BS_DEFPUSHBUTTON, button_kind, 0, 0, "OK", 160, 6, 30, 11},
         }},
        {IDD_HOME,
         "Acceuil",
         true,
         "MS Sans Serif",
         8,
         0,
         0,
         186,
         58,
         {
             {static_id, "Button", BS_GROUPBOX, button_kind, 0, 0, "Mode de jeu", 7, 3, 63, 30},
             {18004, "Button", BS_AUTORADIOBUTTON, button_kind, WS_GROUP, 0, "1 Joueur", 12, 12, 44, 10},
             {18005, "Button", BS_AUTORADIOBUTTON, button_kind, 0, WS_GROUP, "2 Joueurs", 12, 22, 46, 10},
             {IDOK, "Button", BS_OWNERDRAW, button_kind, WS_TABSTOP, 0, "OK", 143, 3, 36, 13},
             {IDCANCEL, "Button", BS_OWNERDRAW, button_kind, WS_TABSTOP, 0, "Pas OK", 143, 20, 36, 13},
             {1029, "Button", BS_GROUPBOX, button_kind, 0, 0, "Niveau", 76, 3, 53, 39},
             {18001, "Button", BS_AUTORADIOBUTTON, button_kind, WS_GROUP, 0, "Facile", 80, 12, 42, 10},
             {18002, "Button", BS_AUTORADIOBUTTON, button_kind, 0, WS_GROUP, "Normal", 80, 22, 40, 8},
             {18003, "Button", BS_AUTORADIOBUTTON, button_kind, 0, WS_GROUP, "Dur", 80, 31, 38, 8},
             {1022, "Edit", ES_CENTER | ES_NUMBER, ES_CENTER | ES_RIGHT | ES_NUMBER | ES_AUTOHSCROLL,
              WS_BORDER | WS_TABSTOP, 0, "", 41, 41, 14, 13},
             {static_id, "Static", SS_LEFT, static_kind, 0, 0, "Cases", 10, 43, 24, 9},
             {1030, "Button", BS_AUTOCHECKBOX, button_kind, WS_TABSTOP, 0, "Challenge", 76, 45, 53, 8},
         }},
        {IDD_STATISTICS,
         "Statistiques vitales pour le sorvane 4",
         false,
         "Tahoma",
         9,
         0,
         0,
         187,
         76,
         {
             {IDOK, "Button", BS_DEFPUSHBUTTON, button_kind, 0, 0, "Ok" + e_acute + "!", 149, 6, 35, 11},
             {static_id, "Static", SS_LEFT, static_kind, 0, 0, "Satistiques (eeeeh oui!)", 8, 5, 115, 9},
             {1024, "Static", SS_LEFT, static_kind, 0, 0, "Parties jou" + e_acute + "es", 8, 16, 115, 9},
             {1025, "Static", SS_LEFT, static_kind, 0, 0, "Parties gagn" + e_acute + "es", 8, 24, 115, 9},
             {1026, "Static", SS_LEFT, static_kind, 0, 0, "Parties perdues", 8, 32, 115, 9},
             {1027, "Static", SS_LEFT, static_kind, 0, 0, "Moyennant", 8, 40, 115, 9},
             {static_id, "Static", SS_LEFT, static_kind, 0, 0, "Moi je dis:", 8, 52, 33, 9},
             {1041, "Static", SS_LEFT, static_kind, 0, 0, "Rien du tout", 46, 52, 138, 8},
             {1028, "Static", SS_LEFT, static_kind, 0, 0, "Mode de jeu", 8, 64, 95, 9},
             {static_id, "Static", SS_ICON, static_kind, 0, 0, "", 150, 24, 0, 0},
         }},
        {IDD_CHARACTER,
         "Personnages",
         true,
         "Arial",
         9,
         0,
         0,
         207,
         62,
         {
             {IDOK, "Button", BS_OWNERDRAW, button_kind, WS_TABSTOP, 0, "OK", 174, 46, 28, 12},
             {1031, "ListBox", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
              LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT, WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, "", 13, 3,
              83, 55},
             {1032, "Static", SS_LEFT, static_kind, 0, 0,
              "S" + e_acute + "lectionnez un personnage SVP et rentrez " + e_acute +
                  "ventuellement votre nom.",
              100, 3, 102, 33},
             {1033, "Edit", ES_AUTOHSCROLL, ES_AUTOHSCROLL | ES_NUMBER, WS_BORDER | WS_TABSTOP, 0, "", 100,
              46, 55, 12},
             {1038, "Static", SS_LEFT, static_kind, 0, 0,
              "Nom | N\xB0 d'IA (g" + e_acute + "n. n\xB0 du perso)", 100, 37, 102, 8},
             {1037, "Edit", ES_LEFT, ES_AUTOHSCROLL | ES_NUMBER | ES_CENTER, WS_BORDER | WS_TABSTOP, 0, "",
              157, 46, 15, 12},
             {1039, "Button", BS_PUSHBUTTON | BS_MULTILINE, button_kind | BS_MULTILINE, WS_TABSTOP, 0,
              "A\nI\nD\nE", 2, 3, 10, 55},
         }},
    };
}

TEST_F(ResourceScript, DialogTemplatesHoldTheGamesDialogs) {
    for (const ExpectedDialog& e : expected_dialogs()) {
        SCOPED_TRACE("dialog " + std::to_string(e.id));
        const DialogTemplate* d = find_dialog(MAKEINTRESOURCEA(e.id));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(std::string(d->caption), e.caption);
        // WS_CAPTION is two bits, so the masked style is compared for equality; a test for not
        // zero would pass with only one of them.
        EXPECT_EQ(d->style & (DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT),
                  static_cast<DWORD>(DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT));
        // Checked in both directions: the statistics dialog must not have a system menu.
        EXPECT_EQ((d->style & WS_SYSMENU) != 0, e.system_menu);
        EXPECT_EQ(std::string(d->font_face), e.face);
        EXPECT_EQ(d->point_size, e.points);
        EXPECT_EQ(d->x, e.x);
        EXPECT_EQ(d->y, e.y);
        EXPECT_EQ(d->cx, e.cx);
        EXPECT_EQ(d->cy, e.cy);
        // A wrong count must stop here, before e.controls is indexed up to d->count. It ends the
        // whole test, so the dialogs after this one are then not checked.
        ASSERT_EQ(d->count, e.controls.size());
        for (std::size_t i = 0; i < d->count; ++i) {
            const win32_layer::DialogItemTemplate& item = d->items[i];
            const ExpectedControl& c = e.controls[i];
            SCOPED_TRACE("control " + std::to_string(i));
            EXPECT_EQ(item.id, c.id);
            EXPECT_EQ(std::string(item.class_name), c.class_name);
            EXPECT_EQ(item.style & c.kind_mask, c.kind);
            EXPECT_EQ(item.style & (WS_CHILD | WS_VISIBLE | c.flags),
                      static_cast<DWORD>(WS_CHILD | WS_VISIBLE | c.flags));
            EXPECT_EQ(item.style & c.absent, 0u);
            // The class is tested too because the kinds of different classes share numbers:
            // SS_ICON is 3, and so is BS_AUTOCHECKBOX, the kind of button 1030. Without it that
            // button would be taken for an icon.
            if (c.kind == SS_ICON && c.class_name == "Static") {
                // An icon is given by number, so the text pointer is null and the id names the
                // resource.
                EXPECT_EQ(item.text.text, nullptr);
                EXPECT_EQ(item.text.id, static_cast<unsigned>(IDI_SORVANE));
            } else {
                // An empty text must be an empty string, not a null pointer, from which
                // std::string cannot be built.
                ASSERT_NE(item.text.text, nullptr);
                EXPECT_EQ(std::string(item.text.text), c.text);
            }
            EXPECT_EQ(item.x, c.x);
            EXPECT_EQ(item.y, c.y);
            EXPECT_EQ(item.cx, c.cx);
            EXPECT_EQ(item.cy, c.cy);
        }
    }
}

TEST_F(ResourceScript, VersionInformationNamesTheProgram) {
    const win32_layer::VersionTemplate* v = win32_layer::find_version();
    ASSERT_NE(v, nullptr);
    const WORD five_one[4] = {5, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v->file_version[i], five_one[i]);
        EXPECT_EQ(v->product_version[i], five_one[i]);
    }
    std::vector<std::pair<std::string, std::string>> strings;
    // Copied into std::string pairs so that the search below compares characters, not pointers.
    for (std::size_t i = 0; i < v->string_count; ++i) {
        strings.emplace_back(v->strings[i].key, v->strings[i].value);
    }
    const std::pair<std::string, std::string> expected[] = {
        {"FileDescription", "Sorvane 4"},
        {"InternalName", "Sorvane 4"},
        {"ProductName", "Sorvane 4"},
        {"OriginalFilename", "Sorvane 4.exe"},
    };
    // Order does not matter and further strings are allowed, but key and value must match
    // together.
    for (const auto& pair : expected) {
        EXPECT_NE(std::find(strings.begin(), strings.end(), pair), strings.end()) << pair.first;
    }
    EXPECT_EQ(v->file_type, static_cast<DWORD>(VFT_APP));
}

#endif

} // namespace
