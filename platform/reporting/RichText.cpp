/*
 * Turns RTF into runs of evenly formatted text, and packs or unpacks that RTF in the hex property
 * stream of a rich view. RtfReader passes over the bytes once: read() keeps a stack of State
 * copies, one for each open group, and hands control words to apply() and symbols to
 * controlSymbol(). Characters from all of these end in text(), which sends them by the state's
 * destination to the font table, the colour table, the runs or nowhere. Fonts and colours are
 * looked up as characters arrive, so the tables have to precede the text. Damaged input leaves
 * through fail() as a TemplateError.
 */
#include "platform/reporting/RichText.h"

#include "platform/core/Cp1252.h"
#include "platform/reporting/ReportError.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace reporting {

namespace {

// 64 groups may be open at once, the document's own included; the 65th opening brace fails.
constexpr int kMaxGroupDepth = 64;
// Counts changes of format, not characters, as text() joins neighbouring characters of equal
// format.
constexpr int kMaxRuns = 100000;
const QByteArray kRichEdit = QByteArrayLiteral("RichEdit");

// The value types of the designer's property stream.
enum ValueType : quint8 {
    // These are the type bytes found in the stream, so they cannot be renumbered.
    vaNull = 0, vaList = 1, vaInt8 = 2, vaInt16 = 3, vaInt32 = 4, vaExtended = 5, vaString = 6, vaIdent = 7,
    vaFalse = 8, vaTrue = 9, vaBinary = 10, vaSet = 11, vaLString = 12, vaNil = 13, vaCollection = 14,
    vaSingle = 15, vaCurrency = 16, vaDate = 17, vaWString = 18, vaInt64 = 19, vaUTF8String = 20,
};

// Being noreturn, it may stand at the end of functions with a result, such as read() and
// rtfOfPropData().
[[noreturn]] void fail(const QString& message)
{
    throw TemplateError(message);
}

// Destinations whose text is not part of the document.
const QSet<QByteArray>& skippedDestinations()
{
    // apply() looks a word up here only when it leads its group; further on in a group the same
    // word has no such effect.
    static const QSet<QByteArray> words = {
        "stylesheet", "info",   "pict",      "object",    "header",     "footer",    "headerl",   "headerr",
        "headerf",    "footerl", "footerr",  "footerf",   "footnote",   "listtable", "listoverridetable",
        "rsidtbl",    "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "generator",
        "filetbl",    "revtbl", "private",   "nonshppict", "fldinst",   "bkmkstart", "bkmkend",   "annotation",
        "atnid",      "atnauthor", "mmathPr", "pgdsctbl",  "protusertbl", "wgrffmtfilter",
    };
    return words;
}

// The formatting in force at one point of the text. read() copies it at an opening brace and
// restores the copy at the closing one, so a change made inside a group, the destination included,
// ends with that group.
struct State {
    // A number in the font table, resolved in text(); -1, or a number the table lacks, leaves the
    // base family.
    int font = -1;
    int halfPoints = 0; // 0: the base font's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // An index into the colour table; one outside the table gives black.
    int color = 0;
    int alignment = Qt::AlignLeft;
    // How many replacement characters follow a Unicode code, for readers that cannot show it.
    int unicodeSkip = 1;
    enum class Dest { Text, FontTable, ColorTable, Skip } dest = Dest::Text;

    // The effect of the word plain. Alignment, the replacement count and the destination stay as
    // they are.
    void resetCharacter()
    {
        font = -1;
        halfPoints = 0;
        bold = italic = underline = strike = false;
        color = 0;
    }
};

// Reads one document and is then spent, as position, tables and runs are not reset. The input is
// held by reference and has to outlive the reader.
class RtfReader {
public:
    RtfReader(const QByteArray& rtf, const QFont& base) : m_in(rtf), m_base(base) {}

