// The resource statements: STRINGTABLE, MENU, ACCELERATORS, DIALOG and
// DIALOGEX, ICON, BITMAP, CURSOR and VERSIONINFO.
#include "resource_parser.h"

#include "expression.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

namespace rc {
namespace {

// Window, button, static, edit and list box style values used as defaults of
// the shorthand control statements.
constexpr std::uint32_t ws_child = 0x40000000;
constexpr std::uint32_t ws_visible = 0x10000000;
constexpr std::uint32_t ws_tabstop = 0x00010000;
constexpr std::uint32_t ws_group = 0x00020000;
constexpr std::uint32_t ws_border = 0x00800000;
constexpr std::uint32_t ws_popup = 0x80000000;
constexpr std::uint32_t ws_sysmenu = 0x00080000;
// Contains the WS_BORDER bit, 0x00800000, so a dialog with a caption has a border too.
constexpr std::uint32_t ws_caption = 0x00C00000;
constexpr std::uint32_t ds_setfont = 0x40;
constexpr std::uint32_t mf_grayed = 0x1;
constexpr std::uint32_t mf_disabled = 0x2;
constexpr std::uint32_t mf_checked = 0x8;
constexpr std::uint32_t mf_popup = 0x10;
constexpr std::uint32_t mf_menubarbreak = 0x20;
constexpr std::uint32_t mf_menubreak = 0x40;
constexpr std::uint32_t mf_help = 0x4000;

// Deepest nesting of pop-up menus, and of BLOCK statements in VERSIONINFO.
constexpr int max_block_depth = 32;

// Keywords and resource names are compared without regard to case through this. The cast to
// unsigned char is needed because toupper() is undefined for negative char values.
std::string upper(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// Recursive descent over the token list: a statement's method starts at the current token and
// leaves pos_ after what it read. Faults throw ScriptError, so a partly built script is dropped.
// The list must hold at least the end token, where peek() and next() stop.
class Parser {
  public:
    Parser(std::vector<Token> tokens, ScriptReader& reader) : t_(std::move(tokens)), reader_(reader) {}

    // To be called once, since it moves the finished script out of the parser.
    Script parse() {
        while (peek().kind != TokenKind::end) {
            statement();
        }
        // The script and its headers first, then the pictures its statements read.
        std::vector<std::string> files = reader_.files_read();
        files.insert(files.end(), script_.files_read.begin(), script_.files_read.end());
        script_.files_read = std::move(files);
        return std::move(script_);
    }

  private:
    std::vector<Token> t_;
    std::size_t pos_ = 0;
    ScriptReader& reader_;
    Script script_;

    // Looking past the end gives the last token again, so callers may look ahead without testing
    // the length. An empty list would make size() - 1 wrap around.
    const Token& peek(std::size_t ahead = 0) const { return t_[std::min(pos_ + ahead, t_.size() - 1)]; }
    // The position stays on the last token however often this is called, so a loop that skips
    // tokens must test for the end itself. The returned reference stays valid, since the list does
    // not change after construction.
    const Token& next() {
        const Token& tok = t_[pos_];
        if (pos_ + 1 < t_.size()) {
            ++pos_;
        }
        return tok;
    }
    // A fault is reported on the line of the token where it shows, or on the
    // line before when that token starts a new line (a missing argument).
    [[noreturn]] void fail(const std::string& message, bool missing = false) const {
        if (missing && pos_ > 0 && t_[pos_ - 1].where.line != peek().where.line &&
            t_[pos_ - 1].where.file == peek().where.file) {
            throw ScriptError(t_[pos_ - 1].where, message);
        }
        throw ScriptError(peek().where, message);
    }

    // `word` must be given in upper case, as the conversion is applied to the token's text alone.
    // A quoted string is not a keyword.
    bool keyword(const char* word, std::size_t ahead = 0) const {
        const Token& tok = peek(ahead);
        return tok.kind == TokenKind::identifier && upper(tok.text) == word;
    }
    bool punct(const char* p) const { return peek().kind == TokenKind::punctuation && peek().text == p; }
    void expect(const char* p) {
        if (!punct(p)) {
            fail(std::string("\"") + p + "\" expected" + found(), true);
        }
        next();
    }
    std::string found() const {
        const Token& tok = peek();
        if (tok.kind == TokenKind::end) {
            return " at the end of the script";
        }
        // A string is shown with its own quotes inside the outer ones, which tells it from a name.
        return " before \"" + (tok.kind == TokenKind::string ? "\"" + tok.text + "\"" : tok.text) + "\"";
    }
    bool optional_comma() {
        if (punct(",")) {
            next();
            return true;
        }
        return false;
    }
    void begin() {
        if (keyword("BEGIN") || punct("{")) {
            next();
            return;
        }
        fail("BEGIN expected" + found());
    }
    // Loops over a block stop on this without consuming the END, which end() then takes.
    bool at_end_of_block() const { return keyword("END") || punct("}"); }
    void end() {
        if (!at_end_of_block()) {
            fail("END expected" + found());
        }
        next();
    }
    // Tokens that can begin a number. Names other than NOT are left out, because name() must be
    // able to tell a resource name from an expression.
    bool starts_expression() const {
        const Token& tok = peek();
        return tok.kind == TokenKind::number || punct("(") || punct("-") || punct("~") || punct("+") ||
               keyword("NOT");
    }
    std::int32_t number() {
        // An identifier is let through so that the evaluator reports it as an undefined name,
        // which says more than "number expected".
        if (!starts_expression() && peek().kind != TokenKind::identifier) {
            fail("number expected" + found(), true);
        }
        // The evaluator moves pos_ itself, through the reference it gets.
        return evaluate_expression(t_, pos_, false);
    }
    std::string string() {
        if (peek().kind != TokenKind::string) {
            fail("string expected" + found(), true);
        }
        std::string s = next().text;
        while (peek().kind == TokenKind::string) {
            s += next().text; // adjacent strings join
        }
        return s;
    }
    // A style list: terms joined by "|", taken from left to right as windres
    // takes them: "NOT x" removes bits that the base or the terms before it
    // set, and a later term may set them again.
    std::uint32_t style(std::uint32_t base) {
        std::uint32_t value = base;
        while (true) {
            // NOT is taken here and not by the evaluator, where it would be a bitwise not whose
            // result, or-ed in, would set nearly all bits. From a base of 0x50010000, "NOT 0x10000
            // | 0x2" gives 0x50000000 and then 0x50000002.
            if (keyword("NOT")) {
                next();
                value &= ~static_cast<std::uint32_t>(evaluate_term(t_, pos_));
            } else {
                value |= static_cast<std::uint32_t>(evaluate_term(t_, pos_));
            }
            if (!punct("|")) {
                break;
            }
            next();
        }
        return value;
    }
    // Names are put in upper case, so "MainMenu" and MAINMENU are the same resource. Numbers keep
    // their low 16 bits, the width of a resource ordinal: 65537 becomes 1.
    Name name() {
        Name n;
        const Token& tok = peek();
        if (tok.kind == TokenKind::string) {
            n.is_name = true;
            n.text = upper(next().text);
        } else if (tok.kind == TokenKind::identifier && !keyword("NOT")) {
            n.is_name = true;
            n.text = upper(next().text);
        } else if (starts_expression()) {
            n.id = static_cast<std::uint32_t>(number()) & 0xFFFF;
        } else {
            fail("resource name expected" + found());
        }
        return n;
    }
    // The options are read and dropped; the script model has no place for them.
    void skip_memory_options() {
        static const std::set<std::string> options = {"DISCARDABLE", "PRELOAD", "LOADONCALL",
                                                      "MOVEABLE",    "FIXED",   "PURE",
                                                      "IMPURE",      "SHARED",  "NONSHARED"};
        while (peek().kind == TokenKind::identifier && options.count(upper(peek().text))) {
            next();
        }
    }
    // LANGUAGE, VERSION and CHARACTERISTICS lines before a block.
    bool common_attribute() {
        // When no attribute stands here the result is false and nothing is consumed, so callers
        // can loop on this method. The values are read for their syntax and dropped.
        if (keyword("LANGUAGE")) {
            next();
            number();
            expect(",");
            number();
            return true;
        }
        if (keyword("VERSION") || keyword("CHARACTERISTICS")) {
            next();
            number();
            return true;
        }
        return false;
    }
    // Passes over a block without understanding it, by counting nested BEGIN and END words or
    // braces. For "BEGIN BEGIN END END" the depth goes 1, 2, 1, 0. A quoted "END" is a string
    // token and does not count.
    void skip_block() {
        begin();
        int depth = 1;
        while (depth > 0) {
            // next() does not move past the last token, so without this test an unclosed block
            // would loop forever.
            if (peek().kind == TokenKind::end) {
                fail("END expected at the end of the script");
            }
            if (keyword("BEGIN") || punct("{")) {
                ++depth;
            } else if (keyword("END") || punct("}")) {
                --depth;
            }
            next();
        }
    }

    void statement() {
        // STRINGTABLE and LANGUAGE have no resource name before them. They are tested first, since
        // name() would take either word for one.
        if (keyword("STRINGTABLE")) {
            next();
            string_table();
            return;
        }
        if (keyword("LANGUAGE")) {
            common_attribute();
            return;
        }
        // Kept for errors that concern the whole statement, which are reported on the line of its
        // name.
        Location at = peek().where;
        Name n = name();
        if (peek().kind == TokenKind::end) {
            fail("resource type expected after the resource name");
        }
        // A type that is not an identifier gives an empty string and falls to the last branch, for
        // resources that are skipped.
        std::string type = peek().kind == TokenKind::identifier ? upper(peek().text) : "";
        next();
        skip_memory_options();
        if (type == "MENU") {
            menu(n);
        } else if (type == "ACCELERATORS") {
            accelerators(n);
        } else if (type == "DIALOG" || type == "DIALOGEX") {
            dialog(n, type == "DIALOGEX");
        } else if (type == "ICON" || type == "BITMAP" || type == "CURSOR") {
            file_resource(n, type, at);
        } else if (type == "VERSIONINFO") {
            // The resource's name is not passed on, as the model has no field for it.
            version_info();
        } else if (type == "MENUEX") {
            throw ScriptError(at, "MENUEX is not supported; use MENU");
        } else {
            // Resources the layer does not load (TEXTINCLUDE, RCDATA, ...).
            while (common_attribute()) {
            }
            // The content is either a file name or a block; a file named here is not opened.
            if (peek().kind == TokenKind::string) {
                next();
            } else {
                skip_block();
            }
        }
    }

    // Tables add to one list for the whole script, so an id may appear once across them. The
    // language is not kept, so the same id under two LANGUAGE lines counts as defined twice.
    void string_table() {
        skip_memory_options();
        while (common_attribute()) {
        }
        begin();
        while (!at_end_of_block()) {
            if (peek().kind == TokenKind::end) {
                fail("END expected at the end of the script");
            }
            StringResource s;
            s.line = peek().where.line;
            // The id is cut to 16 bits before the search for duplicates, so 65537 clashes with 1.
            s.id = static_cast<std::uint32_t>(number()) & 0xFFFF;
            optional_comma();
            s.text = string();
            for (const StringResource& other : script_.strings) {
                if (other.id == s.id) {
                    throw ScriptError(Location{peek().where.file, s.line},
                                      "string " + std::to_string(s.id) + " defined twice");
                }
            }
            script_.strings.push_back(std::move(s));
        }
        end();
    }

    // Options may follow with or without commas: ", GRAYED CHECKED" gives 0x1 | 0x8 = 0x9. Reading
    // ends at the first word that is not an option, which is left for the caller.
    std::uint32_t menu_options() {
        std::uint32_t flags = 0;
        while (true) {
            std::size_t save = pos_;
            bool comma = optional_comma();
            std::string word = peek().kind == TokenKind::identifier ? upper(peek().text) : "";
            std::uint32_t bit = word == "CHECKED"        ? mf_checked
                                : word == "GRAYED"       ? mf_grayed
                                : word == "INACTIVE"     ? mf_disabled
                                : word == "MENUBREAK"    ? mf_menubreak
                                : word == "MENUBARBREAK" ? mf_menubarbreak
                                : word == "HELP"         ? mf_help
                                                         : 0;
            if (bit == 0) {
                if (comma) {
                    // After a comma an option is required; the position goes back so that the
                    // message points at the comma.
                    pos_ = save;
                    fail("menu option expected" + found());
                }
                return flags;
            }
            next();
            flags |= bit;
        }
    }

    // Reads one BEGIN ... END level and calls itself for a pop-up's items. A missing END is caught
    // as well, because the end token is neither MENUITEM nor POPUP and fails.
    std::vector<MenuItem> menu_items(int depth) {
        std::vector<MenuItem> items;
        begin();
        while (!at_end_of_block()) {
            MenuItem item;
            if (keyword("POPUP")) {
                Location where = peek().where;
                // The top level has depth 0, so 32 pop-ups may be nested and the 33rd throws. The
                // limit bounds the recursion.
                if (depth >= max_block_depth) {
                    throw ScriptError(where, "pop-up menus nested too deeply");
                }
                next();
                item.text = string();
                item.flags = mf_popup | menu_options();
                item.children = menu_items(depth + 1);
                // The Windows menu template marks the end of a list on its last item, so an empty
                // list has nothing to carry the mark. menu() makes the same test for the top
                // level.
                if (item.children.empty()) {
                    throw ScriptError(where, "a pop-up needs at least one item");
                }
            } else if (keyword("MENUITEM")) {
                next();
                if (keyword("SEPARATOR")) {
                    // A separator is an item with no flags, id or text, as the
                    // Windows compilers write it; loading the menu makes it one.
                    next();
                } else {
                    item.text = string();
                    expect(",");
                    item.id = static_cast<std::uint32_t>(number()) & 0xFFFF;
                    item.flags = menu_options();
                }
            } else {
                fail("MENUITEM or POPUP expected" + found());
            }
            items.push_back(std::move(item));
        }
        end();
        return items;
    }

    void menu(const Name& n) {
        while (common_attribute()) {
        }
        Menu m;
        m.name = n;
        // Taken at the BEGIN, so that the error for an empty menu names that line and not the one
        // after its END.
        Location where = peek().where;
        m.items = menu_items(0);
        if (m.items.empty()) {
            throw ScriptError(where, "a menu needs at least one item");
        }
        script_.menus.push_back(std::move(m));
    }

    void accelerators(const Name& n) {
        while (common_attribute()) {
        }
        AcceleratorTable table;
        table.name = n;
        begin();
        while (!at_end_of_block()) {
            Accelerator a;
            Location where = peek().where;
            bool from_string = false;
            std::string key_text;
            if (peek().kind == TokenKind::string) {
                // The text is turned into a key after the options are read, as a ^ key has to be
                // refused when VIRTKEY follows.
                from_string = true;
                key_text = next().text;
                // "^" alone is a plain character; a text of two characters is accepted when the
                // first is "^", so "ab" is refused.
                if (key_text.empty() || key_text.size() > 2 || (key_text.size() == 2 && key_text[0] != '^')) {
                    throw ScriptError(where, "an accelerator key is one character, or ^ and a letter");
                }
            } else {
                a.key = static_cast<std::uint16_t>(number());
            }
            expect(",");
            a.command = static_cast<std::uint16_t>(number());
            bool virtkey = false;
            bool ascii = false;
            // An option needs a comma before it here, unlike in menu_options(). Repeating one sets
            // the same bit again.
            while (optional_comma()) {
                std::string word = peek().kind == TokenKind::identifier ? upper(peek().text) : "";
                if (word == "VIRTKEY") {
                    virtkey = true;
                } else if (word == "ASCII") {
                    ascii = true;
                } else if (word == "NOINVERT") {
                    a.flags |= 0x02;
                } else if (word == "SHIFT") {
                    a.flags |= 0x04;
                } else if (word == "CONTROL") {
                    a.flags |= 0x08;
                } else if (word == "ALT") {
                    a.flags |= 0x10;
                } else {
                    fail("accelerator option expected" + found());
                }
                next();
            }
            // ASCII sets no bit of its own, being the absence of 0x01, so the word is remembered
            // for this check.
            if (virtkey && ascii) {
                throw ScriptError(where, "an accelerator is either VIRTKEY or ASCII");
            }
            if (from_string) {
                if (key_text.size() == 2) {
                    if (virtkey) {
                        throw ScriptError(where, "a ^ key cannot be VIRTKEY");
                    }
                    // "^C" gives a control character: 'C' is 67 and '@' is 64, so the key is 3.
                    // "^c" gives the same through toupper().
                    a.key = static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(key_text[1])) -
                                                       '@');
                } else {
                    a.key = static_cast<unsigned char>(key_text[0]);
                }
            }
            if (virtkey) {
                a.flags |= 0x01;
            }
            table.entries.push_back(a);
        }
        end();
        script_.accelerators.push_back(std::move(table));
    }

