/*
 * Presses the form's new-shipment command, or calls the preparation directly, and compares the
 * rows left in the shared data tables with expected text. A fixture opens the shipment form on
 * seeded tables and fills the pickup form's local destinations with fewer rows than the seed
 * holds, so the source of the destinations shows in the result. The opening mode, the pickup code
 * and the pickup data have to be set before the command is pressed, because the preparation works
 * from them. Dumps that leave out empty and zero values keep the expected rows short, and what
 * they hide is checked field by field where it matters. The remaining tests cover helpers the
 * preparation relies on, the modal opening from a pickup, and the preparation built without the
 * form.
 */
#include "shipments/form/PreparacionEnvioRecogida.h"

#include "data/TableOperations.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AvisosRegistro.h"
#include "framework/forms/ComandosFormulario.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/PreparacionEnvio.h"
#include "tests/shipments/NuevoEnvio.h"
#include "tests/shipments/form/PreparacionEnvioSola.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <array>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using shipmentstest::Login;
using shipmentstest::NuevoEnvio;

namespace {

// Customers of branch 000001 whose pickups go to the charge branch (00021, with recipient notice
// switches), to the destination (00022), or with a returns postcode of blanks (00023); the returns
// postcode 46100 is served by branch 000007. Pickup R000000031 has three destinations, the third at
// the charge branch, and the shipment 0000001001 has the return delivery note 0000009999.
const QString semillaRecogida =
    u"row\tCLIENTES\tV_COD_AGE=000001\tV_COD=00021\tV_NOM=Retornos a cargo\tV_RECOGIDA=C\tV_CP_DEV=46100"
    u"\tV_TLF_MOVILES=699000021\tV_EMAILS=cliente21@example.com\tB_AVI_RE_ALTA_SMS=1\tB_AVI_DEST_ALTA_SMS=1"
    u"\tB_AVI_DEST_GEN_INC_EMAIL=1\tB_AVI_DEST_TRANSITO_SMS=1\n"
    u"row\tCLIENTES\tV_COD_AGE=000001\tV_COD=00022\tV_NOM=Retornos a destino\tV_RECOGIDA=D\tV_CP_DEV=46100\n"
    u"row\tCLIENTES\tV_COD_AGE=000001\tV_COD=00023\tV_NOM=Sin devoluciones\tV_RECOGIDA=C\tV_CP_DEV=   \n"
    u"row\tCONS_POBLA\tI_COD=90\tV_POB=Ribera Alta\tV_COD_PRO=46\tV_CP=46100\tV_COD_AGE=000007\tF_KM=40\n"
    u"row\tRECOGIDAS\tV_COD=R000000031\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tV_COD_AGE_DES=000002\n"
    u"row\tREC_DESTINOS\tV_COD_REC=R000000031\tI_ID=1\tV_NOM=Talleres Norte\tV_DIR=Avenida del Puerto\tV_POB=Valdemora"
    u"\tV_CP=28002\tV_COD_AGE=000002\tI_BUL=5\tF_PESO=4\tV_COD_TIPO_SERV=24\tV_DES_MOVILES=600000001"
    u"\tV_DES_DIR_EMAILS=talleres@example.com\tB_DES_REP_SMS=1\n"
    u"row\tREC_DESTINOS\tV_COD_REC=R000000031\tI_ID=2\tV_NOM=Librería Centro\tV_DIR=Plaza Nueva\tV_POB=Valdemora\tV_CP=28001"
    u"\tV_COD_AGE=000002\tI_BUL=1\tF_PESO=1.5\tV_COD_TIPO_SERV=24\n"
    u"row\tREC_DESTINOS\tV_COD_REC=R000000031\tI_ID=3\tV_NOM=Almacén Fuente\tV_DIR=Plaza de la Fuente\tV_NUM=3\tV_POB=Valdemora"
    u"\tV_CP=28003\tV_COD_AGE=000001\tI_BUL=2\tF_PESO=3\tV_COD_TIPO_SERV=24\n"
    u"row\tENV_ALB_DEV\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001001\tV_ALBARAN_DEV=0000009999\n"_s;

const QString codigoRecogida = u"R000000031"_s;

// The pickup of customer 00021 from branch 000001 to 000002, five parcels, the return note of
// shipment 0000001001 as a 22-character code.
TStructRecAEnvio datosRecogida()
{
    TStructRecAEnvio r;
    r.CodAgeCargo = r.CodAgeOri = u"000001"_s;
    r.CodAgeDes = u"000002"_s;
    r.Bultos = 5;
    r.Peso = 7.5;
    r.NomOri = u"Recogida en origen"_s;
    r.CPOri = u"28001"_s;
    r.NomDes = u"Distribuciones Sur"_s;
    r.DirDes = u"Avenida de Castilla"_s;
    r.NumDes = u"7"_s;
    r.PobDes = u"Monteviejo"_s;
    r.CPDes = u"28020"_s;
    r.CodProDes = u"28"_s;
    r.CodCli = u"00021"_s;
    r.CodTipoServ = u"24"_s;
    r.ObsDes = u"Llamar antes"_s;
    r.Reembolso = 12.5;
    r.DesDirEmails = u"recogida@example.com"_s;
    r.DesMoviles = u"600123123"_s;
    // Two six-digit branch codes and the ten-digit note: 000001, 000001 and 0000009999. The
    // ENV_ALB_DEV row of the seed ties that note to shipment 0000001001, which is why the prepared
    // shipment is expected to be associated with 0000010000010000001001.
    r.CodEnvDev = u"0000010000010000009999"_s;
    return r;
}

// The shown shipment 0000001001 in edit, the pickup form's destinations of the pickup beside it.
struct DesdeRecogida : NuevoEnvio {
    DesdeRecogida() : NuevoEnvio(Login::Staff, TfEnvios::TModoDatos::modEdicion, {}, false, false, semillaRecogida)
    {
        // A form that did not open ends the set-up here, so a test has to assert form and activo
        // before it uses the fixture.
        if (!form)
            return;
        form->setModoDatos(TfEnvios::TModoDatos::modEdicion);
        form->ActivaEdicionEnvio(false);
        MemTable& rec = fcdmMantenimientos->tbRecDestinos;
        // The table is closed and its read-only mark lifted before it is opened locally, so that
        // the rows below can be inserted.
        rec.close();
        rec.setReadOnly(false);
        DataModules::openLocal(rec);
        // Only destinations 1 and 3 go in, and 1 has no e-mail, while REC_DESTINOS in the seed has
        // 1, 2 and 3 with an e-mail on the first. A result with two destinations therefore came
        // from this table, and one with three came from the seeded pickup.
        rec.insertRows({{{u"V_COD_REC"_s, codigoRecogida}, {u"I_ID"_s, 1}, {u"V_NOM"_s, u"Talleres Norte"_s}, {u"V_CP"_s, u"28002"_s},
                         {u"V_COD_AGE"_s, u"000002"_s}, {u"I_BUL"_s, 5}, {u"F_PESO"_s, 4.0}, {u"V_DES_MOVILES"_s, u"600000001"_s}},
                        {{u"V_COD_REC"_s, codigoRecogida}, {u"I_ID"_s, 3}, {u"V_NOM"_s, u"Almacén Fuente"_s}, {u"V_DIR"_s, u"Plaza de la Fuente"_s},
                         {u"V_CP"_s, u"28003"_s}, {u"V_COD_AGE"_s, u"000001"_s}, {u"I_BUL"_s, 2}, {u"F_PESO"_s, 3.0}}},
                       true);
    }
    // Starts a new shipment from a pickup and returns what pressing the command gave. A message
    // text held by the recorder afterwards fails the test without stopping it, so the caller still
    // gets the result.
    bool nuevo(TModoApertura modo, const TStructRecAEnvio& r, const QString& codigo = codigoRecogida)
    {
        // The three setters come before the press: the handler of tbtnNuevoEnvio finds the mode,
        // the code and the data in the form and takes no arguments here.
        form->setModoApertura(modo);
        form->setCodRecogida(codigo);
        form->setRecogida(r);
        const bool corrio = form->Comandos().pulsa(u"tbtnNuevoEnvio"_s);
        EXPECT_EQ(mensajes.texts().join(u'|').toStdString(), "");
        return corrio;
    }
    MemTable& avisos() const { return fcdmMantenimientos->tbEnvAvisos; }
    MemTable& destinos() const { return fcdmMantenimientos->tbEnvDestinos; }

