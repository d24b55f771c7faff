/*
 * Checks how the captions customers give to their fields replace the defaults. A preference table
 * is loaded into the session, for shipments or for pickups, and from there the captions go to grid
 * columns and form controls; loading those of shipments also fills the globals used by delivery
 * notes. The load must therefore come before the calls that apply captions. The list of custom
 * field names is different: it reads the preference table directly.
 */
#include "framework/forms/appTitulosCampos.h"

#include "data/TitulosCampos.h"
#include "base/appGlobales.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// Puts back the session's captions and the delivery notes' ones.
class TitulosCamposTest : public ::testing::Test {
protected:
    // Copies the seven delivery note captions before a test can change them. The destructor writes
    // them back by position, so both lists must keep the same order.
    TitulosCamposTest()
        : albaran{TituloCampo1, TituloCampo2, TituloCampo3, TituloCampo4, TituloCampo5, TituloReferencia, TituloObservaciones}
    {
        prefEnvios.setFields(dataset::FieldDefParser::parse(
            u"V_COD_CLI t5; V_DES_CAMPO_1 t15; V_DES_CAMPO_2 t15; V_DES_CAMPO_3 t15; V_DES_CAMPO_4 t15; V_DES_CAMPO_5 t15; "
            "V_DES_REF t15; V_DES_OBS t15"_s));
        // This table has no captions for fields 2 to 4, which lets a test see what happens when
        // columns are missing.
        prefRecogidas.setFields(dataset::FieldDefParser::parse(
            u"V_DES_CAMPO_1 t15; V_DES_CAMPO_5 t15; V_DES_OBS t15; V_DES_OBS_DES t15; V_DES_REF t15"_s));
        for (MemTable* t : {&prefEnvios, &prefRecogidas}) {
            t->setFetchEnabled(false);
            t->setLogChanges(false);
            t->open();
        }
    }
    ~TitulosCamposTest() override
    {
        QString* globals[] = {&TituloCampo1, &TituloCampo2, &TituloCampo3, &TituloCampo4, &TituloCampo5,
                              &TituloReferencia, &TituloObservaciones};
        for (int i = 0; i < 7; ++i)
            *globals[i] = albaran[i];
    }
    // The new row stays current after post(), so two calls leave the table on row 2. Fields not
    // given stay empty, and an empty caption means that the default applies.
    static void addRow(MemTable& t, const QList<std::pair<QString, QString>>& values)
    {
        t.append();
        for (const auto& [field, value] : values)
            t.setValue(field, value);
        t.post();
    }

    testsupport::SesionActivaGuard sesion;
    QString albaran[7];
    MemTable prefEnvios;
    MemTable prefRecogidas;
};

} // namespace

TEST_F(TitulosCamposTest, AnEmptyTableGivesTheDefaults)
{
    // A caption left from an earlier load must give way to the default.
    SesionActiva.TitulosEnvio.Campo1 = u"viejo"_s;
    CargaTitulosCamposEnvio(prefEnvios);
    const TTitulosEnvio& t = SesionActiva.TitulosEnvio;
    EXPECT_EQ((QStringList{t.Campo1, t.Campo2, t.Campo3, t.Campo4, t.Campo5, t.RefEtiqueta, t.RefColumna, t.ObsEtiqueta,
                           t.ObsColumna}),
              (QStringList{u"Campo pers. 1"_s, u"Campo pers. 2"_s, u"Campo pers. 3"_s, u"Campo pers. 4"_s,
                           u"Campo pers. 5"_s, u"Referencia"_s, u"Referencia"_s, u"Obs."_s, u"Observaciones"_s}));
    CargaTitulosCamposRecogida(prefRecogidas);
    EXPECT_EQ(SesionActiva.TitulosRecogida.ObsDesEtiqueta, u"Obs. destino"_s);
    EXPECT_EQ(SesionActiva.TitulosRecogida.ObsDesColumna, u"Observaciones de destino"_s);
    // Four names although there are five custom fields: the fifth is a flag and is left out.
    EXPECT_EQ(ListaCamposPersonalizados(prefEnvios),
              (QStringList{u"Campo pers. 1"_s, u"Campo pers. 2"_s, u"Campo pers. 3"_s, u"Campo pers. 4"_s}));
}