    // x, y, cx, cy of a control.
    void geometry(DialogItem& item) {
        item.x = static_cast<int>(number());
        expect(",");
        item.y = static_cast<int>(number());
        expect(",");
        item.cx = static_cast<int>(number());
        expect(",");
        item.cy = static_cast<int>(number());
    }

    // Unlike name(), this keeps the case, as the text may be a caption shown to the user. A number
    // is an ordinal, such as an icon's id, and is cut to 16 bits.
    Name control_text() {
        Name n;
        if (peek().kind == TokenKind::string) {
            n.is_name = true;
            n.text = string();
        } else if (peek().kind == TokenKind::identifier && !keyword("NOT")) {
            n.is_name = true;
            n.text = next().text;
        } else {
            n.id = static_cast<std::uint32_t>(number()) & 0xFFFF;
        }
        return n;
    }

    // The optional ", style [, exstyle [, help id]]" tail of a control.
    void control_tail(DialogItem& item, bool extended) {
        if (optional_comma()) {
            // The style starts from what the caller put in the item, so NOT can take default bits
            // away. A place cannot be left empty: an extended style needs a style before it.
            item.style = style(item.style);
            if (optional_comma()) {
                item.ex_style = style(0);
                // In a plain DIALOG the second comma is left unread, and control() then fails on
                // it as the start of the next statement.
                if (extended && optional_comma()) {
                    item.help_id = static_cast<std::uint32_t>(number());
                }
            }
        }
    }

