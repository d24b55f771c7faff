/*
 * Checks what the "Nuevo" command and the merge of a not-imported record leave in the shipment,
 * notice, reference and parcel tables. Most tests use the whole form over the demo data plus
 * semilla: they change the shown shipment's edit buffer, press "Nuevo" in an opening mode and
 * compare the fields of the new row. The tests whose names begin with "Alone" use the preparation
 * without the form and also check the display steps or the descriptions of the codes. The changes
 * to the source have to be made before the press, since the command reads them from the buffer.
 */
#include "shipments/form/PreparacionEnvio.h"

#include "data/TableOperations.h"
#include "framework/forms/AvisosRegistro.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/widgets/TextEdit.h"
#include "framework/forms/CampoCodigo.h"
#include "tests/shipments/NuevoEnvio.h"
#include "tests/shipments/form/PreparacionEnvioSola.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using shipmentstest::Login;
using shipmentstest::NuevoEnvio;

namespace {

// The generated service types, the return type R24 of service type 24, a customer 00002 whose returns
// go to postcode 46100 (a town served by branch 000007), a not-imported record with three parcels
// and the parcels of the demo's shipment 0000001001 waiting to be consolidated, whose return
// delivery note is 0000009999.
const QString semilla = u"row\tCONS_VAR_GEN\tV_NOM=ServGenAutoAcu\tV_VALOR=ACU\tV_TIPO=TEXTO\n"
                        u"row\tCONS_VAR_GEN\tV_NOM=ServGenAutoRet\tV_VALOR=RT\tV_TIPO=TEXTO\n"
                        u"row\tCONS_VAR_GEN\tV_NOM=ServGenAutoDev\tV_VALOR=DV\tV_TIPO=TEXTO\n"
                        u"row\tCONS_VAR_GEN\tV_NOM=ServGenAutoRec\tV_VALOR=RC\tV_TIPO=TEXTO\n"
                        u"row\tCONS_VAR_GEN_TIPO_SERV_RET\tV_COD_TIPO_SERV=24\tV_COD_TIPO_SERV_RET=R24\n"
                        u"row\tCONS_TIPO_SERV\tV_COD=R24\tV_DES=Retorno en 24 horas\tB_ACTIVO=1\tB_RETORNO=1\n"
                        u"row\tCLIENTES\tV_COD_AGE=000001\tV_COD=00002\tV_NOM=Cliente con devoluciones\tV_CP_DEV=46100\n"
                        u"row\tCONS_POBLA\tI_COD=90\tV_POB=Ribera Alta\tV_COD_PRO=46\tV_CP=46100\tV_COD_AGE=000007\tF_KM=40\n"
                        u"row\tENVIOS_NO_IMP\tI_ID=5\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\t"
                        u"V_COD_TIPO_SERV=24\tV_COD_CLI=00001\tV_NOM_ORI=Cliente de demostración\tV_NOM_DES=Otro destinatario\t"
                        u"I_DOC=1\tI_PAQ=2\tF_PESO_ORI=3\tF_BASE_IMP=10\tF_IMPUESTO=2.1\tB_DES_ALTA_SMS=1\tD_FECHA=2024-03-01T00:00:00\n"
                        u"row\tCONS_ENVIOS_NO_IMP_BULTOS\tI_ID_ENV_NO_IMP=5\tV_NUM=001\tF_PESO=1\tF_ALTO=10\tF_ANCHO=10\tF_LARGO=10\tB_NUM_FICHERO=0\tV_REF=P1\n"
                        u"row\tCONS_ENVIOS_NO_IMP_BULTOS\tI_ID_ENV_NO_IMP=5\tV_NUM=003\tF_PESO=1\tF_ALTO=10\tF_ANCHO=10\tF_LARGO=10\tB_NUM_FICHERO=1\tV_REF=P3\n"
                        u"row\tCONS_ENVIOS_NO_IMP_BULTOS\tI_ID_ENV_NO_IMP=5\tV_NUM=004\tF_PESO=1\tF_ALTO=10\tF_ANCHO=10\tF_LARGO=10\tB_NUM_FICHERO=0\tV_REF=P4\n"
                        u"row\tENV_BULTOS_CONSOLIDAR\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001001\tV_BUL=001\n"
                        u"row\tENV_BULTOS_CONSOLIDAR\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001001\tV_BUL=003\n"
                        u"row\tENV_ALB_DEV\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001001\tV_ALBARAN_DEV=0000009999\n"_s;

// The shipment's key as one text: charge branch 000001, origin branch 000001 and delivery note
// 0000001001, that is 6 + 6 + 10 characters with no separator. Derived shipments are expected to
// carry it in V_ASOCIADO_RET.
const QString codigoOrigen = u"0000010000010000001001"_s;

// The demo's shipment 0000001001 shown with its origin address completed (in its edit buffer, which
// "Nuevo" captures before it empties the table).
struct Preparacion : NuevoEnvio {
    // Opens the form on the shipment for editing, with semilla added to its data. With no form it
    // returns early, so each test asserts form and activo before it touches the tables.
    explicit Preparacion(Login login = Login::Staff) : NuevoEnvio(login, TfEnvios::TModoDatos::modEdicion, {}, false, false, semilla)
    {
        if (!form)
            return;
        MemTable& e = envios();
        for (const auto& [campo, valor] : {std::pair{u"V_TLF_ORI"_s, u"910001014"_s}, {u"V_CP_ORI"_s, u"28001"_s},
                                           {u"V_POB_ORI"_s, u"Valdemora"_s}, {u"V_DIR_ORI"_s, u"Calle de la Industria"_s},
                                           {u"V_COD_PRO_ORI"_s, u"28"_s}, {u"V_COD_REP"_s, u"REP01"_s}})
            e.setValue(campo, valor);
        form->setModoDatos(TfEnvios::TModoDatos::modEdicion);
        form->ActivaEdicionEnvio(false);
    }
    // Writes to the pending edit without posting it; the new shipment is still expected to be
    // derived from this value.
    void fuente(const QString& campo, const core::Variant& valor) { envios().setValue(campo, valor); }
    // Returns whether the command ran, which differs from whether it succeeded: a failure it meets
    // shows up as a recorded box.
    bool nuevo(TModoApertura modo)
    {
        form->setModoApertura(modo);
        const bool corrio = form->Comandos().pulsa(u"tbtnNuevoEnvio"_s);
        // The command shows nothing of its own: a box here is a failure it met.
        EXPECT_EQ(mensajes.texts(), QStringList());
        return corrio;
    }
    MemTable& avisos() const { return fcdmMantenimientos->tbEnvAvisos; }
    MemTable& referencias() const { return fcdmMantenimientos->tbEnvRef; }
    // A row of a detail table of the shown shipment, appended locally when it has none.
    static void detalle(MemTable& tabla, const QString& campo, const core::Variant& valor)
    {
        // An open table keeps its rows; a closed one is opened locally, so that the helper does
        // not depend on what the form has already loaded.
        if (!tabla.isActive())
            DataModules::openLocal(tabla);
        tabla.setReadOnly(false);
        // edit() needs a current row, so an empty table gets one appended. The row is posted
        // below, unlike the shipment's own changes, which stay pending.
        if (tabla.isEmpty())
            tabla.append();
        else
            tabla.edit();
        tabla.setValue(campo, valor);
        tabla.post();
    }

