#include "platform/widgets/DataLink.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// An editor that goes, and one bound, while the table tells the editors of a move: the one gone
// hears nothing more, the new one hears from the next move on; when the table goes, the editors
// left show nothing and can go after it.
TEST(DataLink, EditorsBoundOrGoneWhileTheirTableTellsAChangeHearFromTheNextOneOn)
{
    auto table = std::make_unique<dataset::MemTable>();
    table->setFields(dataset::FieldDefParser::parse(u"V_COD t6 K"_s));
    table->open();
    for (const QString& code : {u"A1"_s, u"B2"_s, u"C3"_s}) {
        table->append();
        table->setValue(u"V_COD"_s, code);
        table->post();
    }
    table->first();
    QWidget form;
    widgets::TextEdit first(&form);
    QPointer<widgets::TextEdit> gone = new widgets::TextEdit(&form);
    QPointer<widgets::TextEdit> added;
    first.bind(table.get(), u"V_COD"_s);
    gone->bind(table.get(), u"V_COD"_s);
    int addedReads = 0;
    QObject::connect(&first, &QLineEdit::textChanged, &form, [&] {
        if (added)
            return;
        delete gone.data();
        added = new widgets::TextEdit(&form);
        added->bind(table.get(), u"V_COD"_s);
        QObject::connect(added->dataLink(), &widgets::DataLink::reload, &form, [&addedReads] { ++addedReads; });
    });

    table->next();
    EXPECT_TRUE(gone.isNull());
    ASSERT_FALSE(added.isNull());
    EXPECT_EQ(first.text(), u"B2"_s);
    EXPECT_EQ(added->text(), u"B2"_s);
    EXPECT_EQ(addedReads, 0);

    table->next();
    EXPECT_EQ(first.text(), u"C3"_s);
    EXPECT_EQ(added->text(), u"C3"_s);
    EXPECT_EQ(addedReads, 1);

    table.reset();
    EXPECT_EQ(first.text(), QString());
    EXPECT_EQ(added->text(), QString());
    delete added.data();
}

// An editor bound again to another field of the same table shows that field, on the row it was
// bound and after the cursor moves.
TEST(DataLink, AnEditorBoundAgainToAnotherFieldOfItsTableShowsThatField)
{
    dataset::MemTable table;
    table.setFields(dataset::FieldDefParser::parse(u"V_COD t6 K; V_NOM t20"_s));
    table.open();
    for (const auto& [code, name] : {std::pair{u"A1"_s, u"Uno"_s}, std::pair{u"B2"_s, u"Dos"_s}}) {
        table.append();
        table.setValue(u"V_COD"_s, code);
        table.setValue(u"V_NOM"_s, name);
        table.post();
    }
    table.first();
    QWidget form;
    widgets::TextEdit edit(&form);
    edit.bind(&table, u"V_COD"_s);
    EXPECT_EQ(edit.text(), u"A1"_s);
    edit.bind(&table, u"V_NOM"_s);
    EXPECT_EQ(edit.text(), u"Uno"_s);
    table.next();
    EXPECT_EQ(edit.text(), u"Dos"_s);
    EXPECT_EQ(edit.dataLink()->read(), core::Variant(u"Dos"_s));
}