    QList<RichRun> read()
    {
        skipSpace();
        // The position stays on the brace, so the loop itself opens the document's group and the
        // stack is empty again when that group closes.
        if (!m_in.mid(m_pos).startsWith("{\\rtf"))
            fail(QStringLiteral("the rich text is not RTF"));
        std::vector<State> stack;
        State state;
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos];
            if (c == '{') {
                ++m_pos;
                stack.push_back(state);
                if (stack.size() > kMaxGroupDepth)
                    fail(QStringLiteral("the rich text's groups nest too deep"));
                m_groupStart = true;
                continue;
            }
            if (c == '}') {
                ++m_pos;
                if (stack.empty())
                    fail(QStringLiteral("the rich text closes a group it did not open"));
                // The last font may lack its semicolon, so it is stored before the table's state
                // is dropped.
                if (state.dest == State::Dest::FontTable)
                    endFont();
                state = stack.back();
                stack.pop_back();
                m_groupStart = false;
                // What follows the document's group is not part of it.
                if (stack.empty())
                    return m_runs;
                continue;
            }
            const bool groupStart = m_groupStart;
            m_groupStart = false;
            if (c == '\\') {
                controlWord(state, groupStart);
                continue;
            }
            ++m_pos;
            // Bare line ends only lay out the RTF source; paragraphs come as control words.
            if (c == '\r' || c == '\n')
                continue;
            // Bytes are read as code page 1252, whatever character set the document declares.
            text(state, core::Cp1252::toUnicode(uchar(c)));
        }
        fail(QStringLiteral("the rich text's groups do not close"));
    }