    // Reads one statement in one of three forms: CONTROL names its class and gives the style
    // before the position, ICON may leave out the size, and the shorthands take class and styles
    // from the table.
    void control(Dialog& d) {
        // Each shorthand statement has its class and default style; when the
        // statement gives a style, that style is added to a base instead, which
        // for some statements lacks the default's WS_GROUP or WS_TABSTOP.
        struct Shorthand {
            const char* keyword;
            const char* class_name;
            std::uint32_t default_style;
            std::uint32_t base_style;
            // False for the controls without a caption, whose statement goes straight to the id.
            bool has_text;
        };
        static const Shorthand shorthands[] = {
            {"LTEXT", "Static", 0x0 | ws_group, 0x0, true},
            {"RTEXT", "Static", 0x2 | ws_group, 0x2, true},
            {"CTEXT", "Static", 0x1 | ws_group, 0x1, true},
            {"PUSHBUTTON", "Button", 0x0 | ws_tabstop, 0x0 | ws_tabstop, true},
            {"DEFPUSHBUTTON", "Button", 0x1 | ws_tabstop, 0x1 | ws_tabstop, true},
            {"PUSHBOX", "Button", 0xA | ws_tabstop, 0xA, true},
            {"CHECKBOX", "Button", 0x2 | ws_tabstop, 0x2 | ws_tabstop, true},
            {"AUTOCHECKBOX", "Button", 0x3 | ws_tabstop, 0x3 | ws_tabstop, true},
            {"STATE3", "Button", 0x5 | ws_tabstop, 0x5, true},
            {"AUTO3STATE", "Button", 0x6 | ws_tabstop, 0x6, true},
            {"RADIOBUTTON", "Button", 0x4 | ws_tabstop, 0x4, true},
            {"AUTORADIOBUTTON", "Button", 0x9 | ws_tabstop, 0x9, true},
            {"GROUPBOX", "Button", 0x7, 0x7, true},
            {"EDITTEXT", "Edit", 0x0 | ws_border | ws_tabstop, 0x0 | ws_border | ws_tabstop, false},
            {"LISTBOX", "ListBox", 0x1 | ws_border, 0x1 | ws_border, false},
            {"COMBOBOX", "ComboBox", 0x1 | ws_tabstop, 0x0, false},
            {"SCROLLBAR", "ScrollBar", 0x0, 0x0, false},
        };
        DialogItem item;
        // 0x40000000 | 0x10000000 = 0x50000000 is the start for the three forms; a style in the
        // script can remove WS_VISIBLE again with NOT.
        item.style = ws_child | ws_visible;
        std::string word = peek().kind == TokenKind::identifier ? upper(peek().text) : "";
        if (word == "CONTROL") {
            next();
            item.text = control_text();
            expect(",");
            item.id = static_cast<std::int32_t>(number());
            expect(",");
            if (peek().kind == TokenKind::string) {
                // A quoted class is kept as written, so a class that the program registers itself
                // can be named. Without quotes, just the names in the table below are accepted.
                item.class_name = string();
            } else if (peek().kind == TokenKind::identifier) {
                static const std::pair<const char*, const char*> classes[] = {
                    {"BUTTON", "Button"},   {"EDIT", "Edit"},           {"STATIC", "Static"},
                    {"LISTBOX", "ListBox"}, {"SCROLLBAR", "ScrollBar"}, {"COMBOBOX", "ComboBox"}};
                std::string c = upper(peek().text);
                for (const auto& [k, v] : classes) {
                    if (c == k) {
                        item.class_name = v;
                    }
                }
                // The word is not consumed yet, so that the message can name it.
                if (item.class_name.empty()) {
                    fail("control class expected" + found());
                }
                next();
            } else {
                fail("control class expected" + found());
            }
            expect(",");
            // In CONTROL the style is required and stands before the position, so control_tail()
            // does not fit this form.
            item.style = style(item.style);
            expect(",");
            geometry(item);
            if (optional_comma()) {
                item.ex_style = style(0);
                if (d.extended && optional_comma()) {
                    item.help_id = static_cast<std::uint32_t>(number());
                }
            }
        } else if (word == "ICON") {
            next();
            item.class_name = "Static";
            item.style |= 0x3; // SS_ICON
            item.text = control_text();
            expect(",");
            item.id = static_cast<std::int32_t>(number());
            expect(",");
            item.x = static_cast<int>(number());
            expect(",");
            item.y = static_cast<int>(number());
            // The size is read but not kept: an icon control takes its icon's size.
            if (optional_comma()) {
                number();
                expect(",");
                number();
                // A style can follow only once the size is given, since the arguments are told
                // apart by their place.
                control_tail(item, d.extended);
            }
        } else {
            const Shorthand* s = nullptr;
            for (const Shorthand& candidate : shorthands) {
                if (word == candidate.keyword) {
                    s = &candidate;
                }
            }
            if (s == nullptr) {
                fail("control statement expected" + found());
            }
            next();
            item.class_name = s->class_name;
            if (s->has_text) {
                item.text = control_text();
                expect(",");
            }
            item.id = static_cast<std::int32_t>(number());
            expect(",");
            geometry(item);
            // The comma is looked at but left for control_tail(). LTEXT without a style ends as
            // 0x50000000 | 0x20000 = 0x50020000; with ", 0x80" it ends as 0x50000080, without
            // WS_GROUP. This must come before control_tail(), so that a NOT there can remove bits
            // of the base.
            item.style |= punct(",") ? s->base_style : s->default_style;
            control_tail(item, d.extended);
        }
        // Windows moves the focus through a dialog in the order of its items, so the script's
        // order must be kept.
        d.items.push_back(std::move(item));
    }

