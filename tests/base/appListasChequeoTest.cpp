/*
 * Checks how check lists are filled from a table, marked, stored and restored. CargaListaChequeo
 * turns the rows of agencies() into items and a parallel list of values, and the Marca functions
 * then set the ticks by value, for the whole list or from the rows of a second table. The profile
 * tests save the ini file before GuardaListaChequeo is called, since that function is given a
 * folder and not the IniFile object. Item texts are compared whole, so padding, order and brackets
 * all count.
 */
#include "base/appListasChequeo.h"

#include "platform/core/IniFile.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "tests/support/TempDir.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using widgets::CheckList;

namespace {

// The rows stand in neither code nor description order, so a sorted result cannot come from the
// order of appending. One row has an empty code, and MADRID is inactive, which shows only when
// withActive adds the B_ACTIVO field.
std::unique_ptr<dataset::MemTable> agencies(bool withActive)
{
    auto t = std::make_unique<dataset::MemTable>();
    QString entry = QStringLiteral("V_COD t5 K; V_DES t40; V_ZONA t3");
    if (withActive)
        entry += QStringLiteral("; B_ACTIVO b");
    t->setFields(dataset::FieldDefParser::parse(entry));
    t->open();
    struct R {
        const char *cod, *des, *zona;
        bool activo;
    };
    const R rows[] = {{"3", "SEVILLA", "S", true}, {"12", "MADRID", "C", false}, {"001", "LUGO", "N", true}, {"", "SIN CÓDIGO", "-", true}};
    for (const R& r : rows) {
        t->append();
        t->setValue(QStringLiteral("V_COD"), QString::fromUtf8(r.cod));
        t->setValue(QStringLiteral("V_DES"), QString::fromUtf8(r.des));
        t->setValue(QStringLiteral("V_ZONA"), QString::fromUtf8(r.zona));
        if (withActive)
            t->setValue(QStringLiteral("B_ACTIVO"), r.activo);
        t->post();
    }
    t->first();
    return t;
}

QStringList texts(const CheckList& l)
{
    QStringList out;
    for (int i = 0; i < l.itemCount(); ++i)
        out.append(l.itemText(i));
    return out;
}

} // namespace

TEST(appListasChequeo, CargaListaChequeoBuildsItemsAndKeepsCodesApart)
{
    auto t = agencies(false);
    // The filter excludes no row, as no zone is X, the index orders by description and the cursor
    // sits on MADRID. The load has to work around all of this and put it back, which the checks
    // further down verify.
    t->setFilter(QStringLiteral("V_ZONA <> 'X'"));
    t->setFiltered(true);
    t->setIndexFieldNames(QStringLiteral("V_DES"));
    t->locate(QStringLiteral("V_DES"), QStringLiteral("MADRID"));
    CheckList list;
    QStringList values;
    // The empty texts ask for no filter, no bracketed field and no order of their own, and width 0
    // takes the field's size. Codes sort as text: the empty one, "001", "12", "3".
    CargaListaChequeo(*t, list, QStringLiteral("V_COD"), QStringLiteral("V_DES"), values, QString(), QString(), QString(), true,
                      true, 0, true);
    // No B_ACTIVO: every row, even with only-active; by code; padded to the field's size (5).
    EXPECT_EQ(texts(list), (QStringList{QStringLiteral("General"), QStringLiteral("      - SIN CÓDIGO"), QStringLiteral("001   - LUGO"),
                                        QStringLiteral("12    - MADRID"), QStringLiteral("3     - SEVILLA")}));
    EXPECT_EQ(values, (QStringList{QStringLiteral(" "), QString(), QStringLiteral("001"), QStringLiteral("12"), QStringLiteral("3")}));
    EXPECT_EQ(list.itemCode(3), QStringLiteral("12"));
    EXPECT_TRUE(list.allChecked());
    // The table is as it was.
    EXPECT_EQ(t->indexFieldNames(), QStringLiteral("V_DES"));
    EXPECT_EQ(t->filter(), QStringLiteral("V_ZONA <> 'X'"));
    EXPECT_TRUE(t->isFiltered());
    EXPECT_EQ(t->value(QStringLiteral("V_DES")).toString(), QStringLiteral("MADRID"));

    // "General" is the only item with the value " ".
    MarcaListaValor(list, QStringLiteral(" "), values);
    // Everything was checked before the call, so a single checked code shows that MarcaListaValor
    // also unchecks the rest. The row without a code has an empty value, which does not match the
    // blank.
    EXPECT_EQ(list.checkedCodes(), QStringList{QStringLiteral(" ")});
    MarcaListaChequeo(list, true);
    EXPECT_TRUE(list.allChecked());
}