    MessageBoxRecorder mensajes;
};

using Campos = QList<std::pair<QString, QString>>;

// Compares texts, so a number is expected as it prints, such as "3.5". An expected {} matches a
// null value as well as an empty one, since a null QString equals an empty one. EXPECT lets the
// remaining fields be checked after a mismatch.
void esperaCampos(const MemTable& tabla, const Campos& esperados)
{
    for (const auto& [campo, valor] : esperados)
        EXPECT_EQ(tabla.value(campo).toString(), valor) << campo.toStdString();
}

// Two DEVOLVERA entries after an ORIGEN one: code that took the first entry, or the first return
// entry, would give "Remite" or "Primero" and not "Almacén Ribera".
const QString dosDevolvera = u"<ENVIO><DIRECCIONES><DIR T=\"ORIGEN\" N=\"Remite\" D=\"Calle Uno\" P=\"Valdemora\" C=\"28001\"/>"
                             u"<DIR T=\"DEVOLVERA\" N=\"Primero\" D=\"Calle Dos\" P=\"Valdemora\" C=\"28001\"/>"
                             u"<DIR T=\"DEVOLVERA\" N=\"Almacén Ribera\" D=\"Camino del Río 4\" P=\"Ribera Alta\" C=\"46100\"/>"
                             u"</DIRECCIONES></ENVIO>"_s;

} // namespace

// Feeds texts straight to the static DireccionDevolvera, with no form. A free-text field may hold
// anything, so whatever is not a well-formed document with a return entry under DIRECCIONES has to
// give no address at all, and not a partly filled one.
TEST(PreparacionEnvio, TheReturnAddressIsTheLastDevolveraEntryOfAWellFormedText)
{
    struct Case {
        const char* name;
        QString xml;
        // Empty when no address is expected; otherwise the name the entry has to give.
        std::optional<QString> nombre;
    };
    const Case cases[] = {
        {"two entries: the last one", dosDevolvera, u"Almacén Ribera"_s},
        {"no return entry marker", u"<ENVIO><DIRECCIONES><DIR T=\"ORIGEN\" N=\"Remite\"/></DIRECCIONES></ENVIO>"_s, std::nullopt},
        {"plain text", u"Dejar en portería"_s, std::nullopt},
        {"malformed", u"<ENVIO><DIRECCIONES><DIR T=\"DEVOLVERA\" N=\"Roto\"></ENVIO>"_s, std::nullopt},
        {"an entity declared by a DTD",
         u"<!DOCTYPE ENVIO [<!ENTITY x \"Falso\">]><ENVIO><DIRECCIONES><DIR T=\"DEVOLVERA\" N=\"&x;\"/></DIRECCIONES></ENVIO>"_s,
         std::nullopt},
        {"an entry outside DIRECCIONES", u"<ENVIO><OTRAS><DIR T=\"DEVOLVERA\" N=\"Fuera\"/></OTRAS></ENVIO>"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DireccionCampoLibre> d = PreparacionEnvio::DireccionDevolvera(c.xml);
        // ASSERT and not EXPECT: if the two disagreed, *c.nombre below could be read while empty.
        ASSERT_EQ(d.has_value(), c.nombre.has_value());
        if (d) {
            EXPECT_EQ(d->nombre, *c.nombre);
        }
    }
    // The table checks the name alone; here the attributes D, P and C of the last entry are
    // followed into street, town and postcode.
    const std::optional<DireccionCampoLibre> d = PreparacionEnvio::DireccionDevolvera(dosDevolvera);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->direccion, u"Camino del Río 4"_s);
    EXPECT_EQ(d->poblacion, u"Ribera Alta"_s);
    EXPECT_EQ(d->codPostal, u"46100"_s);
}

