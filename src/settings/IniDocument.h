// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The settings file's text: an INI file read line by line and written back with the user's
// comments and order kept (no Qt).
//
// Read as the INI convention allows: a UTF-8 byte-order mark is passed over; lines starting
// with ';' or '#' are comments, and a ';' outside quotes ends a value with a comment; "[Name]"
// opens a section; "key = value" sets a key, blanks around both taken off. Values are read in
// the escaped form Qt's INI settings write them (the form this file has always had): quoted
// where they hold ';', ',' or '=' or start or end with a blank, backslash escapes (\" \\ \n
// \t \xHH ...), a leading "@" doubled; an unquoted comma makes a list, read back as the items
// joined by ", ".
//
// A line that fits none of these is a problem, named by its number, and never a trap: it
// affects itself alone. A line without '=' ("strobe 0") is passed over; an unclosed "[Settings"
// still opens section Settings; a value whose quote is not closed (history_seconds="30) is
// not taken, and unlike Qt's reader, the lines after it are still read. text() writes every
// readable line back as it was (comments and blank lines too), the values set since in place,
// new keys at the end of their section, and leaves the unreadable lines out.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sonorel::settings {

enum class IniFault {
    NotASetting,      // no '=' and no section: "strobe 0"
    UnclosedSection,  // "[Settings" (its section is still opened)
    UnclosedQuote,    // history_seconds="30 (its value is not taken)
    EmptyKey,         // "=5"
};

struct IniProblem {
    int line = 0;        // from 1
    IniFault fault = IniFault::NotASetting;
    std::string text;    // the line as written, blanks trimmed
    std::string section; // where it stands, and for UnclosedQuote its key: what it would have set
    std::string key;
};

// What is wrong with a line, in words: "it has no '=' between a name and a value".
std::string describe(IniFault fault);

class IniDocument {
public:
    IniDocument() = default;
    static IniDocument parse(std::string_view bytes);

    // The key's value, nullopt when absent. The last of several lines for one key counts.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Sets every line of the key to `value`, or adds one at the end of its section (a new
    // section at the end of the file when there is none).
    void set(std::string_view section, std::string_view key, std::string_view value);

    // Every key that reads, with its value, in the order of the file (a key set twice once).
    struct Entry {
        std::string section;
        std::string key;
        std::optional<std::string> value;
    };
    std::vector<Entry> entries() const;

    const std::vector<IniProblem>& problems() const { return m_problems; }
    // The file's text to save; see above.
    std::string text() const;

private:
    enum class Kind { Blank, Comment, Section, Setting, Unreadable };
    struct Line {
        Kind kind = Kind::Blank;
        std::string raw;      // as read (trimmed), or as made by set()
        std::string section;  // Section: its name; Setting: the section it stands in
        std::string key;
        std::optional<std::string> value;  // nullopt for a value that reads as absent (@Invalid())
    };
    std::vector<Line> m_lines;
    std::vector<IniProblem> m_problems;
};

// A value in the escaped form above, ready to follow "key=".
std::string escapeIniValue(std::string_view value);
// The value of the text after "key=" (trailing comment already cut); nullopt for "@Invalid()".
std::optional<std::string> unescapeIniValue(std::string_view raw);
// A key or section name as written in the file: letters, digits, '_', '-' and '.' as they are,
// anything else %-escaped as Qt does.
std::string escapeIniKey(std::string_view key);
std::string unescapeIniKey(std::string_view raw);

}  // namespace sonorel::settings