TEST(appListasChequeo, OnlyActiveFilterBracketsAndPadWidth)
{
    auto t = agencies(true);
    CheckList list;
    QStringList values;
    // Of the four rows, MADRID goes because it is inactive and SIN CÓDIGO because the filter drops
    // zone "-". The other two come in V_DES order, with the zone in brackets between code and
    // description.
    CargaListaChequeo(*t, list, QStringLiteral("V_COD"), QStringLiteral("V_DES"), values, QStringLiteral("V_ZONA <> '-'"),
                      QStringLiteral("V_ZONA"), QStringLiteral("V_DES"), false, true, 3, false);
    // At width 3 "001" is already full, while "3" gains two blanks ahead of the " - " separator.
    EXPECT_EQ(texts(list), (QStringList{QStringLiteral("001 - [N] - LUGO"), QStringLiteral("3   - [S] - SEVILLA")}));
    EXPECT_EQ(values, (QStringList{QStringLiteral("001"), QStringLiteral("3")}));
    EXPECT_EQ(list.checkedCodes(), QStringList());
    EXPECT_FALSE(t->isFiltered());
    EXPECT_EQ(t->filter(), QString());
}

TEST(appListasChequeo, StoredValuesRoundTripThroughTheWindowProfile)
{
    testsupport::TempDir dir;
    QWidget form;
    // The form's object name is the first half of the profile's file name: "TfInfEnvios" and
    // "Filtro" give TfInfEnviosFiltro.ini. The list's own name goes into the section.
    form.setObjectName(QStringLiteral("TfInfEnvios"));
    auto* list = new CheckList(&form);
    list->setObjectName(QStringLiteral("chlbAgencias"));
    list->addItem(QStringLiteral("001"), QStringLiteral("001 - MADRID"), true);
    list->addItem(QStringLiteral("002"), QStringLiteral("002 - SEVILLA"), false);
    list->addItem(QStringLiteral("004"), QStringLiteral("004 - LUGO"), true);
    core::IniFile ini(dir.file(QStringLiteral("ini/TfInfEnviosFiltro.ini")));
    writeCheckListValues(*list, ini);
    // "002" is unchecked and so left out. Each stored code ends in a semicolon, the last one too.
    EXPECT_EQ(ini.readString(QStringLiteral("chlbAgencias: TcxPropertiesStoreComponent"), QStringLiteral("valores")),
              QStringLiteral("001;004;"));
    ini.save();
    EXPECT_TRUE(dir.read(QStringLiteral("ini/TfInfEnviosFiltro.ini")).contains("[chlbAgencias: TcxPropertiesStoreComponent]\r\nvalores=001;004;\r\n"));

    // Restoring checks what was stored and unchecks nothing.
    list->checkAll(false);
    list->setItemChecked(1, true);
    // This call restores. Item 1 ("002") was checked by hand and is not in the file, so the result
    // is the union of both.
    GuardaListaChequeo(*list, QStringLiteral("Filtro"), dir.file(QStringLiteral("ini")));
    EXPECT_EQ(list->checkedCodes(), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("004")}));

    // Every item checked: nothing is written; a missing key checks nothing.
    core::IniFile all;
    writeCheckListValues(*list, all);
    EXPECT_TRUE(all.sections().isEmpty());
    list->checkAll(false);
    GuardaListaChequeo(*list, QStringLiteral("Otro"), dir.file(QStringLiteral("ini")));
    EXPECT_EQ(list->checkedCodes(), QStringList());
}

