#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

namespace reporting {

// A piece of rich text in one format. A "\n" in the text ends its paragraph.
struct RichRun {
    QString text;
    QFont font;
    QColor color = Qt::black;
    // The paragraph's alignment (Qt::Alignment flags, horizontal only).
    int alignment = Qt::AlignLeft;
};

// The rich text of a rich view: the RTF that word processors write for formatted text. What is
// read: the font table and fonts, sizes, bold, italic, underline, strike-out, the colour table
// and colours, paragraphs, their alignment, line breaks, tabs, code-page and Unicode characters.
// Style sheets, pictures, objects, headers and the other destinations are passed over.
class RichText {
public:
    // The runs of an RTF text, in fonts based on base; TemplateError when the text is not RTF or
    // its groups do not close or nest too deep.
    static QList<RichRun> fromRtf(const QByteArray& rtf, const QFont& base = QFont());
    static bool isRtf(const QByteArray& text);
    static QString plainText(const QList<RichRun>& runs);

    // The RTF a rich view keeps in its PropData: the designer's stream of its defined
    // properties (each a name and a typed value, the text as the binary property "RichEdit"),
    // in hex. Empty when the stream holds no RichEdit; TemplateError when it is damaged.
    static QByteArray rtfOfPropData(const QString& hex);
    // The PropData that holds that RTF.
    static QString propDataOf(const QByteArray& rtf);
};

} // namespace reporting