    // As a member it is built after the NuevoEnvio base and destroyed before it, so it does not
    // cover boxes shown while the base itself is being built or torn down.
    MessageBoxRecorder mensajes;
};

// The columns of a table's rows, one line a row, "COLUMN=value" by tabs; empty values left out.
QString volcadoRecogida(MemTable& tabla, const QStringList& columnas, bool todas)
{
    QStringList lineas;
    // Reads the row the cursor is on; moving the cursor is left to the loop below.
    const auto linea = [&] {
        QStringList celdas;
        // Zero and False are dropped as well as empty text, so 5 packages, 0 documents and 5
        // parcels give I_PAQ=5 and I_BUL=5 with no I_DOC. A dump cannot tell a zero from an empty
        // field, and a test that cares has to read the field itself.
        for (const QString& c : columnas)
            if (const QString v = tabla.value(c).toString(); !v.isEmpty() && v != u"False" && v != u"0")
                celdas.append(c + u'=' + v);
        lineas.append(celdas.join(u'\t'));
    };
    // Without todas the cursor stays where it is, which lets a row still being inserted be dumped
    // without leaving it.
    if (!todas) {
        linea();
    } else {
        // Record numbers start at 1. The walk leaves the cursor on the last row, so checks on the
        // current position belong before the dump; an empty table gives an empty text.
        for (int i = 1; i <= tabla.recordCount(); ++i) {
            tabla.setRecNo(i);
            linea();
        }
    }
    return lineas.join(u'\n');
}

// The order here is the order of the cells in the expected text, so a column moved or added has to
// be matched there. V_DIR_DES and V_NUM_DES are listed although the expected row lacks them: their
// absence shows that the move to the returns postcode emptied the pickup's street and number.
const QStringList columnasEnvioRecogida{
    u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s, u"V_ALBARAN"_s, u"V_TIPO_ASOC"_s, u"V_ASOCIADO_RET"_s,
    u"I_DOC"_s, u"I_PAQ"_s, u"I_BUL"_s, u"F_PESO_ORI"_s, u"F_REEMBOLSO"_s, u"V_NOM_ORI"_s, u"V_CP_ORI"_s, u"V_NOM_DES"_s,
    u"V_DIR_DES"_s, u"V_NUM_DES"_s, u"V_POB_DES"_s, u"V_CP_DES"_s, u"V_COD_PRO_DES"_s, u"V_COD_CLI"_s, u"V_COD_TIPO_SERV"_s,
    u"V_OBS"_s};
const QStringList columnasAvisosRecogida{u"V_REM_MOVILES"_s,  u"V_REM_DIR_EMAILS"_s, u"B_REM_ALTA_SMS"_s, u"V_DES_MOVILES"_s,
                                 u"V_DES_DIR_EMAILS"_s, u"B_DES_ALTA_SMS"_s, u"B_DES_INCI_EMAIL"_s, u"B_DES_TRANSITO_SMS"_s};
// B_DES_REP_SMS is listed although no expected text contains it. The seed sets it on destination
// 1, so a switch copied from the destination would appear in the dump and fail the comparison.
const QStringList columnasDestinoRecogida{u"I_ID"_s,  u"V_NOM"_s,         u"V_DIR"_s,           u"V_NUM"_s,          u"V_POB"_s,
                                  u"V_CP"_s,  u"V_COD_AGE"_s,     u"V_COD_PRO"_s,       u"I_PAQ"_s,          u"I_DOC"_s,
                                  u"I_BUL"_s, u"F_PESO_ORI"_s,    u"V_DES_MOVILES"_s,   u"V_DES_DIR_EMAILS"_s, u"B_DES_ALTA_SMS"_s,
                                  u"B_DES_INCI_EMAIL"_s, u"B_DES_TRANSITO_SMS"_s, u"B_DES_REP_SMS"_s};

// The recipient's name comes from the pickup but the place does not: customer 00021 has returns
// postcode 46100, served by branch 000007, so 28020 and 000002 give way to 46100 and 000007. The
// town expected is Agencia Siete, not the Ribera Alta of the CONS_POBLA row.
const QString envioDoradoRecogida =
    u"V_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000007\tV_ALBARAN=0000009999\tV_TIPO_ASOC=VOL"
    u"\tV_ASOCIADO_RET=0000010000010000001001\tI_PAQ=5\tI_BUL=5\tF_PESO_ORI=7.5\tF_REEMBOLSO=12.5\tV_NOM_ORI=Recogida en origen"
    u"\tV_CP_ORI=28001\tV_NOM_DES=Distribuciones Sur\tV_POB_DES=Agencia Siete\tV_CP_DES=46100\tV_COD_PRO_DES=46"
    u"\tV_COD_CLI=00021\tV_COD_TIPO_SERV=24\tV_OBS=Llamar antes"_s;
// Two sources meet in this row. The sender's phone, e-mail and switch come from customer 00021,
// the recipient's phone and e-mail from the pickup, and the recipient switches again from the
// customer, for example B_AVI_DEST_GEN_INC_EMAIL giving B_DES_INCI_EMAIL.
const QString avisosDoradoRecogida = u"V_REM_MOVILES=699000021\tV_REM_DIR_EMAILS=cliente21@example.com\tB_REM_ALTA_SMS=True"
                             u"\tV_DES_MOVILES=600123123\tV_DES_DIR_EMAILS=recogida@example.com\tB_DES_ALTA_SMS=True"
                             u"\tB_DES_INCI_EMAIL=True\tB_DES_TRANSITO_SMS=True"_s;
// The customer's recipient switches on every destination, the destination's own left out.
const QString avisosDestinoRecogida = u"\tB_DES_ALTA_SMS=True\tB_DES_INCI_EMAIL=True\tB_DES_TRANSITO_SMS=True"_s;

} // namespace