TEST(appListasChequeo, MarcaListaDesdeTablaChecksTheDetailsCodes)
{
    auto lookup = agencies(false);
    CheckList list;
    QStringList values;
    CargaListaChequeo(*lookup, list, QStringLiteral("V_COD"), QStringLiteral("V_DES"), values, QString(), QString(), QString(), false,
                      false, 0, false);
    dataset::MemTable detail;
    detail.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD_AGE t5")));
    detail.open();
    // "999" has no row in the lookup and no item in the list, so it is passed over.
    for (const char* code : {"12", "3", "999"}) {
        detail.append();
        detail.setValue(QStringLiteral("V_COD_AGE"), QString::fromLatin1(code));
        detail.post();
    }
    MarcaListaDesdeTabla(*lookup, detail, list, QStringLiteral("V_COD"), QStringLiteral("V_DES"), QStringLiteral("V_COD_AGE"));
    EXPECT_EQ(list.checkedCodes(), (QStringList{QStringLiteral("12"), QStringLiteral("3")}));
}

// A stored code checks the first item it names, by the code kept beside it or by the one its text
// begins with; a later item of the same code and a code no item has check nothing. A long list
// restores every stored code of thousands.
TEST(appListasChequeo, StoredCodesCheckTheFirstItemEachNames)
{
    testsupport::TempDir dir;
    QWidget form;
    form.setObjectName(QStringLiteral("TfInfEnvios"));
    const struct {
        const char* what;
        QList<std::pair<QString, QString>> items; // code kept, text
        QString stored;
        QList<int> checked;
    } cases[] = {
        {"by the code kept, by the text's code, the first of two of one code",
         {{QString(), QStringLiteral("A1 - UNO")},
          {QStringLiteral("B2"), QStringLiteral("B2 - DOS")},
          {QStringLiteral("B2"), QStringLiteral("B2 - DOS BIS")},
          {QStringLiteral("C3"), QStringLiteral("X9 - TRES")},
          {QStringLiteral("D4"), QStringLiteral("D4 - CUATRO")}},
         QStringLiteral("A1;B2;X9;ZZ;"),
         {0, 1, 3}},
        {"a code kept matches before a later item's text", {{QStringLiteral("K1"), QStringLiteral("Z1 - A")}, {QString(), QStringLiteral("K1 - B")}},
         QStringLiteral("K1;"), {0}},
    };
    // In the first case "A1" finds item 0 by its text, as no code is kept there; "B2" takes item 1
    // and not its twin at 2; "X9" finds item 3 by text although "C3" is kept; "ZZ" finds none.
    // Item 4 is not stored and stays unchecked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is a local with a parent. It is destroyed before form, and Qt then takes it off
        // the form's children, so it is not deleted twice.
        CheckList list(&form);
        list.setObjectName(QStringLiteral("chlbCasos"));
        for (const auto& [code, text] : c.items)
            list.addItem(code, text, false);
        core::IniFile ini(dir.file(QStringLiteral("ini/TfInfEnviosCaso.ini")));
        ini.writeString(seccionListaChequeo(list), QStringLiteral("valores"), c.stored);
        ini.save();
        GuardaListaChequeo(list, QStringLiteral("Caso"), dir.file(QStringLiteral("ini")));
        QList<int> checked;
        for (int i = 0; i < list.itemCount(); ++i)
            if (list.isItemChecked(i))
                checked.append(i);
        EXPECT_EQ(checked, c.checked);
    }

    CheckList list(&form);
    list.setObjectName(QStringLiteral("chlbLarga"));
    QString stored;
    QStringList expected;
    for (int i = 0; i < 3000; ++i) {
        // Zero padding gives codes of equal length, "0000" to "2999", so none is the start of
        // another. One in five is left out of the stored text, which leaves 2400 of 3000 to
        // restore.
        const QString code = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        list.addItem(code, code + QStringLiteral(" - PUNTO"), false);
        if (i % 5 != 0) {
            stored += code + QLatin1Char(';');
            expected.append(code);
        }
    }
    core::IniFile ini(dir.file(QStringLiteral("ini/TfInfEnviosLarga.ini")));
    ini.writeString(seccionListaChequeo(list), QStringLiteral("valores"), stored);
    ini.save();
    GuardaListaChequeo(list, QStringLiteral("Larga"), dir.file(QStringLiteral("ini")));
    EXPECT_EQ(list.checkedCodes(), expected);
}
