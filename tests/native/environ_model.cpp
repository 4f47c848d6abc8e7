#include "environ_model.h"

#include <algorithm>
#include <optional>

namespace {

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string trim(const std::string &s)
{
    size_t b = 0, e = s.size();
    while (e > b && blank(s[e - 1]))
        e--;
    while (b < e && blank(s[b]))
        b++;
    return s.substr(b, e - b);
}

// The text with each trail byte of `page` replaced by a letter: where the
// rules look for their characters (a trail byte is none of them), while
// what they copy comes from the text itself. The text itself under UTF-8.
std::string plainOf(const std::string &text, const CodePage *page)
{
    std::string plain = text;
    for (size_t i = 0; page && i < plain.size(); i++)
        if (page->leadByte[(unsigned char)plain[i]] && i + 1 < plain.size() && plain[i + 1] != '\0')
            plain[++i] = 't';
    return plain;
}

struct Lookup {
    std::map<std::string, std::string> &env;
    const std::string *get(const std::string &name) const
    {
        auto found = env.find(name);
        return found == env.end() ? nullptr : &found->second;
    }
};

// The reference text text[b, e); a default that is one reference is
// evaluated again (as a loop, the nesting can be deep).
std::string evaluate(const std::string &text, const std::string &plain, size_t b, size_t e,
                     const Lookup &lookup)
{
    for (;;) {
        while (b < e && blank(plain[b]))
            b++;
        while (e > b && blank(plain[e - 1]))
            e--;
        if (b == e)
            return "";
        size_t dash =
            (size_t)(std::find(plain.begin() + b, plain.begin() + e, '-') - plain.begin());
        if (dash == e) {
            const std::string *v = lookup.get(text.substr(b, e - b));
            return v ? *v : "";
        }
        std::string before = text.substr(b, dash - b);
        bool colon = before.size() >= 2 && plain[dash - 1] == ':';
        if (colon)
            before.pop_back();
        const std::string *v = lookup.get(before);
        if (v && !(colon && v->empty()))
            return *v;
        size_t db = dash + 1;
        if (e - db >= 3 && plain[db] == '$' && plain[db + 1] == '{' && plain[e - 1] == '}') {
            b = db + 2;
            e = e - 1;
            continue;
        }
        return text.substr(db, e - db);
    }
}

std::optional<std::string> expand(const std::string &value, const Lookup &lookup,
                                  const CodePage *page)
{
    std::string plain = plainOf(value, page);
    std::string out;
    size_t scan = 0;
    for (;;) {
        size_t dollar = plain.find('$', scan);
        if (dollar == std::string::npos || dollar + 1 >= value.size() || plain[dollar + 1] != '{') {
            out += value.substr(scan);
            break;
        }
        size_t depth = 0, close = std::string::npos;
        for (size_t i = dollar + 2; i < value.size(); i++) {
            if (plain[i] == '{') {
                depth++;
            } else if (plain[i] == '}') {
                if (depth == 0) {
                    close = i;
                    break;
                }
                depth--;
            }
        }
        if (close == std::string::npos) {
            out += value.substr(scan);
            break;
        }
        out += value.substr(scan, dollar - scan);
        out += evaluate(value, plain, dollar + 2, close, lookup);
        scan = close + 1;
        if (out.size() > 99999) // it only grows: checking as it goes is the same
            return std::nullopt;
    }
    if (out.size() > 99999)
        return std::nullopt;
    return out;
}

// The two tables of the quote walk, row by row; a byte is copied from the
// text, decided on by its plain form.
std::string unquote(const std::string &in, const CodePage *page)
{
    std::string plain = plainOf(in, page);
    std::string out;
    char q = 0;
    for (size_t i = 0; i < in.size(); i++) {
        char c = plain[i];
        char prev = i > 0 ? plain[i - 1] : 0;
        char next = i + 1 < in.size() ? plain[i + 1] : 0;
        bool isQuote = c == '"' || c == '\'';
        if (q == 0) {
            if (isQuote && i > 0 && prev == '\\')
                out += in[i];
            else if (isQuote && i + 1 == in.size())
                ;
            else if (isQuote)
                q = c;
            else if (c == '\\' && next == '\n')
                i++;
            else if (c == '\\' && next == '\\')
                out += '\\';
            else if (c == '\\')
                ;
            else
                out += in[i];
        } else {
            if (c == q && prev == '\\')
                out += in[i];
            else if (c == q)
                q = 0;
            else if (c == '\\' && next == q)
                ;
            else
                out += in[i];
        }
    }
    return out;
}

// The well-formed UTF-8 sequence at `i` (the standard's table of lead and
// continuation ranges): its length and its UTF-16 units, two beyond the
// basic plane; length 0 when the bytes there are no such sequence.
struct Sequence {
    size_t length, units;
};
Sequence sequenceAt(const std::string &s, size_t i)
{
    struct Form {
        unsigned char lead1, lead2, second1, second2;
        size_t length, units;
    };
    static const Form forms[] = {
        {0x00, 0x7F, 0x00, 0xFF, 1, 1},
        {0xC2, 0xDF, 0x80, 0xBF, 2, 1}, {0xE0, 0xE0, 0xA0, 0xBF, 3, 1},
        {0xE1, 0xEC, 0x80, 0xBF, 3, 1}, {0xED, 0xED, 0x80, 0x9F, 3, 1},
        {0xEE, 0xEF, 0x80, 0xBF, 3, 1}, {0xF0, 0xF0, 0x90, 0xBF, 4, 2},
        {0xF1, 0xF3, 0x80, 0xBF, 4, 2}, {0xF4, 0xF4, 0x80, 0x8F, 4, 2},
    };
    unsigned char c = (unsigned char)s[i];
    for (const Form &f : forms) {
        if (c < f.lead1 || c > f.lead2 || i + f.length > s.size())
            continue;
        if (f.length == 1)
            return {1, 1};
        bool ok = (unsigned char)s[i + 1] >= f.second1 && (unsigned char)s[i + 1] <= f.second2;
        for (size_t k = 2; k < f.length; k++)
            ok = ok && ((unsigned char)s[i + k] & 0xC0) == 0x80;
        if (ok)
            return {f.length, f.units};
    }
    return {0, 1};
}

// UTF-16 units of UTF-8 text, read plainly: a well-formed sequence is its
// units; any other byte is one.
size_t utf16Units(const std::string &s)
{
    size_t units = 0;
    for (size_t i = 0; i < s.size();) {
        Sequence q = sequenceAt(s, i);
        i += q.length ? q.length : 1;
        units += q.units;
    }
    return units;
}

// UTF-16 units of text in `page` (null: UTF-8): under a double-byte code
// page every character, of one byte or two, is one unit.
static size_t unitsIn(const std::string &s, const CodePage *page)
{
    if (!page)
        return utf16Units(s);
    size_t units = 0;
    for (size_t i = 0; i < s.size(); units++)
        i += page->leadByte[(unsigned char)s[i]] && i + 1 < s.size() ? 2 : 1;
    return units;
}

bool wellFormed(const std::string &s)
{
    for (size_t i = 0; i < s.size();) {
        Sequence q = sequenceAt(s, i);
        if (!q.length)
            return false;
        i += q.length;
    }
    return true;
}

// A line as the report shows it: CR as \r, Ctrl-Z as \x1A, with `high`
// every byte from 0x80 on as \xHH.
std::string shown(const std::string &line, bool high)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : line) {
        if (c == '\r')
            out += "\\r";
        else if ((high && c >= 0x80) || c == 0x1A)
            out += std::string("\\x") + hex[c >> 4] + hex[c & 0xF];
        else
            out += (char)c;
    }
    return out;
}