TEST(PreparacionEnvioRecogida, NuevoInEachPickupModeLeavesTheGoldenRows)
{
    struct Case {
        TModoApertura modo;
        // The mode the form is expected to be in afterwards: finding destinations turns moaRec
        // into moaRecDestinos, and the report modes change in the same way.
        TModoApertura modoDestinos;
        QString destinos;
    };
    // From the pickup form every destination goes to the returns postcode (its pickups go to the
    // charge branch); from the reports only the one at the charge branch.
    const QString aDevolucion = u"\tV_POB=Agencia Siete\tV_CP=46100\tV_COD_AGE=000007\tV_COD_PRO=46"_s;
    const QString informe =
        u"I_ID=1\tV_NOM=Talleres Norte\tV_DIR=Avenida del Puerto\tV_POB=Valdemora\tV_CP=28002\tV_COD_AGE=000002\tI_PAQ=5\tI_BUL=5"
        u"\tF_PESO_ORI=4\tV_DES_MOVILES=600000001\tV_DES_DIR_EMAILS=talleres@example.com"_s + avisosDestinoRecogida
        + u"\nI_ID=2\tV_NOM=Librería Centro\tV_DIR=Plaza Nueva\tV_POB=Valdemora\tV_CP=28001\tV_COD_AGE=000002\tI_PAQ=1\tI_BUL=1"
          u"\tF_PESO_ORI=1.5"_s + avisosDestinoRecogida
        + u"\nI_ID=3\tV_NOM=Almacén Fuente"_s + aDevolucion + u"\tI_PAQ=2\tI_BUL=2\tF_PESO_ORI=3"_s + avisosDestinoRecogida;
    const Case cases[] = {
        {TModoApertura::moaRec, TModoApertura::moaRecDestinos,
         u"I_ID=1\tV_NOM=Talleres Norte"_s + aDevolucion + u"\tI_PAQ=5\tI_BUL=5\tF_PESO_ORI=4\tV_DES_MOVILES=600000001"_s + avisosDestinoRecogida
             + u"\nI_ID=3\tV_NOM=Almacén Fuente"_s + aDevolucion + u"\tI_PAQ=2\tI_BUL=2\tF_PESO_ORI=3"_s + avisosDestinoRecogida},
        {TModoApertura::moaInfRec, TModoApertura::moaInfRecDestinos, informe},
        {TModoApertura::moaContRepRec, TModoApertura::moaContRepRecDest, informe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.modo));
        // A new fixture for each case, because the preparation changes the opening mode and leaves
        // rows in insert and edit.
        DesdeRecogida f;
        ASSERT_TRUE(f.form && f.activo);
        ASSERT_TRUE(f.nuevo(c.modo, datosRecogida()));
        EXPECT_EQ(volcadoRecogida(f.envios(), columnasEnvioRecogida, false).toStdString(), envioDoradoRecogida.toStdString());
        EXPECT_EQ(volcadoRecogida(f.avisos(), columnasAvisosRecogida, false).toStdString(), avisosDoradoRecogida.toStdString());
        // The shipment is only prepared: its row has not been posted, and the dumps above have not
        // disturbed it.
        EXPECT_EQ(f.envios().state(), MemTable::State::Insert);
        // Five parcels: 5 packages, no documents, 5 in all, also on the first destination.
        EXPECT_EQ(QStringList({f.campo(u"I_PAQ"_s), f.campo(u"I_DOC"_s), f.campo(u"I_BUL"_s)}).join(u' '), u"5 0 5"_s);
        // Reads the current destination, which at this point is the first extra one.
        const auto destino = [&](const QString& campo) { return f.destinos().value(campo).toString(); };
        EXPECT_EQ(QStringList({destino(u"I_PAQ"_s), destino(u"I_DOC"_s), destino(u"I_BUL"_s)}).join(u' '), u"5 0 5"_s);
        EXPECT_EQ(f.form->ModoApertura(), c.modoDestinos);
        EXPECT_FALSE(f.form->DestinosMultiples()) << "the panel shows the main destination";
        // The main destination counts too, so two extra destinations show 1/3 and three show 1/4.
        EXPECT_EQ(f.control<QLabel>(u"lbEnvDestinos"_s)->text(), u"1/"_s + QString::number(f.destinos().recordCount() + 1));
        EXPECT_EQ(f.destinos().recNo(), 1);
        EXPECT_EQ(f.destinos().state(), MemTable::State::Edit) << "the first extra destination is being edited";
        // Position and state are checked before this, since posting ends the edit and the dump
        // then moves the cursor through the rows.
        f.destinos().post();
        EXPECT_EQ(volcadoRecogida(f.destinos(), columnasDestinoRecogida, true).toStdString(), c.destinos.toStdString());
        for (const char* boton : {"bNuevoDestino", "bPrimeroDestino", "bAnteriorDestino", "bSiguienteDestino", "bUltimoDestino"})
            EXPECT_FALSE(f.control<QPushButton>(QString::fromLatin1(boton))->icon().isNull()) << boton;
    }
}

