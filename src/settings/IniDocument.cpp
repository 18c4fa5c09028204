// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "settings/IniDocument.h"

#include <algorithm>
#include <cstdint>

namespace sonorel::settings {
namespace {

// Only space and tab count as blanks; line breaks are already split off by splitLines.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Callers check isHexDigit first; any other character gives a meaningless value.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Callers pass at most 0xFFFF, from four hex digits or a 16-bit mask, so three bytes are the most
// needed. 0xE9 gives C3 A9.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Escapes give 16-bit code units, as Qt's reader does.
        out += static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Where a line's content ends: at a ';' outside quotes (a comment follows), or at its end.
// `equals` is the first '=' outside quotes; `openQuote` tells a quote left open.
struct Scan {
    // Index where content ends, which is the line length when no comment follows.
    std::size_t end = 0;
    std::size_t equals = std::string_view::npos;
    bool openQuote = false;
};

// Quotes toggle on each unescaped '"'. An '=' or ';' inside quotes is plain text: `a = "x;y" ;
// note` ends at the ';' after the closing quote.
Scan scanLine(std::string_view line) {
    Scan scan;
    bool inQuotes = false;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            ++i;  // the escaped character is no quote, separator or comment
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && c == '=' && scan.equals == std::string_view::npos) {
            scan.equals = i;
        } else if (!inQuotes && c == ';') {
            break;
        }
    }
    // A backslash as the last character steps i past the end, which the min clamps.
    scan.end = std::min(i, line.size());
    scan.openQuote = inQuotes;
    return scan;
}

// LF, CR and CRLF each end a line, with CRLF counted once. A final line without a newline is kept,
// and a final newline adds no empty line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

// Each text completes a sentence about a line that could not be read.
std::string describe(IniFault fault) {
    switch (fault) {
    case IniFault::NotASetting:
        return "it has no '=' between a name and a value";
    case IniFault::UnclosedSection:
        return "its section name has no closing ']'";
    case IniFault::UnclosedQuote:
        return "its value opens a quote that is not closed";
    case IniFault::EmptyKey:
        return "it has no name before its '='";
    }
    // Reached only for a value outside the named faults.
    return {};
}

// Letters, digits, '_', '-' and '.' stay. Every other byte, including each byte of a UTF-8
// character, becomes %XX in capitals: "a b/c" gives "a%20b%2Fc".
std::string escapeIniKey(std::string_view key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-' ||
            u == '.') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out;
}

// %XX gives one byte and %UXXXX gives a character as UTF-8. A backslash reads as '/', and a '%'
// not followed by hex digits stays as it is.
std::string unescapeIniKey(std::string_view raw) {
    raw = trimmed(raw);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '%' && i + 2 < raw.size() && isHexDigit(raw[i + 1]) && isHexDigit(raw[i + 2])) {
            out += static_cast<char>(hexValue(raw[i + 1]) * 16 + hexValue(raw[i + 2]));
            i += 2;
        } else if (c == '%' && i + 5 < raw.size() && raw[i + 1] == 'U' && isHexDigit(raw[i + 2]) &&
                   isHexDigit(raw[i + 3]) && isHexDigit(raw[i + 4]) && isHexDigit(raw[i + 5])) {
            std::uint32_t code = 0;
            for (std::size_t k = 2; k <= 5; ++k) code = code * 16 + static_cast<std::uint32_t>(hexValue(raw[i + k]));
            appendUtf8(out, code);
            i += 5;
        } else if (c == '\\') {
            out += '/';
        } else {
            out += c;
        }
    }
    return out;
}

std::string escapeIniValue(std::string_view value) {
    std::string out;
    // A value starting with '@' gets a second '@', since unescapeIniValue reads a leading "@@" as
    // a literal '@' and "@String(" and similar as wrappers.
    if (!value.empty() && value.front() == '@') out += '@';
    bool needsQuotes = false;
    bool escapeNextIfHex = false;
    static constexpr char kHex[] = "0123456789abcdef";
    const auto hexEscape = [&](unsigned char u) {
        out += "\\x";
        if (u >= 16) out += kHex[u >> 4];
        out += kHex[u & 0xF];
    };
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        // Unquoted, ';' would start a comment, ',' would make a list and '=' could be read as a
        // separator.
        if (c == ';' || c == ',' || c == '=') needsQuotes = true;
        // After a \x or \0 escape a hex digit would be read as part of it.
        if (escapeNextIfHex && isHexDigit(c)) {
            hexEscape(u);
            continue;
        }
        escapeNextIfHex = false;
        switch (c) {
        case '\0':
            out += "\\0";
            escapeNextIfHex = true;
            break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (u < 0x20 || u == 0x7F) {
                hexEscape(u);
                escapeNextIfHex = true;
            } else {
                out += c;
            }
        }
    }
    // The check is on the escaped text, where a tab is already "\t". Only a literal leading or
    // trailing space forces quotes, so the reader's blank trimming keeps it.
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = '"' + out + '"';
    return out;
}

