#include "platform/cp936.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <bitset>

namespace tv {

namespace {
// Which characters of the basic plane are double-byte in GBK, worked out
// once: wrapping and centring ask for every character they place.
const std::bitset<0x10000> &doubleByteTable()
{
    static const std::bitset<0x10000> table = [] {
        std::bitset<0x10000> t;
        for (char32_t ch = 0x80; ch < 0x10000; ++ch) {
            if (ch >= 0xD800 && ch <= 0xDFFF)
                continue;
            QStringEncoder enc("GBK");
            const QChar c(static_cast<char16_t>(ch));
            const QByteArray bytes = enc.encode(QStringView(&c, 1));
            if (!enc.hasError() && bytes.size() == 2)
                t.set(ch);
        }
        return t;
    }();
    return table;
}
} // namespace

int cp936CharLength(char32_t ch)
{
    if (ch < 0x80 || ch >= 0x10000)
        return 1;
    return doubleByteTable().test(ch) ? 2 : 1;
}

int cp936Length(const QString &text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // outside the basic plane: never in GBK
            n += 1;
        } else {
            n += cp936CharLength(c.unicode());
        }
    }
    return n;
}

QByteArray encodeGbk(const QString &text)
{
    QStringEncoder enc("GBK");
    return enc.encode(text);
}

QString decodeGbk(const QByteArray &bytes, bool *ok)
{
    QStringDecoder dec("GBK");
    QString text = dec.decode(bytes);
    if (ok)
        *ok = !dec.hasError();
    return text;
}

} // namespace tv
