// The title of a top-level window as X's WM_NAME holds it: Latin-1, while
// _NET_WM_NAME holds UTF-8 (cp1252_to_utf8).
#include "win32_layer/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WindowTitle, Latin1KeepsAccentsAndMarksWhatItLacks) {
    struct Case {
        const char* what;
        std::string cp1252;
        std::string latin1;
    };
    const Case cases[] = {
        {"plain", "Sorvane 4", "Sorvane 4"},
        {"accents", "D\xE9\xE7u \xE0 l'\xEEle", "D\xE9\xE7u \xE0 l'\xEEle"},
        {"the last letters", "\xFF\xA0\xC0", "\xFF\xA0\xC0"},
        {"euro sign and dashes", "5 \x80 \x96 \x97", "5 ? ? ?"},
        {"curly quotes and ellipsis", "\x93oui\x94\x85", "?oui??"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(win32_layer::cp1252_to_latin1(c.cp1252), c.latin1);
    }
}

} // namespace