TEST(PreparacionEnvioRecogida, TheReturnsPostcodeAndTheReturnNoteFollowTheCustomerAndTheCode)
{
    struct Case {
        const char* name;
        QString cliente;
        QString ageDes;
        QString codEnvDev;
        QString cpDes;
        QString ageDesPreparada;
        QString albaran;
        QString asociado;
        // The third destination, at the charge branch, read from the pickups report.
        QString tercerDestino;
    };
    // The customer's mode and the branches decide together. With D, a pickup bound for 000002
    // keeps 28020 while one bound for the charge branch 000001 moves to 46100. The customers 00023
    // and 99999 show that nothing moves without a usable postcode, even where the mode or the
    // branch would call for it. For the unknown note, 0000020000020000008888 still yields
    // 0000008888 and the type VOL, but no ENV_ALB_DEV row matches, so V_ASOCIADO_RET stays empty.
    const Case cases[] = {
        {"D: the destination elsewhere stays, the destination at the charge branch moves and is resolved", u"00022"_s,
         u"000002"_s, {}, u"28020"_s, u"000002"_s, {}, {}, u"46100 000007 Agencia Siete 46"_s},
        {"D: a destination at the charge branch moves", u"00022"_s, u"000001"_s, {}, u"46100"_s, u"000007"_s, {}, {},
         u"46100 000007 Agencia Siete 46"_s},
        {"a postcode of blanks is none", u"00023"_s, u"000002"_s, {}, u"28020"_s, u"000002"_s, {}, {},
         u"28003 000001 Valdemora "_s},
        {"no customer row: nothing moves", u"99999"_s, u"000001"_s, {}, u"28020"_s, u"000001"_s, {}, {}, u"28003 000001 Valdemora "_s},
        {"a delivery note alone is taken whole", u"00021"_s, u"000002"_s, u"0000009999"_s, u"46100"_s, u"000007"_s,
         u"0000009999"_s, u"0000010000010000001001"_s, u"46100 000007 Agencia Siete 46"_s},
        {"an unknown return note sets the association alone", u"00021"_s, u"000002"_s, u"0000020000020000008888"_s, u"46100"_s,
         u"000007"_s, u"0000008888"_s, {}, u"46100 000007 Agencia Siete 46"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesdeRecogida f;
        ASSERT_TRUE(f.form && f.activo);
        TStructRecAEnvio r = datosRecogida();
        r.CodCli = c.cliente;
        r.CodAgeDes = c.ageDes;
        r.CodEnvDev = c.codEnvDev;
        ASSERT_TRUE(f.nuevo(TModoApertura::moaInfRec, r));
        EXPECT_EQ(f.campo(u"V_CP_DES"_s), c.cpDes);
        EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), c.ageDesPreparada);
        // Compared as two truth values, so the check works both ways: the street must be empty at
        // 46100 and must still be there at 28020.
        EXPECT_EQ(f.campo(u"V_DIR_DES"_s).isEmpty(), c.cpDes == u"46100") << "a move empties the street";
        EXPECT_EQ(f.campo(u"V_ALBARAN"_s), c.albaran);
        // The type follows the note and not the associated shipment, which may be missing while
        // the type is VOL.
        EXPECT_EQ(f.campo(u"V_TIPO_ASOC"_s), c.albaran.isEmpty() ? QString() : u"VOL"_s);
        EXPECT_EQ(f.campo(u"V_ASOCIADO_RET"_s), c.asociado);
        // Without a customer row even the e-mail that the pickup itself brings is expected to be
        // missing from the notices.
        const bool conCliente = c.cliente != u"99999";
        EXPECT_EQ(f.avisos().value(u"V_DES_DIR_EMAILS"_s).toString(), conCliente ? u"recogida@example.com"_s : QString());
        // The reads below use the current row, so the test stops if destination 3 cannot be found.
        ASSERT_TRUE(f.destinos().locate(u"I_ID"_s, core::Variant(3)));
        const auto d = [&](const char* campo) { return f.destinos().value(QString::fromLatin1(campo)).toString(); };
        // A destination that stays has no province in the seed, so its joined text ends in a
        // blank, as the expected values do.
        EXPECT_EQ(QStringList({d("V_CP"), d("V_COD_AGE"), d("V_POB"), d("V_COD_PRO")}).join(u' '), c.tercerDestino);
    }
}

