#include "platform/profile.h"

#include "platform/cp936.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <limits>
#include <optional>

namespace tv {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

enum class LineKind { Blank, Comment, Section, Entry };

// One line of the file: its bytes as read (so untouched lines are written
// back exactly) and what it means.
struct Line {
    QByteArray bytes;   // without the line ending
    QByteArray ending;  // "\r\n", "\n" or "" for a last line without one
    LineKind kind = LineKind::Blank;
    QString name;       // section name or key, trimmed
    QString value;      // entry value, trimmed (quotes kept)
    bool hasEquals = false;
};

struct IniText {
    bool exists = false;
    bool gbk = true;
    QByteArray bom;
    QList<Line> lines;
};

bool isIniBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isIniBlank(s.at(b)))
        ++b;
    while (e > b && isIniBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

void parseLine(Line &line, const QString &text)
{
    const QString t = trimBlanks(text);
    if (t.isEmpty()) {
        line.kind = LineKind::Blank;
    } else if (t.startsWith(u';')) {
        line.kind = LineKind::Comment;
    } else if (t.startsWith(u'[')) {
        line.kind = LineKind::Section;
        const qsizetype close = t.indexOf(u']');
        line.name = trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
    } else {
        line.kind = LineKind::Entry;
        const qsizetype eq = t.indexOf(u'=');
        line.name = trimBlanks(eq < 0 ? t : t.left(eq));
        line.hasEquals = eq >= 0;
        line.value = eq < 0 ? QString() : trimBlanks(t.mid(eq + 1));
    }
}

QString decodeLine(const QByteArray &bytes, bool gbk)
{
    return gbk ? decodeGbk(bytes) : QString::fromUtf8(bytes);
}

QByteArray encodeLine(const QString &text, bool gbk)
{
    return gbk ? encodeGbk(text) : text.toUtf8();
}

// Reads and parses the file; *readable is false when it exists but cannot
// be read.
IniText readIni(const QString &file, bool *readable = nullptr)
{
    IniText ini;
    if (readable)
        *readable = true;
    QFile f(file);
    if (!f.exists())
        return ini;
    if (!f.open(QIODevice::ReadOnly)) {
        if (readable)
            *readable = false;
        return ini;
    }
    QByteArray bytes = f.readAll();
    ini.exists = true;
    if (bytes.startsWith(kUtf8Bom)) {
        ini.bom = kUtf8Bom;
        ini.gbk = false;
        bytes.remove(0, kUtf8Bom.size());
    }

    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', pos);
        Line line;
        if (nl < 0) {
            line.bytes = bytes.mid(pos);
            pos = bytes.size();
        } else {
            line.bytes = bytes.mid(pos, nl - pos);
            line.ending = "\n";
            pos = nl + 1;
            if (line.bytes.endsWith('\r')) {
                line.bytes.chop(1);
                line.ending = "\r\n";
            }
        }
        parseLine(line, decodeLine(line.bytes, ini.gbk));
        ini.lines.append(line);
    }
    return ini;
}