private:
    void skipSpace()
    {
        while (m_pos < m_in.size() && (m_in[m_pos] == ' ' || m_in[m_pos] == '\r' || m_in[m_pos] == '\n' || m_in[m_pos] == '\t'))
            ++m_pos;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Takes up to 32 letters, an optional signed number and one space. From "fs24 x" it takes fs,
    // 24 and the space, and leaves x as text. A number too large for an int, or a lone minus, is
    // consumed but counts as absent.
    void controlWord(State& state, bool groupStart)
    {
        ++m_pos; // the backslash
        if (m_pos >= m_in.size())
            fail(QStringLiteral("the rich text ends in a backslash"));
        const char c = m_in[m_pos];
        if (!isLetter(c)) {
            ++m_pos;
            controlSymbol(state, c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && isLetter(m_in[m_pos]) && m_pos - start < 32)
            ++m_pos;
        const QByteArray word = m_in.mid(start, m_pos - start);
        std::optional<int> param;
        if (m_pos < m_in.size() && (m_in[m_pos] == '-' || isDigit(m_in[m_pos]))) {
            const qsizetype numberStart = m_pos;
            ++m_pos;
            while (m_pos < m_in.size() && isDigit(m_in[m_pos]) && m_pos - numberStart < 10)
                ++m_pos;
            bool ok = false;
            const int value = m_in.mid(numberStart, m_pos - numberStart).toInt(&ok);
            if (ok)
                param = value;
        }
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        apply(state, word, param, groupStart);
    }

    void controlSymbol(State& state, char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            text(state, QLatin1Char(c));
            return;
        case '~':
            text(state, QChar(0xA0));
            return;
        case '_':
            text(state, QLatin1Char('-'));
            return;
        case '\'': {
            // Two hex digits give one code page byte: e9 is 233, an e with an acute accent.
            const QByteArray hex = m_in.mid(m_pos, 2);
            bool ok = false;
            const int byte = hex.toInt(&ok, 16);
            if (hex.size() != 2 || !ok)
                fail(QStringLiteral("the rich text has a bad character code \\'%1").arg(QString::fromLatin1(hex)));
            m_pos += 2;
            text(state, core::Cp1252::toUnicode(uchar(byte)));
            return;
        }
        case '*':
            // Drops the rest of the group, unless a font or colour table word follows and sets its
            // own destination.
            state.dest = State::Dest::Skip;
            return;
        case '\r':
        case '\n':
            text(state, QLatin1Char('\n'));
            return;
        default:
            return; // optional hyphen, formula and index marks
        }
    }

    // Carries out one control word. The order of the tests matters: destinations come first, then
    // bin, then the words of the two tables, so that formatting words are reached by document text
    // alone. Unknown words are ignored.
    void apply(State& state, const QByteArray& word, std::optional<int> param, bool groupStart)
    {
        // A word without a number means "on": b sets bold, b0 clears it.
        const int value = param.value_or(1);
        if (groupStart && skippedDestinations().contains(word)) {
            state.dest = State::Dest::Skip;
            return;
        }
        if (word == "fonttbl") {
            state.dest = State::Dest::FontTable;
            return;
        }
        if (word == "colortbl") {
            state.dest = State::Dest::ColorTable;
            m_colors.clear();
            m_red = m_green = m_blue = -1;
            return;
        }
        // The bytes after bin are raw and may hold braces or backslashes, so they are jumped even
        // in a skipped group. A count past the end stops at the end, where read() then fails for
        // the open group.
        if (word == "bin") {
            m_pos = std::min(m_in.size(), m_pos + std::max(0, value));
            return;
        }
        if (state.dest == State::Dest::FontTable) {
            if (word == "f") {
                // Stores the entry before this one, in case it had no semicolon.
                endFont();
                m_fontIndex = value;
            }
            return;
        }
        if (state.dest == State::Dest::ColorTable) {
            if (word == "red")
                m_red = value;
            else if (word == "green")
                m_green = value;
            else if (word == "blue")
                m_blue = value;
            return;
        }
        if (state.dest == State::Dest::Skip)
            return;
        static const QHash<QByteArray, QChar> characters = {
            {"tab", QLatin1Char('\t')},  {"emdash", QChar(0x2014)},    {"endash", QChar(0x2013)},
            {"bullet", QChar(0x2022)},   {"lquote", QChar(0x2018)},    {"rquote", QChar(0x2019)},
            {"ldblquote", QChar(0x201C)}, {"rdblquote", QChar(0x201D)}, {"emspace", QLatin1Char(' ')},
            {"enspace", QLatin1Char(' ')},
        };
        if (auto it = characters.constFind(word); it != characters.constEnd()) {
            text(state, *it);
            return;
        }
        // Section and page breaks become plain line ends, as a run has no notion of pages.
        if (word == "par" || word == "line" || word == "sect" || word == "page") {
            text(state, QLatin1Char('\n'));
        } else if (word == "pard") {
            state.alignment = Qt::AlignLeft;
        } else if (word == "plain") {
            state.resetCharacter();
        } else if (word == "ql") {
            state.alignment = Qt::AlignLeft;
        } else if (word == "qc") {
            state.alignment = Qt::AlignHCenter;
        } else if (word == "qr") {
            state.alignment = Qt::AlignRight;
        } else if (word == "qj") {
            state.alignment = Qt::AlignJustify;
        } else if (word == "b") {
            state.bold = value != 0;
        } else if (word == "i") {
            state.italic = value != 0;
        } else if (word == "ul") {
            state.underline = value != 0;
        } else if (word == "ulnone") {
            state.underline = false;
        } else if (word == "strike") {
            state.strike = value != 0;
        } else if (word == "fs") {
            // In half points: fs24 is 12 pt. The clamp allows 1 to 500 pt.
            state.halfPoints = std::clamp(value, 2, 1000);
        } else if (word == "f") {
            state.font = value;
        } else if (word == "cf") {
            state.color = value;
        } else if (word == "uc") {
            state.unicodeSkip = std::clamp(value, 0, 8);
        } else if (word == "u" && param) {
            // The code may be written as a signed 16-bit number: -3913 stands for 61623.
            const int code = *param < 0 ? *param + 65536 : *param;
            text(state, QChar(char16_t(code & 0xFFFF)));
            // Set after the call above, or text() would swallow the character itself as its own
            // replacement.
            m_pendingSkip = state.unicodeSkip;
            return;
        }
    }

    // The text of a font table entry ends at its ";".
    void fontText(QChar c)
    {
        if (c == QLatin1Char(';'))
            endFont();
        else if (m_fontIndex >= 0)
            m_fontName += c;
    }

    // Stores the open entry if it has a number and a name, then closes it: f0 followed by "Arial;"
    // stores Arial under 0. With no entry open it stores nothing, so the semicolon, the next
    // number and the closing brace may all call it.
    void endFont()
    {
        if (m_fontIndex >= 0 && !m_fontName.trimmed().isEmpty())
            m_fonts.insert(m_fontIndex, m_fontName.trimmed());
        m_fontName.clear();
        m_fontIndex = -1;
    }

    void colorText(QChar c)
    {
        // Components arrive through apply(), so the semicolon alone matters here. A table of ";"
        // and then red255 with ";" gives the automatic colour at 0 and red at 1, the missing green
        // and blue being clamped from -1 to 0.
        if (c != QLatin1Char(';'))
            return;
        // An entry without components is the automatic colour.
        m_colors.append(m_red < 0 && m_green < 0 && m_blue < 0
                            ? QColor()
                            : QColor(std::clamp(m_red, 0, 255), std::clamp(m_green, 0, 255), std::clamp(m_blue, 0, 255)));
        m_red = m_green = m_blue = -1;
    }

    void text(const State& state, QChar c)
    {
        // Comes before the destination is looked at. After u8364 with a count of 1, a following
        // "?" is swallowed and the euro sign stands alone.
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        switch (state.dest) {
        case State::Dest::FontTable:
            fontText(c);
            return;
        case State::Dest::ColorTable:
            colorText(c);
            return;
        case State::Dest::Skip:
            return;
        case State::Dest::Text:
            break;
        }
        if (c.isNull())
            return;
        // The base supplies family and size where the RTF sets none; bold, italic, underline and
        // strike-out come from the RTF alone.
        QFont font = m_base;
        if (auto it = m_fonts.constFind(state.font); it != m_fonts.constEnd())
            font.setFamily(*it);
        if (state.halfPoints > 0)
            font.setPointSizeF(state.halfPoints / 2.0);
        font.setBold(state.bold);
        font.setItalic(state.italic);
        font.setUnderline(state.underline);
        font.setStrikeOut(state.strike);
        QColor color = state.color >= 0 && state.color < m_colors.size() ? m_colors[state.color] : QColor();
        if (!color.isValid())
            color = Qt::black;
        if (!m_runs.isEmpty()) {
            RichRun& last = m_runs.last();
            if (last.font == font && last.color == color && last.alignment == state.alignment) {
                last.text += c;
                return;
            }
        }
        if (m_runs.size() >= kMaxRuns)
            fail(QStringLiteral("the rich text has more than %1 runs").arg(kMaxRuns));
        m_runs.append({QString(c), font, color, state.alignment});
    }

    const QByteArray& m_in;
    const QFont m_base;
    qsizetype m_pos = 0;
    bool m_groupStart = false;
    int m_pendingSkip = 0;
    QHash<int, QString> m_fonts;
    // -1 while no entry is open; name text is then discarded.
    int m_fontIndex = -1;
    QString m_fontName;
    QList<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;
    QList<RichRun> m_runs;
};