// Reverses escapeIniValue. A ',' outside quotes makes a list, whose items are trimmed and joined
// with ", ". Blanks inside quotes or made by escapes are kept.
std::optional<std::string> unescapeIniValue(std::string_view raw) {
    std::vector<std::string> items;
    std::string current;
    bool isList = false;
    bool inQuotes = false;
    bool currentQuoted = false;
    // Set after each escape, so an escaped trailing tab survives chopTrailing.
    std::size_t chopLimit = 0;  // blanks before this were escaped or quoted: they stay
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && isBlank(raw[i])) ++i;
    };
    const auto chopTrailing = [&] {
        while (current.size() > chopLimit && isBlank(current.back())) current.pop_back();
    };
    skipBlanks();
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            ++i;
            if (i >= raw.size()) break;
            const char e = raw[i++];
            switch (e) {
            case 'a': current += '\a'; break;
            case 'b': current += '\b'; break;
            case 'f': current += '\f'; break;
            case 'n': current += '\n'; break;
            case 'r': current += '\r'; break;
            case 't': current += '\t'; break;
            case 'v': current += '\v'; break;
            case '"': case '?': case '\'': case '\\': current += e; break;
            case 'x': {
                std::uint32_t code = 0;
                while (i < raw.size() && isHexDigit(raw[i])) code = (code * 16 + static_cast<std::uint32_t>(hexValue(raw[i++]))) & 0xFFFF;
                appendUtf8(current, code);
                break;
            }
            default:
                // Up to any number of octal digits, also kept to 16 bits: "\101" gives 'A'.
                if (e >= '0' && e <= '7') {
                    std::uint32_t code = static_cast<std::uint32_t>(e - '0');
                    while (i < raw.size() && raw[i] >= '0' && raw[i] <= '7')
                        code = (code * 8 + static_cast<std::uint32_t>(raw[i++] - '0')) & 0xFFFF;
                    appendUtf8(current, code);
                }
                // any other escaped character is dropped, as Qt's reader does
            }
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            currentQuoted = true;
            inQuotes = !inQuotes;
            // Blanks after a closing quote are skipped, so `"a"  , b` splits cleanly.
            if (!inQuotes) skipBlanks();
        } else if (c == ',' && !inQuotes) {
            // A quoted item keeps its blanks: `" a ", b` gives " a " and "b", joined as " a , b".
            if (!currentQuoted) chopTrailing();
            items.push_back(std::move(current));
            current.clear();
            isList = true;
            currentQuoted = false;
            chopLimit = 0;
            ++i;
            skipBlanks();
        } else {
            current += c;
            ++i;
        }
    }
    if (!currentQuoted) chopTrailing();
    // "a,b" gives "a, b"; an empty item stays empty, so "a," gives "a, ".
    if (isList) {
        items.push_back(std::move(current));
        std::string joined;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (k > 0) joined += ", ";
            joined += items[k];
        }
        return joined;
    }
    // Undoes the doubling from escapeIniValue: "@@x" gives "@x".
    if (current.starts_with("@@")) return current.substr(1);
    // Qt's form for an invalid value reads as no value.
    if (current == "@Invalid()") return std::nullopt;
    // "@String(x)" and "@ByteArray(x)" give just "x".
    for (const std::string_view wrapper : {std::string_view("@String("), std::string_view("@ByteArray(")})
        if (current.starts_with(wrapper) && current.ends_with(')'))
            return current.substr(wrapper.size(), current.size() - wrapper.size() - 1);
    return current;
}