TEST_F(TitulosCamposTest, TheCustomerNamesReachColumnsLabelsAndDeliveryNotes)
{
    addRow(prefEnvios, {{u"V_DES_CAMPO_2"_s, u"Pedido"_s}, {u"V_DES_CAMPO_5"_s, u"Frágil"_s}, {u"V_DES_REF"_s, u"Su ref."_s}});
    CargaTitulosCamposEnvio(prefEnvios);
    // One customer name fills both the label and the column caption. Without a name the two
    // differ, as the remarks show: "Obs." on labels and "Observaciones" on columns.
    EXPECT_EQ(SesionActiva.TitulosEnvio.RefEtiqueta, u"Su ref."_s);
    EXPECT_EQ(SesionActiva.TitulosEnvio.RefColumna, u"Su ref."_s);
    EXPECT_EQ(SesionActiva.TitulosEnvio.ObsEtiqueta, u"Obs."_s);
    EXPECT_EQ(SesionActiva.TitulosEnvio.ObsColumna, u"Observaciones"_s);
    EXPECT_EQ(TituloCampo2, u"Pedido"_s);
    EXPECT_EQ(TituloReferencia, u"Su ref."_s);
    // Delivery notes take the long column form of the remarks, not the short label.
    EXPECT_EQ(TituloObservaciones, u"Observaciones"_s);

    MemTable envios;
    // The field v_campo_2 is looked up below as V_CAMPO_2, so case does not matter in field names.
    // The fifth custom field is boolean and has the prefix B_ instead of V_.
    envios.setFields(dataset::FieldDefParser::parse(u"V_REF t30; v_campo_2 t30; B_CAMPO_5 b; V_OBS t250; V_OBS_DES t250; V_NOM t60"_s));
    widgets::GridTableView vista;
    vista.setTable(&envios);
    vista.createColumnsFromFields();
    // These two captions are set by hand to show that the shipment titles leave columns they do
    // not cover untouched.
    vista.columnByField(u"V_NOM"_s)->setCaption(u"Nombre"_s);
    vista.columnByField(u"V_OBS_DES"_s)->setCaption(u"Obs. des."_s);
    TitulosCamposEnvio(vista);
    auto caption = [&vista](const char* field) { return vista.columnByField(QString::fromLatin1(field))->caption(); };
    EXPECT_EQ(caption("V_REF"), u"Su ref."_s);
    EXPECT_EQ(caption("V_CAMPO_2"), u"Pedido"_s);
    EXPECT_EQ(caption("B_CAMPO_5"), u"Frágil"_s);
    EXPECT_EQ(caption("V_OBS"), u"Observaciones"_s);
    EXPECT_EQ(caption("V_OBS_DES"), u"Obs. des."_s) << "only pickups caption the destination remarks";
    EXPECT_EQ(caption("V_NOM"), u"Nombre"_s);

    addRow(prefRecogidas, {{u"V_DES_OBS_DES"_s, u"Notas entrega"_s}, {u"V_DES_OBS"_s, u"Notas"_s}});
    CargaTitulosCamposRecogida(prefRecogidas);
    TitulosCamposRecogida(vista);
    EXPECT_EQ(caption("V_OBS_DES"), u"Notas entrega"_s);
    EXPECT_EQ(caption("V_OBS"), u"Notas"_s);
    // The pickup preferences give no name for the reference, so the default replaces the shipment
    // caption "Su ref." already in the column.
    EXPECT_EQ(caption("V_REF"), u"Referencia"_s);

    QLabel ref, obs, obsDes, campo5;
    widgets::CheckBox chb;
    // Controls a form does not have are passed as null and skipped. The fifth field can be shown
    // by a label and by a check box, and both get its caption.
    TitulosControlesEnvio(nullptr, nullptr, nullptr, nullptr, &campo5, &ref, &obs, &chb, nullptr);
    EXPECT_EQ(ref.text(), u"Su ref."_s);
    EXPECT_EQ(obs.text(), u"Obs."_s);
    EXPECT_EQ(campo5.text(), u"Frágil"_s);
    EXPECT_EQ(chb.text(), u"Frágil"_s);
    // The same labels are used again, so the texts must change from the shipment captions to those
    // of pickups.
    TitulosControlesRecogida(nullptr, nullptr, nullptr, nullptr, nullptr, &ref, &obs, &obsDes, nullptr, &campo5);
    EXPECT_EQ(ref.text(), u"Referencia"_s);
    EXPECT_EQ(obs.text(), u"Notas"_s);
    EXPECT_EQ(obsDes.text(), u"Notas entrega"_s);
    EXPECT_EQ(campo5.text(), u"Campo pers. 5"_s);
}

TEST_F(TitulosCamposTest, TheListOfCustomFieldsReadsTheFirstRowAndNeverTheFlag)
{
    addRow(prefEnvios, {{u"V_DES_CAMPO_1"_s, u"Pedido"_s}, {u"V_DES_CAMPO_4"_s, u"Lote"_s}, {u"V_DES_CAMPO_5"_s, u"Frágil"_s}});
    // The name "Otro" must not appear in the list: it belongs to the second row, and the first has
    // no name for field 2.
    addRow(prefEnvios, {{u"V_DES_CAMPO_2"_s, u"Otro"_s}});
    ASSERT_EQ(prefEnvios.recNo(), 2);
    EXPECT_EQ(ListaCamposPersonalizados(prefEnvios),
              (QStringList{u"Pedido"_s, u"Campo pers. 2"_s, u"Campo pers. 3"_s, u"Lote"_s}));
    // Reading the list moves the table to its first row and leaves it there, which matters to a
    // caller that was on another row.
    EXPECT_EQ(prefEnvios.recNo(), 1);
    // A column the table lacks keeps its default.
    addRow(prefRecogidas, {{u"V_DES_CAMPO_1"_s, u"Bultos"_s}});
    EXPECT_EQ(ListaCamposPersonalizados(prefRecogidas),
              (QStringList{u"Bultos"_s, u"Campo pers. 2"_s, u"Campo pers. 3"_s, u"Campo pers. 4"_s}));
}
