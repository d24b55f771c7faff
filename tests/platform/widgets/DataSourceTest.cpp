/*
 * Checks that editors bound through a data source, even before it has a table, show the row of
 * whichever table it is given, and move to the new one when the table is replaced.
 */
#include "platform/widgets/DataSource.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A table with one posted row whose two values derive from the name, so the text in an editor
// tells which table it came from: "A1" gives "A1" and "A1 obs".
std::unique_ptr<dataset::MemTable> tabla(const QString& nombre)
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields(dataset::FieldDefParser::parse(u"V_COD t6 K; V_OBS m"_s));
    t->open();
    t->append();
    t->setValue(u"V_COD"_s, nombre);
    t->setValue(u"V_OBS"_s, QString(nombre + u" obs"_s));
    t->post();
    return t;
}

} // namespace

TEST(DataSource, EditorsBoundThroughItFollowItsTable)
{
    QWidget form;
    widgets::DataSource source;
    widgets::TextEdit codigo(&form);
    widgets::Memo obs(&form);
    // Bound before there is a table, as a window's constructor does.
    source.bind(&codigo, u"V_COD"_s);
    source.bind(&obs, u"V_OBS"_s);
    EXPECT_EQ(codigo.text(), QString());

    QSignalSpy changed(&source, &widgets::DataSource::tableChanged);
    auto uno = tabla(u"A1"_s);
    auto otro = tabla(u"B2"_s);
    source.setTable(uno.get());
    EXPECT_EQ(codigo.text(), u"A1"_s);
    EXPECT_EQ(obs.toPlainText(), u"A1 obs"_s);
    source.setTable(otro.get());
    EXPECT_EQ(codigo.text(), u"B2"_s);
    // The editor's own link must point to the new table, not merely show a matching text.
    EXPECT_EQ(codigo.dataLink()->table(), otro.get());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(source.editors().size(), 2);
}