// A little-endian integer of the property stream.
qint64 readInt(const QByteArray& bytes, qsizetype& pos, int size)
{
    if (pos + size > bytes.size())
        fail(QStringLiteral("the rich text's PropData is cut short"));
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint64(uchar(bytes[pos + i])) << (8 * i);
    pos += size;
    // Extends the sign: FE FF FF FF becomes -2. Size 8 is left out because it needs no extension
    // and a shift by 64 bits is undefined.
    if (size < 8 && (value & (quint64(1) << (8 * size - 1))))
        value |= ~quint64(0) << (8 * size);
    return qint64(value);
}

// A negative length from readInt() fails here instead of moving the position backwards.
void skip(const QByteArray& bytes, qsizetype& pos, qint64 count)
{
    if (count < 0 || pos + count > bytes.size())
        fail(QStringLiteral("the rich text's PropData is cut short"));
    pos += qsizetype(count);
}

} // namespace

QList<RichRun> RichText::fromRtf(const QByteArray& rtf, const QFont& base)
{
    return RtfReader(rtf, base).read();
}

// Looks at the opening alone; groups that do not close come to light in fromRtf().
bool RichText::isRtf(const QByteArray& text)
{
    return text.trimmed().startsWith("{\\rtf");
}

QString RichText::plainText(const QList<RichRun>& runs)
{
    QString out;
    for (const RichRun& run : runs)
        out += run.text;
    return out;
}

