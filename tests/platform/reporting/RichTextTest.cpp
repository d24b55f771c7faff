#include "platform/reporting/RichText.h"

#include "platform/reporting/ReportError.h"

#include <gtest/gtest.h>

using reporting::RichRun;
using reporting::RichText;
using reporting::TemplateError;

namespace {

// The runs as "text|bold|italic|underline|#colour|points|family|alignment".
QStringList describe(const QList<RichRun>& runs)
{
    QStringList out;
    for (const RichRun& r : runs)
        out.append(QStringLiteral("%1|%2%3%4|%5|%6|%7|%8")
                       .arg(r.text, r.font.bold() ? QStringLiteral("b") : QString(), r.font.italic() ? QStringLiteral("i") : QString(),
                            r.font.underline() ? QStringLiteral("u") : QString(), r.color.name())
                       .arg(r.font.pointSizeF())
                       .arg(r.font.family())
                       .arg(r.alignment));
    return out;
}

} // namespace

TEST(RichTextTest, RunsKeepFontsSizesStylesColoursAndParagraphs)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil Courier New;}}\r\n"
        "{\\colortbl ;\\red200\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
        "{\\*\\generator Riched20 10.0;}{\\stylesheet{\\s0 Normal;}}{\\info{\\author Nadie}}\r\n"
        "\\viewkind4\\uc1\\pard\\qc\\f0\\fs24 Env\\'edo \\b urgente\\b0 , \\i\\ul ya\\ulnone\\i0\\par\r\n"
        "\\pard\\f1\\fs20\\cf1 Rojo\\cf2  azul\\cf0\\tab fin\\line \\u8364?\\~\\{x\\}\\\\\\par\r\n"
        "}\0trailing";
    const QList<RichRun> runs = RichText::fromRtf(rtf, QFont(QStringLiteral("Arial"), 9));
    const int c = Qt::AlignHCenter;
    const int l = Qt::AlignLeft;
    const QStringList expected = {
        QStringLiteral("Envío ||#000000|12|Arial|%1").arg(c),
        QStringLiteral("urgente|b|#000000|12|Arial|%1").arg(c),
        QStringLiteral(", ||#000000|12|Arial|%1").arg(c),
        QStringLiteral("ya|iu|#000000|12|Arial|%1").arg(c),
        QStringLiteral("\n||#000000|12|Arial|%1").arg(c),
        QStringLiteral("Rojo||#c80000|10|Courier New|%1").arg(l),
        QStringLiteral(" azul||#0000ff|10|Courier New|%1").arg(l),
        QStringLiteral("\tfin\n€\u00A0{x}\\\n||#000000|10|Courier New|%1").arg(l),
    };
    EXPECT_EQ(describe(runs), expected);
    EXPECT_EQ(RichText::plainText(runs), QStringLiteral("Envío urgente, ya\nRojo azul\tfin\n€\u00A0{x}\\\n"));
    // Without a size the base font's is kept.
    EXPECT_EQ(RichText::fromRtf("{\\rtf1 texto}", QFont(QStringLiteral("Arial"), 9)).value(0).font.pointSizeF(), 9);
}

TEST(RichTextTest, PropDataHoldsTheRtfAsTheDesignerWritesIt)
{
    const QByteArray rtf = "{\\rtf1\\ansi {\\b Hola}\\par}";
    const QString hex = RichText::propDataOf(rtf);
    EXPECT_TRUE(hex.startsWith(QStringLiteral("08526963684564697" "40A")));
    EXPECT_EQ(RichText::rtfOfPropData(hex), rtf);
    // Other defined properties before it are passed over; a stream without RichEdit holds none.
    const QString other = QStringLiteral("044D61726B0203") + QStringLiteral("044E616D65060378797A");
    EXPECT_EQ(RichText::rtfOfPropData(other + hex), rtf);
    EXPECT_TRUE(RichText::rtfOfPropData(other + QStringLiteral("00")).isEmpty());
    EXPECT_TRUE(RichText::rtfOfPropData(QString()).isEmpty());
}

TEST(RichTextTest, DamagedTextsAndStreamsFailCleanly)
{
    const QByteArray good = "{\\rtf1 {\\b x}\\par}";
    for (const QByteArray& rtf : {QByteArray("texto llano"), QByteArray("{\\rtf1 {\\b x}"),
                                  QByteArray("{\\rtf1 \\'zz}"), QByteArray("{\\rtf1 x\\"), QByteArray(80, '{').prepend("{\\rtf1")}) {
        SCOPED_TRACE(rtf.toStdString());
        EXPECT_THROW(RichText::fromRtf(rtf), TemplateError);
    }
    const QString hex = RichText::propDataOf(good);
    for (qsizetype cut = 2; cut < hex.size(); cut += 2) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(RichText::rtfOfPropData(hex.left(cut)), TemplateError);
    }
    for (const QString& bad : {QStringLiteral("0G"), QStringLiteral("085"), QStringLiteral("0852696368456469741F")})
        EXPECT_THROW(RichText::rtfOfPropData(bad), TemplateError) << bad.toStdString();
}