TEST(PreparacionEnvioRecogida, APickupWithoutDestinationsKeepsItsModeAndTheButtonsTheirGlyphs)
{
    DesdeRecogida f;
    ASSERT_TRUE(f.form && f.activo);
    auto* primero = f.control<QPushButton>(u"bPrimeroDestino"_s);
    ASSERT_NE(primero, nullptr);
    // The seed has no destinations for R000000099, so the preparation finds none although the
    // pickup form's table holds rows of another pickup.
    ASSERT_TRUE(f.nuevo(TModoApertura::moaInfRec, datosRecogida(), u"R000000099"_s));
    EXPECT_EQ(f.form->ModoApertura(), TModoApertura::moaInfRec);
    EXPECT_TRUE(f.destinos().isActive());
    EXPECT_EQ(f.destinos().recordCount(), 0);
    EXPECT_TRUE(primero->icon().isNull());
    // The lack of extra destinations does not stop the shipment itself from being filled with the
    // pickup's five parcels.
    EXPECT_EQ(f.campo(u"I_BUL"_s), u"5"_s);
}

TEST(PreparacionEnvioRecogida, AReturnNoteIsReadFromAShipmentCodeOrTakenWhole)
{
    // Only the 22-character code is cut, to its last ten characters; the ten-character note, the
    // shorter 12345 and the empty text come back unchanged.
    for (const auto& [codigo, albaran] : {std::pair{u"0000010000010000009999"_s, u"0000009999"_s}, std::pair{u"0000009999"_s, u"0000009999"_s},
                                          std::pair{u"12345"_s, u"12345"_s}, std::pair{QString(), QString()}}) {
        SCOPED_TRACE(codigo.toStdString());
        EXPECT_EQ(PreparacionEnvioRecogida::AlbaranDevolucion(codigo), albaran);
    }
}