// Walks the stream: a one-byte name length, the name, a type byte and the value, until an empty
// name. Other values are stepped over by their size. If RichEdit occurs twice, the last one wins.
QByteArray RichText::rtfOfPropData(const QString& hex)
{
    const QString trimmed = hex.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.size() % 2 != 0)
        fail(QStringLiteral("the rich text's PropData is not hexadecimal"));
    // QByteArray::fromHex skips characters that are not hex digits, which would hide damage, so
    // they are refused first.
    for (QChar c : trimmed)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            fail(QStringLiteral("the rich text's PropData is not hexadecimal"));
    const QByteArray bytes = QByteArray::fromHex(trimmed.toLatin1());
    qsizetype pos = 0;
    QByteArray rtf;
    while (pos < bytes.size()) {
        const int nameLength = uchar(bytes[pos++]);
        if (nameLength == 0)
            return rtf;
        // The type byte has to follow the name, hence >= and not >.
        if (pos + nameLength >= bytes.size())
            fail(QStringLiteral("the rich text's PropData is cut short"));
        const QByteArray name = bytes.mid(pos, nameLength);
        pos += nameLength;
        const quint8 type = uchar(bytes[pos++]);
        switch (type) {
        case vaBinary: {
            const qint64 length = readInt(bytes, pos, 4);
            const qsizetype start = pos;
            skip(bytes, pos, length);
            if (name == kRichEdit)
                rtf = bytes.mid(start, qsizetype(length));
            break;
        }
        case vaNull:
        case vaFalse:
        case vaTrue:
        case vaNil:
            break;
        case vaInt8:
            skip(bytes, pos, 1);
            break;
        case vaInt16:
            skip(bytes, pos, 2);
            break;
        case vaInt32:
        case vaSingle:
            skip(bytes, pos, 4);
            break;
        case vaInt64:
        case vaCurrency:
        case vaDate:
            skip(bytes, pos, 8);
            break;
        case vaExtended:
            skip(bytes, pos, 10);
            break;
        case vaString:
        case vaIdent:
            // This length is unsigned, so the mask undoes the sign extension: C8 hex gives 200,
            // not -56.
            skip(bytes, pos, readInt(bytes, pos, 1) & 0xFF);
            break;
        case vaLString:
        case vaUTF8String:
            // The position is passed by reference, so skip() starts behind the length just read.
            skip(bytes, pos, readInt(bytes, pos, 4));
            break;
        case vaWString:
            // The length counts 16-bit characters, two bytes each.
            skip(bytes, pos, 2 * readInt(bytes, pos, 4));
            break;
        default:
            // Without a known size the next name cannot be found, so lists, sets and collections
            // fail here as well.
            fail(QStringLiteral("the rich text's PropData holds a value of type %1").arg(type));
        }
    }
    // Data that ends without the empty name is damaged, even if a RichEdit was found.
    fail(QStringLiteral("the rich text's PropData is cut short"));
}

// The reverse of rtfOfPropData(). The text "{}" gives 08, the eight bytes of the name, 0A,
// 02000000, 7B7D and 00.
QString RichText::propDataOf(const QByteArray& rtf)
{
    QByteArray bytes;
    bytes.append(char(kRichEdit.size()));
    bytes.append(kRichEdit);
    bytes.append(char(vaBinary));
    const quint32 length = quint32(rtf.size());
    for (int i = 0; i < 4; ++i)
        bytes.append(char((length >> (8 * i)) & 0xFF));
    bytes.append(rtf);
    // Read back as a name length of zero, which ends the stream.
    bytes.append(char(vaNull));
    return QString::fromLatin1(bytes.toHex().toUpper());
}

} // namespace reporting