// Covers the acknowledgement, return and returned-shipment modes. The new shipment travels
// backwards: the source's destination becomes the origin, and the destination is the source's
// origin unless the customer's return postcode or a DEVOLVERA entry replaces it.
TEST(PreparacionEnvio, AnAssociatedServiceIsDerivedFromTheShownShipment)
{
    struct Case {
        const char* name;
        TModoApertura modo;
        QString cliente;
        QString tipoServicio;
        // The source's V_CAMPO_4, where a returned shipment looks for its return address; empty
        // stands for null.
        QString campo4;
        Campos esperados;
    };
    // The source: charge 000001, customer 00001 (no return postcode), destination "Distribuciones
    // Sur" of branch 000001, origin "Cliente de demostración" at Calle de la Industria, 28001.
    const Campos origenDesdeDestino{{u"V_NOM_ORI"_s, u"Distribuciones Sur"_s}, {u"V_DIR_ORI"_s, u"Calle Mayor"_s},
                                    {u"V_CP_ORI"_s, u"28001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}};
    const Campos destinoDesdeOrigen{{u"V_NOM_DES"_s, u"Cliente de demostración"_s}, {u"V_TLF_DES"_s, u"910001014"_s},
                                    {u"V_CP_DES"_s, u"28001"_s}, {u"V_COD_AGE_DES"_s, u"000001"_s},
                                    {u"V_POB_DES"_s, u"Valdemora"_s}, {u"V_DIR_DES"_s, u"Calle de la Industria"_s},
                                    {u"V_COD_PRO_DES"_s, u"28"_s}};
    // With customer 00002 the destination moves to postcode 46100, hence branch 000007 and
    // province 46, and the street and number are emptied because the origin's would not belong
    // there. Service type 24 gives R24 through its own row in semilla, while 48 has none and falls
    // back to RT. The return entry holds no telephone, so 910001014 must not remain beside its
    // address; the malformed one leaves the source's origin as destination.
    const Case cases[] = {
        {"acknowledgement, the customer without a return postcode", TModoApertura::moaEnvAcuse, u"00001"_s, u"24"_s, {},
         origenDesdeDestino + destinoDesdeOrigen
             + Campos{{u"V_COD_TIPO_SERV"_s, u"ACU"_s}, {u"V_TIPO_ASOC"_s, u"ACU"_s}, {u"V_ASOCIADO_RET"_s, codigoOrigen}}},
        {"acknowledgement, the customer's return postcode", TModoApertura::moaEnvAcuseOut, u"00002"_s, u"24"_s, {},
         origenDesdeDestino
             + Campos{{u"V_NOM_DES"_s, u"Cliente de demostración"_s}, {u"V_CP_DES"_s, u"46100"_s}, {u"V_COD_AGE_DES"_s, u"000007"_s},
                      {u"V_POB_DES"_s, u"Agencia Siete"_s}, {u"V_DIR_DES"_s, {}}, {u"V_NUM_DES"_s, {}}, {u"V_COD_PRO_DES"_s, u"46"_s},
                      {u"V_COD_CLI"_s, u"00002"_s}}},
        {"return of a service type with a return type", TModoApertura::moaEnvRetorno, u"00001"_s, u"24"_s, {},
         destinoDesdeOrigen + Campos{{u"V_COD_TIPO_SERV"_s, u"R24"_s}, {u"V_TIPO_ASOC"_s, u"RET"_s}}},
        {"return of a service type without one", TModoApertura::moaEnvRetornoOut, u"00001"_s, u"48"_s, {},
         Campos{{u"V_COD_TIPO_SERV"_s, u"RT"_s}, {u"V_TIPO_ASOC"_s, u"RET"_s}}},
        {"returned shipment to the second return entry", TModoApertura::moaEnvDevuelto, u"00001"_s, u"24"_s, dosDevolvera,
         origenDesdeDestino
             + Campos{{u"V_NOM_DES"_s, u"Almacén Ribera"_s}, {u"V_TLF_DES"_s, {}}, {u"V_CP_DES"_s, u"46100"_s},
                      {u"V_COD_AGE_DES"_s, u"000007"_s}, {u"V_POB_DES"_s, u"Ribera Alta"_s}, {u"V_DIR_DES"_s, u"Camino del Río 4"_s},
                      {u"V_COD_PRO_DES"_s, u"46"_s}, {u"V_COD_TIPO_SERV"_s, u"DV"_s}, {u"V_TIPO_ASOC"_s, u"DEV"_s},
                      {u"F_PESO_ORI"_s, u"3.5"_s}, {u"I_BUL"_s, u"2"_s}, {u"V_CAMPO_4"_s, dosDevolvera}}},
        {"returned shipment with a malformed return entry", TModoApertura::moaEnvDevueltoOut, u"00001"_s, u"24"_s,
         u"<ENVIO><DIRECCIONES><DIR T=\"DEVOLVERA\" N=\"Roto\"></ENVIO>"_s, destinoDesdeOrigen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, since the press replaces the shown shipment that the next case
        // starts from.
        Preparacion f;
        ASSERT_TRUE(f.form && f.activo);
        // These three go into the source's buffer before the press: customer and service type
        // choose the branch under test, and V_CAMPO_4 the return address.
        f.fuente(u"V_COD_CLI"_s, c.cliente);
        f.fuente(u"V_COD_TIPO_SERV"_s, c.tipoServicio);
        f.fuente(u"V_CAMPO_4"_s, c.campo4.isEmpty() ? core::Variant::null() : core::Variant(c.campo4));
        Preparacion::detalle(f.referencias(), u"V_REF_2"_s, u"REF-DOS"_s);
        // Set on the source so that the false expected after the press shows that the notice was
        // not carried over.
        Preparacion::detalle(f.avisos(), u"B_DES_ALTA_SMS"_s, true);
        ASSERT_TRUE(f.nuevo(c.modo));
        EXPECT_EQ(f.envios().state(), MemTable::State::Insert);
        EXPECT_EQ(f.form->ModoDatos(), TfEnvios::TModoDatos::modInsercion);
        EXPECT_EQ(f.campo(u"V_COD_AGE_CARGO"_s), u"000001"_s);
        // The key is only half known: the charge branch is set, but the delivery note stays empty
        // in the row and in the header.
        EXPECT_TRUE(f.envios().value(u"V_ALBARAN"_s).isEmpty());
        EXPECT_TRUE(f.form->Cabecera().meAlbaran->text().isEmpty());
        esperaCampos(f.envios(), c.esperados);
        // A generated service type that is a return marks the shipment as one.
        EXPECT_EQ(f.envios().value(u"B_RETORNO"_s).toBool(), f.campo(u"V_COD_TIPO_SERV"_s) == u"R24");
        // The notices start empty; the references keep the second and third.
        EXPECT_FALSE(f.avisos().value(u"B_DES_ALTA_SMS"_s).toBool());
        EXPECT_EQ(f.referencias().value(u"V_REF_2"_s).toString(), u"REF-DOS"_s);
    }
}

// Unlike the derived modes above, this one keeps the direction of the source: same recipient, same
// origin street, same weight of 3.5. The notices are copied as well, where an acknowledgement or a
// return starts them empty.
TEST(PreparacionEnvio, AReChannelledShipmentCopiesTheSourceButItsKeyDatesCreatorsAndCourier)
{
    Preparacion f;
    ASSERT_TRUE(f.form && f.activo);
    // The session's branch is made to differ from the source's 000001, so that the 000007 expected
    // as origin branch can only come from the session, while the charge branch stays that of the
    // source.
    SesionActiva.CodAgencia = u"000007"_s;
    Preparacion::detalle(f.referencias(), u"V_REF_2"_s, u"REF-DOS"_s);
    Preparacion::detalle(f.avisos(), u"B_DES_ALTA_SMS"_s, true);
    ASSERT_TRUE(f.nuevo(TModoApertura::moaEnvRecanalizado));
    esperaCampos(f.envios(), {{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000007"_s},
                              {u"V_NOM_DES"_s, u"Distribuciones Sur"_s}, {u"V_DIR_ORI"_s, u"Calle de la Industria"_s},
                              {u"V_COD_TIPO_SERV"_s, u"RC"_s}, {u"V_TIPO_ASOC"_s, u"REC"_s}, {u"V_ASOCIADO_RET"_s, codigoOrigen},
                              {u"F_PESO_ORI"_s, u"3.5"_s}});
    // REP01, the courier the fixture gave the source, must be gone, and so must the destination
    // branch and the delivery note.
    for (const QString& campo : {u"V_ALBARAN"_s, u"V_COD_REP"_s, u"V_COD_AGE_DES"_s})
        EXPECT_TRUE(f.envios().value(campo).isEmpty()) << campo.toStdString();
    EXPECT_EQ(f.envios().value(u"D_FECHA"_s).toDateTime().date(), QDate::currentDate()) << "a new shipment's own date, not the source's";
    EXPECT_TRUE(f.avisos().value(u"B_DES_ALTA_SMS"_s).toBool());
    EXPECT_EQ(f.referencias().value(u"V_REF_2"_s).toString(), u"REF-DOS"_s);
}

// The new shipment is filled from record 5 of semilla and not from the shown one. Its 1 document
// and 2 packages make 3 parcels, and its base of 10 plus tax of 2.1 makes the 12.1 expected in
// F_PORTE_DEB.
TEST(PreparacionEnvio, ANotImportedRecordIsCopiedWithItsParcelsAsDocumentsPlusPackages)
{
    Preparacion f;
    ASSERT_TRUE(f.form && f.activo);
    MemTable& registros = fcdmMantenimientos->tbEnviosNoImp;
    // The parameter takes effect on opening, so the table is closed first. locate() then makes
    // record 5 the current row, the one the command copies.
    registros.close();
    registros.setParam(u"V_COD_AGE"_s, u"000001"_s);
    registros.open();
    ASSERT_TRUE(registros.locate(u"I_ID"_s, core::Variant(5)));
    ASSERT_TRUE(f.nuevo(TModoApertura::moaRegNoImp));
    esperaCampos(f.envios(), {{u"V_NOM_DES"_s, u"Otro destinatario"_s}, {u"I_DOC"_s, u"1"_s}, {u"I_PAQ"_s, u"2"_s}, {u"I_BUL"_s, u"3"_s}});
    EXPECT_NEAR(f.envios().value(u"F_PORTE_DEB"_s).toDouble(), 12.1, 1e-9);
    // The record is dated 2024-03-01, yet the new shipment's date has to stay empty.
    EXPECT_TRUE(f.envios().value(u"D_FECHA"_s).isEmpty());
    EXPECT_TRUE(f.avisos().value(u"B_DES_ALTA_SMS"_s).toBool());
    MemTable& bultos = fcdmMantenimientos->tbEnvBultosConsolidar;
    QStringList numeros;
    // semilla also leaves parcels 001 and 003 of the shown shipment waiting, without a weight.
    // Finding exactly three numbers, each with weight 1, shows that those rows gave way to the
    // record's.
    for (bultos.first(); !bultos.eof(); bultos.next()) {
        numeros.append(bultos.value(u"V_BUL"_s).toString());
        EXPECT_NEAR(bultos.value(u"F_PESO"_s).toDouble(), 1, 1e-9);
    }
    // Sorted because the order of the rows is not part of what is checked.
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{u"001"_s, u"003"_s, u"004"_s}));
}

// Merging works on the shipment being edited, with no press of "Nuevo": the weight is added, a
// field that differs from the record's is emptied, one that agrees is kept, and the record's
// parcels join those already waiting.
TEST(PreparacionEnvio, AMergedRecordAddsItsWeightClearsWhatDiffersAndRenumbersItsParcels)
{
    Preparacion f;
    ASSERT_TRUE(f.form && f.activo);
    // The mode is set by hand because the merge is called directly.
    f.form->setModoApertura(TModoApertura::moaRegNoImp);
    MemTable& registros = fcdmMantenimientos->tbEnviosNoImp;
    registros.close();
    registros.setParam(u"V_COD_AGE"_s, u"000001"_s);
    registros.open();
    ASSERT_TRUE(registros.locate(u"I_ID"_s, core::Variant(5)));
    MemTable& e = f.envios();
    // The source's 2 plus the record's 3 give the 5 expected below.
    e.setValue(u"F_PESO_ORI"_s, 2.0);
    f.form->Preparacion().FusionaRegistroNoImportado();
    EXPECT_NEAR(e.value(u"F_PESO_ORI"_s).toDouble(), 5, 1e-9);
    // "Distribuciones Sur" against the record's "Otro destinatario": neither name wins and the
    // field is left empty, whereas origin name and service type are the same on both sides and
    // stay.
    EXPECT_TRUE(e.value(u"V_NOM_DES"_s).isEmpty());
    esperaCampos(e, {{u"V_NOM_ORI"_s, u"Cliente de demostración"_s}, {u"V_COD_TIPO_SERV"_s, u"24"_s}});
    // 001 is taken and not the file's: the first free from "001"; 003 is the file's and stays.
    MemTable& bultos = fcdmMantenimientos->tbEnvBultosConsolidar;
    // Pairs of reference and number, so that renumbered parcels can be told apart. The rows with
    // no reference are the shipment's own 001 and 003. P1 moves from 001 to 002; P3 keeps 003,
    // marked in the record as the file's number, even though that makes two rows with 003; P4 is
    // not marked, but 004 is free and it keeps it.
    QList<std::pair<QString, QString>> filas;
    for (bultos.first(); !bultos.eof(); bultos.next())
        filas.append({bultos.value(u"V_REF"_s).toString(), bultos.value(u"V_BUL"_s).toString()});
    std::sort(filas.begin(), filas.end());
    EXPECT_EQ(filas, (QList<std::pair<QString, QString>>{{{}, u"001"_s}, {{}, u"003"_s}, {u"P1"_s, u"002"_s}, {u"P3"_s, u"003"_s},
                                                         {u"P4"_s, u"004"_s}}));
    // The highest parcel number, 4, exceeds the shipment's 2 parcels.
    esperaCampos(e, {{u"I_DOC"_s, u"0"_s}, {u"I_PAQ"_s, u"4"_s}, {u"I_BUL"_s, u"4"_s}});
    // Drops the pending edit, so that the merged values are never posted.
    e.cancel();
}

// The state of the action has to stop both ways into the command, the press by name and the plus
// key of the keypad. The hidden and the disabled action are tried apart, since either condition
// must be enough by itself.
TEST(PreparacionEnvio, AHiddenOrDisabledNuevoDoesNothingThroughItsKeyEither)
{
    for (const bool oculto : {true, false}) {
        SCOPED_TRACE(oculto ? "hidden" : "disabled");
        Preparacion f;
        ASSERT_TRUE(f.form && f.activo);
        QAction* nuevo = f.form->Boton(u"tbtnNuevoEnvio"_s);
        ASSERT_TRUE(nuevo);
        oculto ? nuevo->setVisible(false) : nuevo->setEnabled(false);
        f.form->setModoApertura(TModoApertura::moaEnvAcuse);
        // False means that the command did not run, as opposed to running and failing.
        EXPECT_FALSE(f.form->Comandos().pulsa(u"tbtnNuevoEnvio"_s));
        const QKeyEvent mas(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, u"+"_s);
        // The key goes straight to the form's handler, so the result does not depend on focus.
        // Were it to start a new shipment, the note 0000001001 and the edit state checked below
        // would be lost.
        f.form->TeclaPrevia(mas);
        EXPECT_EQ(f.campo(u"V_ALBARAN"_s), u"0000001001"_s);
        EXPECT_EQ(f.envios().state(), MemTable::State::Edit);
        EXPECT_EQ(f.form->ModoDatos(), TfEnvios::TModoDatos::modEdicion);
    }
}

// Two things are filled in for a customer's login under different conditions: its address when the
// origin is still empty, and its preferences in the plain mode. The acknowledgement case has an
// origin and a service type of its own, which both have to survive.
TEST(PreparacionEnvio, ACustomerLoginGetsItsAddressOnlyIntoAnEmptyOriginAndItsPreferencesInThePlainMode)
{
    struct Case {
        const char* name;
        TModoApertura modo;
        Campos esperados;
    };
    // The preference row asks for service type 48 and 3 parcels, which arrive as 0 documents and 3
    // packages. In the acknowledgement the same row is present, so an ACU there shows that it was
    // not applied.
    const Case cases[] = {
        {"plain mode: the customer's address and preferences", TModoApertura::moaEnvio,
         {{u"V_NOM_ORI"_s, u"Cliente de demostración"_s}, {u"V_COD_TIPO_SERV"_s, u"48"_s}, {u"I_DOC"_s, u"0"_s},
          {u"I_PAQ"_s, u"3"_s}, {u"I_BUL"_s, u"3"_s}}},
        {"acknowledgement: the origin filled from the source stays, no preferences", TModoApertura::moaEnvAcuse,
         {{u"V_NOM_ORI"_s, u"Distribuciones Sur"_s}, {u"V_COD_TIPO_SERV"_s, u"ACU"_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preparacion f(Login::Customer);
        ASSERT_TRUE(f.form && f.activo);
        MemTable& clientes = fcdmMantenimientos->tbClientes;
        if (!clientes.isActive())
            clientes.open();
        MemTable& preferencias = fcdmMantenimientos->tbPrefEnvios;
        // Reopened locally so that the row inserted below is the one the form finds, whatever had
        // been loaded before.
        preferencias.close();
        DataModules::openLocal(preferencias);
        preferencias.insertRows({{{u"V_COD_TIPO_SERV"_s, u"48"_s}, {u"I_BUL"_s, 3}}}, true);
        preferencias.first();
        ASSERT_TRUE(f.nuevo(c.modo));
        esperaCampos(f.envios(), c.esperados);
        preferencias.close();
    }
}

// The data comes from the structure handed to the form, not from the shown shipment. Both cases
// share the same pickup and differ in the customer and in the shipment it returns, which decide
// the destination and the delivery note.
TEST(PreparacionEnvio, APickupsDataFillsTheNewShipmentWithTheCustomersReturnPostcodeAndItsReturnNote)
{
    struct Case {
        const char* name;
        QString cliente;
        QString envioDevolucion;
        Campos esperados;
    };
    // Customer 00002 has return postcode 46100, so the recipient's street is dropped and the
    // branch becomes 000007. The key in CodEnvDev ends in the note 0000009999, which the new
    // shipment takes; semilla links that note to shipment 0000001001, whose key is then expected
    // in V_ASOCIADO_RET.
    const Case cases[] = {
        {"to the recipient of the pickup", u"00001"_s, {},
         {{u"V_CP_DES"_s, u"28002"_s}, {u"V_POB_DES"_s, u"Puebla del Río"_s}, {u"V_DIR_DES"_s, u"Avenida de Castilla"_s},
          {u"V_COD_AGE_DES"_s, u"000001"_s}, {u"V_TIPO_ASOC"_s, {}}, {u"V_ALBARAN"_s, {}}}},
        {"to the customer's return postcode, as the return of a shipment", u"00002"_s, u"0000010000010000009999"_s,
         {{u"V_CP_DES"_s, u"46100"_s}, {u"V_POB_DES"_s, u"Agencia Siete"_s}, {u"V_DIR_DES"_s, {}}, {u"V_COD_AGE_DES"_s, u"000007"_s},
          {u"V_COD_PRO_DES"_s, u"46"_s}, {u"V_TIPO_ASOC"_s, u"VOL"_s}, {u"V_ALBARAN"_s, u"0000009999"_s},
          {u"V_ASOCIADO_RET"_s, u"0000010000010000001001"_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preparacion f;
        ASSERT_TRUE(f.form && f.activo);
        TStructRecAEnvio r;
        r.CodAgeCargo = r.CodAgeOri = r.CodAgeDes = u"000001"_s;
        // Four parcels without a split into kinds: they are expected as 0 documents and 4
        // packages.
        r.Bultos = 4;
        r.Peso = 7.5;
        r.NomOri = u"Recogida en origen"_s;
        r.NomDes = u"Ferretería Hermanos Ruiz"_s;
        r.DirDes = u"Avenida de Castilla"_s;
        r.PobDes = u"Puebla del Río"_s;
        r.CPDes = u"28002"_s;
        r.CodCli = c.cliente;
        r.CodTipoServ = u"48"_s;
        r.ObsDes = u"Llamar antes"_s;
        r.DesDirEmails = u"destino@example.com"_s;
        r.CodEnvDev = c.envioDevolucion;
        // The form has to hold the pickup before the press, since the command fills the row from
        // it.
        f.form->setRecogida(r);
        ASSERT_TRUE(f.nuevo(TModoApertura::moaRec));
        esperaCampos(f.envios(), c.esperados + Campos{{u"V_NOM_ORI"_s, u"Recogida en origen"_s}, {u"I_DOC"_s, u"0"_s},
                                                      {u"I_PAQ"_s, u"4"_s}, {u"I_BUL"_s, u"4"_s}, {u"V_OBS"_s, u"Llamar antes"_s},
                                                      {u"V_COD_TIPO_SERV"_s, u"48"_s}, {u"V_COD_CLI"_s, c.cliente}});
        EXPECT_NEAR(f.envios().value(u"F_PESO_ORI"_s).toDouble(), 7.5, 1e-9);
        EXPECT_EQ(f.avisos().value(u"V_DES_DIR_EMAILS"_s).toString(), u"destino@example.com"_s);
        EXPECT_FALSE(f.form->DestinosMultiples());
    }
}

// The other tests start from a shown shipment whose tables are open. Here they are closed, and the
// command has to open them itself without bringing in rows.
TEST(PreparacionEnvio, WithNoShipmentShownTheShipmentTablesOpenForTheNewRowAlone)
{
    Preparacion f;
    ASSERT_TRUE(f.form && f.activo);
    // The fixture leaves the shipment in edit, so that edit is dropped before the tables are
    // closed.
    f.envios().cancel();
    f.form->CierraTablasEnvio(true);
    ASSERT_FALSE(f.envios().isActive());
    ASSERT_TRUE(f.nuevo(TModoApertura::moaEnvio));
    for (MemTable* t : {&f.envios(), &f.avisos(), &f.referencias()}) {
        SCOPED_TRACE(t->objectName().toStdString());
        EXPECT_EQ(t->state(), MemTable::State::Insert);
        // The row being inserted is not counted until it is posted, so 0 means that no existing
        // shipment was loaded beside it.
        EXPECT_EQ(t->recordCount(), 0);
    }
    EXPECT_EQ(f.campo(u"V_COD_AGE_CARGO"_s), u"000001"_s);
    EXPECT_EQ(f.form->ModoDatos(), TfEnvios::TModoDatos::modInsercion);
}

// Three modes are enough here, as the interest lies in the sequence: start the row, run the
// pickup's part if the mode has one, close the other tables, leave the cancelled mode, then show
// the row for entry.
TEST(PreparacionEnvio, AloneNuevoStartsTheNewRowByTheOpeningModeAndShowsItForEntry)
{
    struct Caso {
        const char* que;
        TModoApertura modo;
        Campos esperados;
        bool recogida;
    };
    // The acknowledgement swaps the names seen in the source, "Destino visto" becoming the origin,
    // and joins 000001, 000001 and 0000000007 into V_ASOCIADO_RET. The plain case empties the same
    // fields, which shows that nothing of the shown shipment leaks into it.
    const Caso casos[] = {
        {"empty, charged by the session's branch", TModoApertura::moaEnvio,
         {{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_NOM_ORI"_s, {}}, {u"V_TIPO_ASOC"_s, {}}, {u"V_COD_TIPO_SERV"_s, {}}}, false},
        {"acknowledgement of the shown shipment", TModoApertura::moaEnvAcuse,
         {{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000002"_s}, {u"V_NOM_ORI"_s, u"Destino visto"_s},
          {u"V_NOM_DES"_s, u"Origen visto"_s}, {u"V_COD_AGE_DES"_s, u"000001"_s}, {u"V_COD_TIPO_SERV"_s, u"ACU"_s},
          {u"V_TIPO_ASOC"_s, u"ACU"_s}, {u"V_ASOCIADO_RET"_s, u"0000010000010000000007"_s}},
         false},
        {"pickup", TModoApertura::moaRec, {{u"V_TIPO_ASOC"_s, {}}}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        shipmentstest::PreparacionEnvioSola f;
        f.envios().setValue(u"V_NOM_ORI"_s, u"Origen visto"_s);
        f.envios().setValue(u"V_NOM_DES"_s, u"Destino visto"_s);
        f.envios().setValue(u"V_COD_TIPO_SERV"_s, u"24"_s);
        f.cabecera.meCodAgeCargo->setText(u"000001"_s);
        f.cabecera.meAlbaran->setText(u"0000000007"_s);
        // Hidden on purpose, so that finding both visible after the press proves that the command
        // showed them.
        f.cabecera.lbAlbaran->hide();
        f.cabecera.medbAlbaran->hide();

        ASSERT_TRUE(f.nuevo(c.modo));
        EXPECT_EQ(f.envios().state(), MemTable::State::Insert);
        EXPECT_EQ(f.envios().recordCount(), 0);
        EXPECT_EQ(f.envio.ModoDatos(), EnvioMostrado::TModoDatos::modInsercion);
        esperaCampos(f.envios(), c.esperados);
        EXPECT_EQ(f.dm.mantenimientos.tbEnvAvisos.state(), MemTable::State::Insert);
        EXPECT_EQ(f.dm.mantenimientos.tbEnvRef.state(), MemTable::State::Insert);
        // The header's key is emptied and the new shipment's delivery note offered.
        EXPECT_TRUE(f.cabecera.meCodAgeCargo->text().isEmpty());
        EXPECT_TRUE(f.cabecera.meAlbaran->text().isEmpty());
        EXPECT_FALSE(f.cabecera.lbAlbaran->isHidden());
        EXPECT_FALSE(f.cabecera.medbAlbaran->isHidden());
        // The pickup's part runs in the pickup modes only, before the row is shown for entry out of
        // the cancelled mode, which closes the other tables first.
        const QStringList& p = f.pasos;
        EXPECT_EQ(p.contains(u"recogida"_s), c.recogida);
        for (const QString& paso : {u"cierra"_s, u"no anulado"_s, u"edición"_s, u"descripciones"_s, u"estado actual"_s})
            EXPECT_TRUE(p.contains(paso)) << paso.toStdString();
        EXPECT_FALSE(p.contains(u"cierra todo"_s));
        // Holds in the modes without a pickup too, because indexOf gives -1 for a word that is
        // absent. The presence of the other words is checked above, without which the comparisons
        // after this one could pass by the same -1.
        EXPECT_LT(p.indexOf(u"recogida"_s), p.indexOf(u"cierra"_s));
        EXPECT_LT(p.indexOf(u"cierra"_s), p.indexOf(u"no anulado"_s));
        EXPECT_LT(p.indexOf(u"no anulado"_s), p.indexOf(u"edición"_s));
        EXPECT_EQ(p.last(), u"estado actual"_s);
    }
}

// Looks at what the user sees beside a code: when the merge empties a code that differs, its
// description has to go too, or it would describe a code no longer there.
TEST(PreparacionEnvio, AloneAMergedRecordClearsTheDescriptionOfEachCodeThatDiffers)
{
    shipmentstest::PreparacionEnvioSola f;
    TfcdmMantenimientos& m = f.dm.mantenimientos;
    // The record's parcels are not fetched here: they open empty.
    for (MemTable* t : {&f.dm.consultas.tbConsEnviosNoImpBultos, &m.tbEnvBultosConsolidar})
        t->setFetchEnabled(false);
    DataModules::openLocal(m.tbEnviosNoImp, {{{u"I_ID"_s, 5}, {u"V_COD_TIPO_SERV"_s, u"48"_s}, {u"V_COD_SAL_RUTA"_s, u"A"_s},
                                              {u"V_COD_PAIS"_s, u"PT"_s}, {u"F_PESO_ORI"_s, 2.0}}});
    // Against the record, service type 24 differs from 48 and country ES from PT, while route exit
    // A is the same on both sides. The weights 1.5 and 2.0 add up to the 3.5 checked at the end.
    for (const auto& [campo, valor] : {std::pair{u"V_COD_TIPO_SERV"_s, u"24"_s}, {u"V_COD_SAL_RUTA"_s, u"A"_s}, {u"V_COD_PAIS"_s, u"ES"_s}})
        f.envios().setValue(campo, valor);
    f.envios().setValue(u"F_PESO_ORI"_s, 1.5);
    envios::PaginaEnvio& p = *f.pagina;
    // The argument true gives the fields whose object names end in Destinos. They are included to
    // show that the merge does not touch their descriptions.
    const QList<CampoCodigo*> codigos{&p.CampoTipoServicio(false), &p.CampoSalidaRuta(false), &p.CampoPais(false),
                                      &p.CampoTipoServicio(true), &p.CampoPais(true)};
    // Every description starts with a text, so an empty one afterwards can only have been cleared
    // by the merge.
    for (CampoCodigo* c : codigos)
        c->descripcion()->setText(u"descrito"_s);

    f.preparacion->FusionaRegistroNoImportado();

    QStringList descritos;
    for (CampoCodigo* c : codigos)
        descritos.append(c->descripcion()->objectName() + u'=' + c->descripcion()->text());
    // One string in the order of codigos, so a failure shows the five fields together. The two
    // codes that differ lose their text; the matching route exit and both Destinos fields keep it.
    EXPECT_EQ(descritos.join(u' ').toStdString(),
              "edCodTipoServ= edCodSalRuta=descrito edCodPais= edCodTipoServDestinos=descrito edCodPaisDestinos=descrito");
    EXPECT_TRUE(f.envios().value(u"V_COD_TIPO_SERV"_s).isNull());
    EXPECT_EQ(f.campo(u"V_COD_SAL_RUTA"_s), u"A"_s);
    EXPECT_TRUE(f.envios().value(u"V_COD_PAIS"_s).isNull());
    EXPECT_DOUBLE_EQ(f.envios().value(u"F_PESO_ORI"_s).toDouble(), 3.5);
}