    // The statements between the position and BEGIN may come in any order; what they imply for the
    // style is worked out after the loop.
    void dialog(const Name& n, bool extended) {
        Dialog d;
        d.name = n;
        d.extended = extended;
        d.x = static_cast<int>(number());
        expect(",");
        d.y = static_cast<int>(number());
        expect(",");
        d.cx = static_cast<int>(number());
        expect(",");
        d.cy = static_cast<int>(number());
        if (extended && optional_comma()) {
            d.help_id = static_cast<std::uint32_t>(number());
        }
        // Remembered and applied after the loop: STYLE assigns d.style, so bits set at once by an
        // earlier CAPTION or FONT would be lost.
        bool has_style = false;
        bool has_caption = false;
        bool has_font = false;
        while (!keyword("BEGIN") && !punct("{")) {
            if (keyword("STYLE")) {
                next();
                d.style = style(0);
                has_style = true;
            } else if (keyword("EXSTYLE")) {
                next();
                d.ex_style = style(0);
            } else if (keyword("CAPTION")) {
                next();
                d.caption = string();
                has_caption = true;
            } else if (keyword("FONT")) {
                next();
                d.point_size = static_cast<int>(number());
                expect(",");
                d.font_face = string();
                // Weight, italic and charset are read for DIALOGEX alone, and one of them can be
                // given only when those before it are.
                if (extended && optional_comma()) {
                    d.weight = static_cast<int>(number());
                    if (optional_comma()) {
                        d.italic = number() != 0;
                        if (optional_comma()) {
                            d.charset = static_cast<int>(number());
                        }
                    }
                }
                has_font = true;
            } else if (keyword("MENU")) {
                next();
                d.has_menu = true;
                d.menu = name();
            } else if (keyword("CLASS")) {
                next();
                d.class_name = string();
            } else if (!common_attribute()) {
                fail("dialog statement or BEGIN expected" + found());
            }
        }
        // Without a STYLE line the style is 0x80880000; a caption makes it 0x80C80000, and a font
        // then 0x80C80040. "STYLE 0" counts as given and does not get this default.
        if (!has_style) {
            d.style = ws_popup | ws_border | ws_sysmenu;
        }
        if (has_caption) {
            d.style |= ws_caption;
        }
        // DS_SETFONT tells Windows that the dialog template holds font data, so it is set whenever
        // a FONT line was read, whatever STYLE said.
        if (has_font) {
            d.style |= ds_setfont;
        }
        begin();
        while (!at_end_of_block()) {
            // control() would fail at this token too, but with a message about a missing control
            // statement.
            if (peek().kind == TokenKind::end) {
                fail("END expected at the end of the script");
            }
            control(d);
        }
        end();
        script_.dialogs.push_back(std::move(d));
    }