TEST(PreparacionEnvioRecogida, TheAddressIsFilledWithoutAQuestionOnlyWhenItsBlockIsEmpty)
{
    struct Case {
        const char* name;
        QString piso;
        QString pregunta;
        QMessageBox::StandardButton respuesta;
        bool resultado;
        // How many message boxes the call may show; 0 means it has to decide without asking.
        int cajas;
    };
    const QString pregunta = u"¿Desea cargar los datos del cliente en origen?"_s;
    // Where no box is expected, the queued answer is the opposite of the expected result: No with
    // true for the empty origin, Yes with false for the floor without a question. A call that
    // asked anyway would not pass unnoticed.
    const Case cases[] = {
        {"an empty origin", {}, pregunta, QMessageBox::No, true, 0},
        {"only the floor, without a question", u"2B"_s, {}, QMessageBox::Yes, false, 0},
        {"only the floor, answered Yes", u"2B"_s, pregunta, QMessageBox::Yes, true, 1},
        {"only the floor, answered No", u"2B"_s, pregunta, QMessageBox::No, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesdeRecogida f;
        ASSERT_TRUE(f.form && f.activo);
        // The fixture's shipment may already have an origin, so these columns are emptied and the
        // floor alone decides whether the block counts as empty.
        for (const char* campo : {"V_NOM_ORI", "V_TLF_ORI", "V_CP_ORI", "V_POB_ORI", "V_DIR_ORI", "V_TIPO_VIA_ORI", "V_NUM_ORI"})
            f.envios().setValue(QString::fromLatin1(campo), QString());
        f.envios().setValue(u"V_PISO_ORI"_s, c.piso);
        f.mensajes.queue(c.respuesta);
        EXPECT_EQ(f.form->Campos().ConfirmaSobrescribirDireccion(c.pregunta, false), c.resultado);
        // Stops the test on a wrong count, so that the first box can be read below.
        ASSERT_EQ(f.mensajes.boxes().size(), c.cajas);
        if (c.cajas) {
            EXPECT_EQ(f.mensajes.boxes()[0].title, u"Confirmación"_s);
        }
        f.mensajes.clear();
    }
}

TEST(PreparacionEnvioRecogida, NoticesCountAsEmptyByTheRowTheRecipientIsShownFrom)
{
    struct Case {
        const char* name;
        bool destinoMultiple;
        // The field to set before the check. A destino: prefix sends it to the extra destination's
        // row, no prefix to the notices row, and an empty name sets nothing.
        QString campo;
        bool vacios;
    };
    // The two last cases form a pair: while an extra destination is shown, a recipient switch in
    // the notices row no longer counts, but one in the destination's own row does.
    const Case cases[] = {
        {"nothing set", false, {}, true},
        {"the delivery e-mail of the notices row", false, u"B_DES_ENTREGA_EMAIL"_s, false},
        {"a sender list", false, u"V_REM_MOVILES"_s, false},
        {"a recipient switch of the notices row while an extra destination shows", true, u"B_DES_ALTA_SMS"_s, true},
        {"the extra destination's own switch", true, u"destino:B_DES_REC_DEL_EMAIL"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesdeRecogida f;
        ASSERT_TRUE(f.form && f.activo);
        NuevoEnvio::editaAvisosYReferencias();
        // Clears the switches and the sender and recipient lists first, so that only the field set
        // by the case can make the notices count as filled.
        for (const dataset::Field& campo : f.avisos().fields())
            if (campo.name().startsWith(u"B_"))
                f.avisos().setValue(campo.name(), false);
            else if (campo.name().startsWith(u"V_REM") || campo.name().startsWith(u"V_DES"))
                f.avisos().setValue(campo.name(), QString());
        if (c.destinoMultiple)
            f.destinosExtra({{{u"I_ID"_s, 1}, {u"V_NOM"_s, u"Otro"_s}}});
        // The prefix is eight characters long, so mid(8) leaves B_DES_REC_DEL_EMAIL as the column
        // name.
        if (c.campo.startsWith(u"destino:"))
            f.destinos().setValue(c.campo.mid(8), true);
        else if (c.campo.startsWith(u"B_"))
            f.avisos().setValue(c.campo, true);
        else if (!c.campo.isEmpty())
            f.avisos().setValue(c.campo, u"600000000"_s);
        EXPECT_EQ(f.form->Avisos().CompruebaAvisosVacios(), c.vacios);
    }
}

TEST(PreparacionEnvioRecogida, EmptyingTheDocumentsRecordsNoRemovedDocument)
{
    DesdeRecogida f;
    ASSERT_TRUE(f.form && f.activo);
    MemTable& docs = fcdmMantenimientos->tbEnvDoc;
    docs.close();
    docs.setReadOnly(false);
    DataModules::openLocal(docs);
    docs.insertRows({{{u"I_ID"_s, 7}, {u"V_NOM_FIC"_s, u"albaran.pdf"_s}, {u"U_GUID_DOC"_s, u"{6F3B2A9C-41D7-4E85-B0C2-9A7D5E13F864}"_s}}},
                    true);
    // The inserted row stops being a pending change, so that the check after the emptying does not
    // pick up the insert made here.
    docs.clearChanges();
    // The count is taken beforehand and compared later, so the test does not depend on the list
    // starting empty.
    const qsizetype borrados = f.form->Documentos().DocumentosBorrados().size();
    PreparacionEnvio::VaciaTablaDoc();
    EXPECT_EQ(docs.recordCount(), 0);
    EXPECT_FALSE(docs.hasChanges());
    // The parameter is expected to be one blank, not an empty text; a parameter that was not set
    // reads as empty here and fails the check.
    EXPECT_EQ(docs.param(u"V_ALBARAN"_s).value_or(core::Variant()).toString(), u" "_s);
    EXPECT_EQ(f.form->Documentos().DocumentosBorrados().size(), borrados) << "emptying records no removed document";
}

TEST(PreparacionEnvioRecogida, APickupOpensTheFormModalOnItsNewShipmentAndGetsTheModalResult)
{
    DesdeRecogida f;
    ASSERT_TRUE(f.form && f.activo);
    // Becomes null when the form is destroyed, which lets the callback check that the old window
    // is gone without touching it.
    QPointer<TfEnvios> mostrado = f.form;
    bool corrio = false;
    // Queued before the opening call because that call does not return until the dialog closes;
    // the timer fires inside the dialog's event loop and is what inspects and closes it.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TfEnvios*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // Set after the dialog has been found, so the check at the end also fails if the callback
        // ran without one.
        corrio = true;
        EXPECT_TRUE(mostrado.isNull()) << "the form on screen was cancelled and closed first";
        EXPECT_EQ(form->ModoApertura(), TModoApertura::moaInfRecDestinos);
        EXPECT_EQ(form->CodRecogida(), codigoRecogida);
        EXPECT_TRUE(form->EstadoRealizadoRec());
        EXPECT_EQ(form->NomMenu(), u"bbtnEnviosAge"_s) << "the opener's menu, whose rights the form takes";
        EXPECT_EQ(f.envios().state(), MemTable::State::Insert);
        EXPECT_EQ(f.campo(u"V_COD_CLI"_s), u"00021"_s);
        // Three destinations means they were read from the seeded pickup, not from the two rows of
        // the pickup form's table.
        EXPECT_EQ(f.destinos().recordCount(), 3);
        // Ends the modal loop; the code given here is what the opening call has to return.
        form->done(QDialog::Accepted);
    });
    const int resultado = AbreEnvioRecogida(TModoApertura::moaInfRec, codigoRecogida, datosRecogida(), true, u"bbtnEnviosAge"_s,
                                            u"Informe de recogidas"_s);
    // The form the fixture opened has been closed, so the fixture is given the instance now in the
    // window registry before it is torn down; the cast gives null if there is none.
    f.form = qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
    EXPECT_TRUE(corrio);
    EXPECT_EQ(resultado, QDialog::Accepted);
}