struct Report {
    std::string text;
    bool invalid = false;
    void add(const std::string &path, const std::string &line, bool overLong)
    {
        addWith(path, line, overLong ? " (too long)" : "");
    }
    void addWith(const std::string &path, const std::string &line, const std::string &why)
    {
        if (!invalid) {
            invalid = true;
            text = ("\n   File " + path + " contains invalid line(s)").substr(0, 2047);
        }
        bool listed = true;
        if (text.size() + line.size() + 29 <= 2047)
            text += "\n      " + line;
        else if (text.size() + 89 <= 2047)
            text += "\n      " + line.substr(0, 45) + "[... truncated]";
        else
            listed = false;
        if (listed && !why.empty() && text.size() + why.size() + 22 <= 2047)
            text += why;
    }
};

} // namespace

bool textInDoubleByte(const std::string &text, const CodePage &page)
{
    for (size_t i = 0; i < text.size(); i++) {
        if (!page.leadByte[(unsigned char)text[i]])
            continue;
        unsigned char trail = i + 1 < text.size() ? (unsigned char)text[++i] : 0;
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
            return false;
    }
    return true;
}

ModelResult modelEnvironFile(const std::string &file, const std::string &path,
                             std::map<std::string, std::string> &environment,
                             const CodePage *page)
{
    auto isText = [page](const std::string &line) {
        return page ? textInDoubleByte(line, *page) : wellFormed(line);
    };
    ModelResult result;
    Report report;
    Lookup lookup{environment};
    size_t at = 0;
    bool first = true;
    while (at < file.size()) {
        size_t feed = file.find('\n', at);
        size_t end = feed == std::string::npos ? file.size() : feed;
        std::string raw = file.substr(at, end - at);
        at = feed == std::string::npos ? file.size() : feed + 1;
        // A line of more than 99,998 characters before its line feed is
        // over-long; only its first 99,999 characters count.
        bool overLong = raw.size() > 99998;
        std::string read = overLong ? raw.substr(0, 99999) : raw;
        // A byte-order mark at the start of the file is no part of its text.
        if (first && read.compare(0, 3, "\xEF\xBB\xBF") == 0)
            read = read.substr(3);
        first = false;
        // The line's text ends at a NUL byte.
        std::string beforeNul = read.substr(0, read.find('\0'));
        // A Ctrl-Z with nothing but Ctrl-Z, CR and LF after it, in the line
        // and in the rest of the file, ends the file; any other is text.
        size_t ctrlZ = overLong ? std::string::npos : beforeNul.find('\x1A');
        const char *endBytes = "\x1A\r\n";
        bool lastLine = ctrlZ != std::string::npos
            && beforeNul.find_first_not_of(endBytes, ctrlZ) == std::string::npos
            && file.find_first_not_of(endBytes, at) == std::string::npos;
        if (lastLine) {
            beforeNul = beforeNul.substr(0, ctrlZ);
            at = file.size();
        }
        std::string line = trim(beforeNul);
        bool carriageReturn = line.find('\r') != std::string::npos;
        bool heldCtrlZ = !overLong && line.find('\x1A') != std::string::npos;
        if ((line.empty() || line[0] == '#') && !carriageReturn && !heldCtrlZ)
            continue;
        size_t equals = line.find('=');
        if (overLong) {
            report.add(path, shown(line, false), true);
            continue;
        }
        if (heldCtrlZ) {
            report.addWith(path, shown(line, !isText(line)), " (a Ctrl-Z inside the line)");
            continue;
        }
        if (carriageReturn) {
            report.addWith(path, shown(line, !isText(line)), " (a carriage return inside the line)");
            continue;
        }
        if (!isText(line)) {
            report.addWith(path, shown(line, true), " (bytes not valid in the code page)");
            continue;
        }
        if (equals == std::string::npos) {
            report.add(path, line, false);
            continue;
        }
        std::string name = trim(line.substr(0, equals));
        std::string value = trim(line.substr(equals + 1));
        if (value.empty())
            continue;
        std::optional<std::string> expanded = expand(value, lookup, page);
        std::string text = expanded ? *expanded : value;
        if (name.empty() || text.empty())
            continue;
        std::string processed = unquote(text, page);
        // A name or value that no child could receive intact: listed, not set.
        if (unitsIn(name, page) > 32766 || unitsIn(processed, page) > 32766) {
            report.add(path, line, true);
            continue;
        }
        std::string assignment = name + "=" + processed;
        result.assignments.add(assignment.data(), assignment.size());
        if (processed.empty())
            environment.erase(name);
        else
            environment[name] = processed;
    }
    if (report.invalid) {
        if (report.text.size() + 22 <= 2047)
            report.text += "\n   They were ignored\n";
        result.report = report.text;
    }
    return result;
}