    void file_resource(const Name& n, const std::string& type, const Location& at) {
        Location where = peek().where;
        std::string file = string();
        // `where.file` is the file that holds the statement, handed over together with the
        // picture's name. An empty result means that nothing was found.
        std::string path = reader_.find_file(file, where.file);
        if (path.empty()) {
            throw ScriptError(where, "cannot find \"" + file + "\"");
        }
        // Read through the reader's file source and not from the disk directly, so that scripts
        // held in memory can have pictures too.
        const std::optional<std::string> content = reader_.files().read(path);
        if (!content) {
            throw ScriptError(where, "cannot open \"" + file + "\"");
        }
        FileResource r;
        r.name = n;
        r.path = path;
        r.data.assign(content->begin(), content->end());
        // The sizes are tested first, which keeps the indexes in range. A bitmap file starts with
        // a 14-byte header beginning "BM". An icon or cursor file starts with 6 bytes: a zero
        // word, then a little-endian type, 1 for icons and 2 for cursors. Bytes 0, 0, 2, 0 thus
        // pass for CURSOR and are refused for ICON.
        bool valid = type == "BITMAP" ? r.data.size() > 14 && r.data[0] == 'B' && r.data[1] == 'M'
                                      : r.data.size() > 6 && r.data[0] == 0 && r.data[1] == 0 &&
                                            r.data[2] == (type == "ICON" ? 1 : 2) && r.data[3] == 0;
        if (!valid) {
            throw ScriptError(at, "\"" + file + "\" is not a " +
                                      (type == "BITMAP" ? "bitmap"
                                       : type == "ICON" ? "icon"
                                                        : "cursor") +
                                      " file");
        }
        std::vector<FileResource>& list = type == "BITMAP" ? script_.bitmaps
                                          : type == "ICON" ? script_.icons
                                                           : script_.cursors;
        list.push_back(std::move(r));
        // windres reads the file itself; our build must know it too.
        script_.files_read.push_back(path);
    }