TEST(PreparacionEnvioRecogida, AloneThePickupsDestinationsStartTheSeriesAndGiveTheNavigationButtonsTheirGlyphs)
{
    struct Caso {
        const char* que;
        int destinos;
        bool kmsAutorizados;
        TModoApertura modo;
    };
    const Caso casos[] = {
        {"two destinations", 2, true, TModoApertura::moaRecDestinos},
        {"none", 0, false, TModoApertura::moaRec},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        shipmentstest::PreparacionEnvioSola f;
        MemTable& recDestinos = f.dm.mantenimientos.tbRecDestinos;
        QList<dataset::FieldValues> filas;
        // Destinations are numbered from 1 and carry their number as parcels; with 0 the table is
        // still opened, but without rows.
        for (int i = 1; i <= c.destinos; ++i)
            filas.append({{u"V_COD_REC"_s, codigoRecogida}, {u"I_ID"_s, i}, {u"V_NOM"_s, u"Destino %1"_s.arg(i)}, {u"V_COD_AGE"_s, u"000002"_s},
                          {u"I_BUL"_s, i}});
        DataModules::openLocal(recDestinos, filas);
        DataModules::openLocal(f.dm.mantenimientos.tbClientes,
                               {{{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, u"00021"_s}, {u"V_RECOGIDA"_s, u"C"_s}}});
        TStructRecAEnvio datos = datosRecogida();
        // With no return note, the case needs no ENV_ALB_DEV row.
        datos.CodEnvDev.clear();
        datos.AutKm = c.kmsAutorizados;
        QString codigo = codigoRecogida;
        std::array<QPushButton, 5> botones;
        QStringList serie;
        // Two callbacks stand in for the form: one takes the start of the series with the
        // kilometre flag, the other hands over the navigation buttons. Both capture locals by
        // reference, so serie and botones are declared first and outlive this object.
        PreparacionEnvioRecogida recogida(
            f.envio, {datos, codigo}, {*f.pagina, f.avisos, *f.preparacion},
            {[&serie](bool kms) { serie.append(kms ? u"kms autorizados"_s : u"kms sin autorizar"_s); },
             [&botones] { return PreparacionEnvioRecogida::BotonesDestinos{&botones[0], &botones[1], &botones[2], &botones[3], &botones[4]}; }});
        // Has to be set before f.nuevo, which reaches the pickup preparation through this hook.
        f.preparaRecogida = [&recogida] { recogida.PreparaEnvioRecogida(); };

        ASSERT_TRUE(f.nuevo(TModoApertura::moaRec));
        EXPECT_EQ(f.envio.ModoApertura(), c.modo);
        // Comparing the whole list also proves that the series was started exactly once, with
        // destinations or without.
        EXPECT_EQ(serie, QStringList{c.kmsAutorizados ? u"kms autorizados"_s : u"kms sin autorizar"_s});
        EXPECT_EQ(f.campo(u"V_COD_CLI"_s), u"00021"_s);
        EXPECT_EQ(f.campo(u"I_BUL"_s), u"5"_s);
        EXPECT_EQ(f.destinos().recordCount(), c.destinos);
        // The buttons get their glyphs only when there are destinations to move between; with
        // none, the icons stay null.
        for (const QPushButton& b : botones)
            EXPECT_EQ(b.icon().isNull(), c.destinos == 0);
    }
}