// Index of the first section head with that name, or -1.
qsizetype findSection(const IniText &ini, const QString &section)
{
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        const Line &l = ini.lines.at(i);
        if (l.kind == LineKind::Section && l.name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// One past the last line of the section whose head is at `head`.
qsizetype sectionEnd(const IniText &ini, qsizetype head)
{
    qsizetype i = head + 1;
    while (i < ini.lines.size() && ini.lines.at(i).kind != LineKind::Section)
        ++i;
    return i;
}

qsizetype findKey(const IniText &ini, qsizetype head, const QString &key)
{
    const qsizetype end = sectionEnd(ini, head);
    for (qsizetype i = head + 1; i < end; ++i) {
        const Line &l = ini.lines.at(i);
        if (l.kind == LineKind::Entry && l.name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> lookup(const QString &file, const QString &section, const QString &key)
{
    if (key.isEmpty())
        return std::nullopt;
    const IniText ini = readIni(file);
    const qsizetype head = findSection(ini, section);
    if (head < 0)
        return std::nullopt;
    const qsizetype at = findKey(ini, head, key);
    if (at < 0)
        return std::nullopt;
    return ini.lines.at(at).value;
}

QString cutAtNul(const QString &s)
{
    const qsizetype nul = s.indexOf(QChar(u'\0'));
    return nul < 0 ? s : s.left(nul);
}

QString stripQuotes(const QString &s)
{
    if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front())
        return s.mid(1, s.size() - 2);
    return s;
}

// The longest start of s that fits maxBytes code page 936 bytes, never
// ending inside a character.
QString cutToBytes(const QString &s, int maxBytes)
{
    if (maxBytes <= 0)
        return QString();
    int used = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        const bool pair = s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate();
        const int len = pair ? 1 : cp936CharLength(s.at(i).unicode());
        if (used + len > maxBytes)
            break;
        used += len;
        i += pair ? 2 : 1;
    }
    return s.left(i);
}

// A GBK file that is to hold a text GBK lacks becomes UTF-8 with a
// byte-order mark, every line re-encoded.
void makeRoomFor(IniText &ini, const QString &text)
{
    if (!ini.gbk || decodeGbk(encodeGbk(text)) == text)
        return;
    for (Line &l : ini.lines)
        l.bytes = decodeGbk(l.bytes).toUtf8();
    ini.gbk = false;
    ini.bom = kUtf8Bom;
}

QByteArray lineEndingOf(const IniText &ini)
{
    for (const Line &l : ini.lines)
        if (!l.ending.isEmpty())
            return l.ending;
    return "\n";
}

Line makeLine(const IniText &ini, const QString &text)
{
    Line l;
    l.bytes = encodeLine(text, ini.gbk);
    l.ending = lineEndingOf(ini);
    // Parsed like a line read from the file, so later writes of the same
    // change find it.
    parseLine(l, text);
    return l;
}

bool writeIni(const QString &file, IniText &ini)
{
    // The last line gets an ending when something now follows it.
    for (qsizetype i = 0; i + 1 < ini.lines.size(); ++i)
        if (ini.lines[i].ending.isEmpty())
            ini.lines[i].ending = lineEndingOf(ini);

    QByteArray out = ini.bom;
    for (const Line &l : ini.lines)
        out += l.bytes + l.ending;

    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(out) != out.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace

QString getProfileString(const QString &file, const QString &section, const QString &key,
                         const QString &defaultValue, int bufferSize)
{
    const std::optional<QString> value = lookup(file, section, key);
    const QString text = value ? stripQuotes(*value) : defaultValue;
    return cutToBytes(cutAtNul(text), bufferSize - 1);
}

int getProfileInt(const QString &file, const QString &section, const QString &key,
                  int defaultValue)
{
    const std::optional<QString> value = lookup(file, section, key);
    if (!value)
        return defaultValue;
    const QString s = cutAtNul(stripQuotes(*value));
    if (s.isEmpty())
        return defaultValue;
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+'))
        negative = s.at(i++) == u'-';
    qint64 n = 0;
    for (; i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9'; ++i) {
        n = n * 10 + (s.at(i).unicode() - u'0');
        if (n > qint64(std::numeric_limits<int>::max()) + 1)
            break;
    }
    if (negative)
        n = -n;
    return int(qBound(qint64(std::numeric_limits<int>::min()), n, qint64(std::numeric_limits<int>::max())));
}

QStringList getProfileSection(const QString &file, const QString &section, int bufferSize)
{
    QStringList entries;
    const IniText ini = readIni(file);
    const qsizetype head = findSection(ini, section);
    if (head < 0)
        return entries;
    int used = 1; // the closing NUL
    const qsizetype end = sectionEnd(ini, head);
    for (qsizetype i = head + 1; i < end; ++i) {
        const Line &l = ini.lines.at(i);
        if (l.kind != LineKind::Entry)
            continue;
        const QString entry = cutAtNul(l.hasEquals ? l.name + u'=' + l.value : l.name);
        const int size = cp936Length(entry) + 1;
        if (used + size > bufferSize)
            break;
        used += size;
        entries.append(entry);
    }
    return entries;
}

QStringList getProfileSectionNames(const QString &file)
{
    QStringList names;
    const IniText ini = readIni(file);
    for (const Line &l : ini.lines)
        if (l.kind == LineKind::Section)
            names.append(l.name);
    return names;
}

namespace {

// Applies one write of writeProfileString to the lines in memory; false
// when it had nothing to delete.
bool applyWrite(IniText &ini, const QString &section, const QString &key, const QString &value)
{
    const qsizetype head = findSection(ini, section);

    if (key.isNull()) {
        if (head < 0)
            return false;
        ini.lines.remove(head, sectionEnd(ini, head) - head);
        return true;
    }

    if (value.isNull()) {
        const qsizetype at = head < 0 ? -1 : findKey(ini, head, key);
        if (at < 0)
            return false;
        ini.lines.removeAt(at);
        return true;
    }

    const QString stored = cutAtNul(value);
    makeRoomFor(ini, section + key + stored);
    if (head < 0) {
        if (!ini.lines.isEmpty() && ini.lines.last().kind != LineKind::Blank)
            ini.lines.append(makeLine(ini, QString()));
        ini.lines.append(makeLine(ini, u'[' + section + u']'));
        ini.lines.append(makeLine(ini, key + u'=' + stored));
        return true;
    }

    const qsizetype at = findKey(ini, head, key);
    if (at >= 0) {
        // The key keeps the spelling it has in the file.
        Line &l = ini.lines[at];
        const QString text = l.name + u'=' + stored;
        l.bytes = encodeLine(text, ini.gbk);
        parseLine(l, text);
        return true;
    }

    // A new key goes after the last entry of its section (or right after the
    // head), so blank lines and comments before the next section stay there.
    qsizetype insertAt = head + 1;
    const qsizetype end = sectionEnd(ini, head);
    for (qsizetype i = head + 1; i < end; ++i)
        if (ini.lines.at(i).kind == LineKind::Entry)
            insertAt = i + 1;
    ini.lines.insert(insertAt, makeLine(ini, key + u'=' + stored));
    return true;
}

} // namespace

bool writeProfileString(const QString &file, const QString &section, const QString &key,
                        const QString &value)
{
    return writeProfileStrings(file, section, {{key, value}});
}

bool writeProfileStrings(const QString &file, const QString &section,
                         const QList<QPair<QString, QString>> &entries)
{
    bool readable = true;
    IniText ini = readIni(file, &readable);
    if (!readable)
        return false;
    bool changed = false;
    for (const auto &[key, value] : entries)
        changed = applyWrite(ini, section, key, value) || changed;
    // Deleting what is not there writes nothing.
    return !changed || writeIni(file, ini);
}

} // namespace tv