    // A missing comma ends the list, and the remaining parts keep their value, 0 at first: "1,2"
    // gives 1, 2, 0, 0. No comma is looked for after the fourth number. Parts are cut to 16 bits.
    void version_numbers(std::array<std::uint16_t, 4>& v) {
        for (int i = 0; i < 4; ++i) {
            v[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(number());
            if (i < 3 && !optional_comma()) {
                break;
            }
        }
    }

    // `block` is the name of the block directly around the values. The recursion hands it down, so
    // that a VALUE can be told to be a string or the translation, and the strings' block name can
    // be kept.
    void version_block(VersionInfo& info, int depth, const std::string& block) {
        begin();
        while (!at_end_of_block()) {
            if (keyword("BLOCK")) {
                if (depth >= max_block_depth) {
                    fail("BLOCK statements nested too deeply");
                }
                next();
                std::string inner = string();
                version_block(info, depth + 1, inner);
            } else if (keyword("VALUE")) {
                next();
                std::string key = string();
                // The translation is a pair of numbers where the other values are strings.
                // "Translation", 0x409, 1200 gives language 0x409 and code page 1200; one pair is
                // read.
                if (upper(block) == "VARFILEINFO" || key == "Translation") {
                    expect(",");
                    info.translation_language = static_cast<std::uint16_t>(number());
                    if (optional_comma()) {
                        info.translation_code_page = static_cast<std::uint16_t>(number());
                    }
                } else {
                    std::string value;
                    // A VALUE with no string after its key is kept with an empty one.
                    if (optional_comma()) {
                        value = string();
                    }
                    // Version strings sit in a block named after their language and code page,
                    // such as "040904B0", and that name is kept here. Strings of several blocks
                    // join one list, and the name is then that of the last block that held one.
                    info.string_block = block;
                    info.strings.emplace_back(key, value);
                }
            } else {
                fail("BLOCK or VALUE expected" + found());
            }
        }
        end();
    }

    void version_info() {
        VersionInfo& info = script_.version;
        // The model holds one version block; a second would mix its strings with those of the
        // first.
        if (info.present) {
            fail("a second VERSIONINFO");
        }
        info.present = true;
        while (!keyword("BEGIN") && !punct("{")) {
            std::string word = peek().kind == TokenKind::identifier ? upper(peek().text) : "";
            // The end token gives an empty word as well, so this also stops the loop at the end of
            // the script.
            if (word.empty()) {
                fail("version statement or BEGIN expected" + found());
            }
            next();
            if (word == "FILEVERSION") {
                version_numbers(info.file_version);
            } else if (word == "PRODUCTVERSION") {
                version_numbers(info.product_version);
            } else if (word == "FILEFLAGSMASK") {
                info.file_flags_mask = static_cast<std::uint32_t>(number());
            } else if (word == "FILEFLAGS") {
                info.file_flags = static_cast<std::uint32_t>(number());
            } else if (word == "FILEOS") {
                info.file_os = static_cast<std::uint32_t>(number());
            } else if (word == "FILETYPE") {
                info.file_type = static_cast<std::uint32_t>(number());
            } else if (word == "FILESUBTYPE") {
                info.file_subtype = static_cast<std::uint32_t>(number());
            } else {
                // The word was already consumed; stepping back makes the error point at it and
                // quote it.
                pos_ -= 1;
                fail("version statement expected" + found());
            }
        }
        version_block(info, 0, "");
    }
};

} // namespace

Script parse_script(const std::string& path, const std::vector<std::string>& include_dirs,
                    const FileSource& files) {
    // The parser keeps a reference to the reader, to find pictures and to list the files read, so
    // the reader must outlive it. The script is turned into tokens as a whole before the first
    // statement is parsed.
    ScriptReader reader(include_dirs, files);
    std::vector<Token> tokens = reader.read(path);
    Parser parser(std::move(tokens), reader);
    return parser.parse();
}

} // namespace rc
