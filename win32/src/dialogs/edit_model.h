#pragma once
// The text, caret, selection and horizontal scrolling of a single-line edit
// box, kept apart from any window so that the editing rules can be tested on
// their own. Text is stored as code page 1252 bytes.
#include <functional>
#include <string>
#include <string_view>

namespace dialogs {

// Width in pixels of a run of text in the edit box's font.
using TextWidth = std::function<int(std::string_view)>;

struct EditRules {
    bool digits_only = false; // typed characters other than 0-9 are refused
    bool auto_scroll = false; // text may grow past the visible width
    bool centred = false;     // text is centred in the box when it fits
    std::size_t limit = 30000;
};

// Keys the edit box handles itself (the caller maps its own key codes).
enum class EditKey { left, right, home, end, del };

// What an editing step did: whether the text changed (the box then tells its
// owner), and whether input was refused (the box then beeps).
struct EditOutcome {
    bool changed = false;
    bool refused = false;
};

class EditModel {
  public:
    EditModel(EditRules rules, TextWidth width, int visible_width);

    const std::string& text() const { return text_; }
    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    std::size_t selection_start() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t selection_end() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool has_selection() const { return caret_ != anchor_; }
    std::string selected_text() const;
    // Pixels of text hidden at the left edge.
    int scroll() const { return scroll_; }
    int visible_width() const { return visible_width_; }
    const EditRules& rules() const { return rules_; }

    // Replaces the whole text (as SetWindowText does): no rules applied, caret
    // at the start, nothing selected, scrolled back to the start.
    void set_text(std::string_view text);
    void set_visible_width(int width);
    void set_limit(std::size_t limit) { rules_.limit = limit; }

    // A typed character (code page 1252, 32 and up).
    EditOutcome type_char(unsigned char c);
    EditOutcome backspace();
    // Caret movement; with `extend` the selection grows from its anchor.
    EditOutcome key(EditKey key, bool extend);
    // Inserts clipboard text in place of the selection; only its first line is
    // taken. Pasted text is not filtered by the digits-only rule.
    EditOutcome paste(std::string_view clip);
    EditOutcome cut(std::string* clip);
    void select(std::size_t anchor, std::size_t caret);
    void select_all() { select(0, text_.size()); }

    // Caret index nearest to the pixel x (measured from the text area's left
    // edge, as the user sees it).
    std::size_t index_at(int x) const;
    // Pixel x of a caret index, as drawn (after scrolling and centring).
    int x_of(std::size_t index) const;
    // The first caret index drawn at or right of the pixel x (text.size()
    // when none): where painting a long text starts.
    std::size_t first_index_from(int x) const;
    // Where the first character is drawn, relative to the text area.
    int text_origin() const;

  private:
    int prefix_width(std::size_t index) const;
    EditOutcome replace_selection(std::string_view insert, bool typed);
    bool fits(const std::string& text) const;
    void keep_caret_visible();

    EditRules rules_;
    TextWidth width_;
    int visible_width_;
    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    int scroll_ = 0;
};

} // namespace dialogs