// Every line, readable or not, becomes a Line in file order, and text() writes the readable ones
// back. Each problem records its 1-based line number, the trimmed line, the section in force and,
// for an open quote, the key.
IniDocument IniDocument::parse(std::string_view bytes) {
    // A UTF-8 byte order mark at the start is dropped before lines are split.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    IniDocument doc;
    std::string section;
    int number = 0;
    for (const std::string_view rawLine : splitLines(bytes)) {
        ++number;
        // Lines are trimmed before being kept, so indentation is not written back.
        const std::string_view line = trimmed(rawLine);
        Line out;
        out.raw = std::string(line);
        const auto problem = [&](IniFault fault, std::string key = {}) {
            doc.m_problems.push_back({number, fault, std::string(line), section, std::move(key)});
        };
        if (line.empty()) {
            out.kind = Kind::Blank;
        } else if (line.front() == ';' || line.front() == '#') {
            out.kind = Kind::Comment;
        } else if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                // The name is plain to see: the keys below it keep their section.
                const Scan scan = scanLine(line);
                section = unescapeIniKey(line.substr(1, scan.end - 1));
                problem(IniFault::UnclosedSection);
                out.raw = '[' + escapeIniKey(section) + ']';
            } else {
                // The name lies between '[' and the first ']'; anything after the ']' is ignored.
                section = unescapeIniKey(line.substr(1, close - 1));
            }
            out.kind = Kind::Section;
            out.section = section;
        } else {
            const Scan scan = scanLine(line);
            out.section = section;
            // A line with no '=' outside quotes is kept as Unreadable, so text() leaves it out.
            if (scan.equals == std::string_view::npos) {
                out.kind = Kind::Unreadable;
                problem(IniFault::NotASetting);
            } else {
                out.key = unescapeIniKey(line.substr(0, scan.equals));
                if (out.key.empty()) {
                    out.kind = Kind::Unreadable;
                    problem(IniFault::EmptyKey);
                } else if (scan.openQuote) {
                    out.kind = Kind::Unreadable;
                    problem(IniFault::UnclosedQuote, out.key);
                } else {
                    out.kind = Kind::Setting;
                    // The value runs from after the '=' to the comment or line end. The comment
                    // stays only in raw.
                    out.value = unescapeIniValue(trimmed(line.substr(scan.equals + 1, scan.end - scan.equals - 1)));
                }
            }
        }
        // Unreadable lines are kept too, so value(), entries() and set() see the file's order.
        // text() skips them.
        doc.m_lines.push_back(std::move(out));
    }
    return doc;
}

// Searches from the end, so when a key appears twice in a section the later line wins.
std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line)
        if (line->kind == Kind::Setting && line->section == section && line->key == key) return line->value;
    return std::nullopt;
}

// One entry per section and key, in order of first appearance, each carrying the value of its last
// appearance.
std::vector<IniDocument::Entry> IniDocument::entries() const {
    std::vector<Entry> out;
    for (const Line& line : m_lines) {
        if (line.kind != Kind::Setting) continue;
        const auto same = [&](const Entry& e) { return e.section == line.section && e.key == line.key; };
        if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back({line.section, line.key, value(line.section, line.key)});
    }
    return out;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    Line made;
    made.kind = Kind::Setting;
    made.section = std::string(section);
    made.key = std::string(key);
    made.value = std::string(value);
    // raw is rebuilt from the escaped key and value, so a comment on a replaced line is lost.
    made.raw = escapeIniKey(key) + '=' + escapeIniValue(value);
    bool found = false;
    for (Line& line : m_lines) {
        // Every duplicate line is replaced, so value() and text() agree afterwards.
        if (line.kind == Kind::Setting && line.section == section && line.key == key) {
            line = made;
            found = true;
        }
    }
    if (found) return;
    // After the last line of the section's last appearance, before the blank lines that end it.
    std::optional<std::size_t> header;
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Section && m_lines[i].section == section) header = i;
    if (header) {
        // Walks to the next section header or the end, then back over trailing blanks. With "[A]",
        // "x=1", "", "[B]", the new line goes after "x=1".
        std::size_t end = *header + 1;
        while (end < m_lines.size() && m_lines[end].kind != Kind::Section) ++end;
        while (end > *header + 1 && m_lines[end - 1].kind == Kind::Blank) --end;
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(end), std::move(made));
        return;
    }
    // A new section is set off by one blank line, unless the document is empty or already ends in
    // a blank.
    if (!m_lines.empty() && m_lines.back().kind != Kind::Blank) m_lines.push_back(Line{});
    Line opening;
    opening.kind = Kind::Section;
    opening.section = std::string(section);
    opening.raw = '[' + escapeIniKey(section) + ']';
    m_lines.push_back(std::move(opening));
    m_lines.push_back(std::move(made));
}

// Always written with '\n' endings, whatever the input used. Lines that were Unreadable are
// dropped.
std::string IniDocument::text() const {
    std::string out;
    for (const Line& line : m_lines) {
        if (line.kind == Kind::Unreadable) continue;
        out += line.raw;
        out += '\n';
    }
    return out;
}

}  // namespace sonorel::settings
