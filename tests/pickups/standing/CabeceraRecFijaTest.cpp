/*
 * Exercises the header controls of a standing pickup without a host form: a test loads a row,
 * leaves a code field as a user would, then reads back the table, the controls and the message
 * boxes raised. The base fixture supplies the window, the row, the data source and the commands,
 * and the local one builds the header on top of them. Changes to the row come from leaving a
 * field, while enabling follows the mode, the operation and the edit flag. Customers, branches and
 * service types are looked up by code, so the expected names depend on the lookup data behind the
 * fixture.
 */
#include "pickups/standing/CabeceraRecFija.h"

#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "tests/pickups/standing/RecFijaSinHost.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using V = core::Variant;

namespace {

// The base's members exist before cabecera is constructed, so the header can take ventana, recfija
// and fuente straight away. Crea runs here too, before a test asks for a control. Without a
// Contexto the header works with default callbacks.
struct CabeceraRecFijaSola : RecFijaSinHost {
    explicit CabeceraRecFijaSola(CabeceraRecFija::Contexto c = {}) : cabecera(ventana, recfija, fuente, std::move(c)) { cabecera.Crea(comandos); }
    // Null when the control is not a ButtonEdit. teclea dereferences the result, so it is only for
    // code fields such as bebdCodCli.
    widgets::ButtonEdit* codigo(const QString& nombre) const { return qobject_cast<widgets::ButtonEdit*>(cabecera.Control(nombre)); }
    // The field had antes when it took the focus; the user typed texto and leaves it.
    void teclea(const QString& nombre, const QString& antes, const QString& texto)
    {
        // Must precede the emit: the tests read the results as soon as teclea returns, so the exit
        // is handled inside it and sees the old content set by then.
        ventana.setStrContenido(antes);
        codigo(nombre)->setText(texto);
        Q_EMIT codigo(nombre)->exited();
    }
    CabeceraRecFija cabecera;
};

} // namespace

TEST(CabeceraRecFija, ACustomerFillsTheSideOfItsModeAfterTheQuestionOnlyOverAFilledSide)
{
    struct Caso {
        const char* caso;
        TModoAperturaRecFijas modo;
        QString cliente;
        bool lleno;
        // The answer the recorder gives to a question. In the first case no question is expected,
        // so its No decides nothing.
        QMessageBox::StandardButton respuesta;
        QStringList preguntas;
        // campoNombre serves twice: it is the field filled beforehand when lleno is set, and the
        // one compared with nombre afterwards.
        QString campoNombre, nombre;
    };
    const QString origen = u"¿Desea cargar los datos del cliente en origen?"_s;
    const QString destino = u"¿Desea cargar los datos del cliente en destino?"_s;
    const QList<Caso> casos{
        {"regular, empty recipient: no question", moaRecFija, u"00001"_s, false, QMessageBox::No, {}, u"V_NOM_DES"_s,
         u"Cliente de demostración"_s},
        {"regular, filled recipient, Yes", moaRecFija, u"00001"_s, true, QMessageBox::Yes, {destino}, u"V_NOM_DES"_s,
         u"Cliente de demostración"_s},
        {"regular, filled recipient, No keeps it", moaRecFija, u"00001"_s, true, QMessageBox::No, {destino}, u"V_NOM_DES"_s, u"Ya escrito"_s},
        {"Tralvo fills the sender", moaTralvoFijo, u"00001"_s, true, QMessageBox::Yes, {origen}, u"V_NOM_ORI"_s,
         u"Cliente de demostración"_s},
        {"an unknown code over a customer empties it and, on Yes, its side", moaRecFija, u"99999"_s, true, QMessageBox::Yes, {destino},
         u"V_NOM_DES"_s, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        int avisos = 0;
        bool limpiados = false;
        // A null row or a true flag both count as clearing the notices, so the test accepts either
        // form for an unknown code.
        CabeceraRecFijaSola p({[&](const dataset::MemTable* fila, bool limpiar) {
                            ++avisos;
                            limpiados = limpiar || !fila;
                        },
                        {},
                        {}});
        p.setModo(c.modo);
        // B_REC_PROG_WEB is made to agree with the mode, and DEP1 is there to prove that the
        // department gets emptied.
        QList<std::pair<QString, V>> fila{{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s},
                                          {u"B_REC_PROG_WEB"_s, c.modo == moaTralvoFijo}, {u"V_COD_CLI_DEP"_s, u"DEP1"_s}};
        // One filled name is enough to make the side count as filled and bring up the question.
        if (c.lleno)
            fila.append({c.campoNombre, u"Ya escrito"_s});
        p.edita(fila);
        MessageBoxRecorder cajas(c.respuesta);
        // The unknown code is typed over the customer the row had.
        const QString antes = c.cliente == u"99999" ? u"00001"_s : QString();
        // The row and the remembered field content get the same old value. For 99999 that is
        // 00001, so the exit is a change from a real customer to none; in the other cases both are
        // empty.
        p.recfija.Tabla().setValue(u"V_COD_CLI"_s, antes);
        p.teclea(u"bebdCodCli"_s, antes, c.cliente);
        EXPECT_EQ(cajas.texts(), c.preguntas);
        for (const MessageBoxRecorder::Box& b : cajas.boxes())
            EXPECT_EQ(b.title, u"Confirmación"_s);
        EXPECT_EQ(p.valor(c.campoNombre), c.nombre);
        // Holds in the No case as well: the answer protects the side's address, not the department
        // of the former customer.
        EXPECT_EQ(p.valor(u"V_COD_CLI_DEP"_s), QString()) << "the department goes with the customer";
        // One notification for each exit, whatever the answer was.
        EXPECT_EQ(avisos, 1);
        EXPECT_EQ(limpiados, c.cliente == u"99999");
    }
}

TEST(CabeceraRecFija, AnotherBranchsCustomerIsLookedUpThereAndBringsNoNotices)
{
    bool limpiados = false;
    // Here the flag alone is recorded, so the header itself has to ask for clearing; a null row
    // would not be enough to pass.
    CabeceraRecFijaSola p({[&](const dataset::MemTable*, bool limpiar) { limpiados = limpiar; }, {}, {}});
    // Customer 00011 belongs to charge branch 000002, so finding its name and postcode shows that
    // the row's branch took part in the lookup.
    p.edita({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000002"_s}, {u"B_REC_PROG_WEB"_s, false}});
    MessageBoxRecorder cajas;
    p.teclea(u"bebdCodCli"_s, QString(), u"00011"_s);
    EXPECT_EQ(p.valor(u"V_COD_CLI"_s), u"00011"_s);
    EXPECT_EQ(p.valor(u"V_NOM_DES"_s), u"Almacenes Norte S.A."_s);
    EXPECT_EQ(p.valor(u"V_CP_DES"_s), u"28002"_s);
    EXPECT_TRUE(limpiados);
}

TEST(CabeceraRecFija, ChangingTheChargeBranchPadsItAndEmptiesTheCustomerAndItsSide)
{
    for (const TModoAperturaRecFijas modo : {moaRecFija, moaTralvoFijo}) {
        SCOPED_TRACE(modo);
        CabeceraRecFijaSola p;
        p.setModo(modo);
        // The side that goes with the customer: "_ORI" for Tralvo, "_DES" otherwise. In Tralvo
        // mode V_NOM + lado is therefore V_NOM_ORI.
        const QString lado = modo == moaTralvoFijo ? u"_ORI"_s : u"_DES"_s;
        p.edita({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"B_REC_PROG_WEB"_s, modo == moaTralvoFijo},
                 {u"V_COD_CLI"_s, u"00001"_s}, {u"V_COD_CLI_DEP"_s, u"DEP1"_s}, {u"V_NOM"_s + lado, u"Cliente de demostración"_s},
                 {u"V_CP"_s + lado, u"28001"_s}});
        MessageBoxRecorder cajas;
        // Two digits are typed over a six-digit code: "12" is stored as "000012", and the name box
        // shows that branch.
        p.teclea(u"bebdCodAgeCargo"_s, u"000001"_s, u"12"_s);
        EXPECT_EQ(p.valor(u"V_COD_AGE_CARGO"_s), u"000012"_s);
        EXPECT_EQ(qobject_cast<QLineEdit*>(p.cabecera.Control(u"edCodAgeCargo"_s))->text(), u"Agencia Sur"_s);
        for (const QString& campo : QStringList{u"V_COD_CLI"_s, u"V_COD_CLI_DEP"_s, u"V_NOM"_s + lado, u"V_CP"_s + lado})
            EXPECT_EQ(p.valor(campo), QString()) << campo.toStdString();
        // Unlike a change of customer, a change of branch empties a filled side without asking.
        EXPECT_TRUE(cajas.boxes().isEmpty());
    }
}

TEST(CabeceraRecFija, OnlyANewRowEditsItsChargeBranchAndTralvoNeverItsServiceType)
{
    struct Caso {
        const char* nombre;
        TModoAperturaRecFijas modo;
        bool editando;
        OperacionRecFija operacion;
        // Expected enabling. The two are independent: a new Tralvo row has cargo true and servicio
        // false, an existing regular row the reverse.
        bool cargo, servicio;
    };
    const Caso casos[]{
        {"browsing", moaRecFija, false, OperacionRecFija::Edicion, false, false},
        {"a new row", moaRecFija, true, OperacionRecFija::Nueva, true, true},
        {"an existing row keeps its charge branch", moaRecFija, true, OperacionRecFija::Edicion, false, true},
        {"Tralvo, new", moaTralvoFijo, true, OperacionRecFija::Nueva, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // No row is loaded, so the enabling is checked from the mode, the operation and the edit
        // flag alone.
        CabeceraRecFijaSola p;
        p.setModo(c.modo);
        p.recfija.setOperacion(c.operacion);
        p.recfija.setEditando(c.editando);
        EXPECT_EQ(p.cabecera.isEnabled(), c.editando);
        // The label, the code and the name of the charge branch are enabled or disabled together.
        for (const QString& n : {u"lbCodAgeCargo"_s, u"bebdCodAgeCargo"_s, u"edCodAgeCargo"_s})
            EXPECT_EQ(p.cabecera.Control(n)->isEnabled(), c.cargo) << n.toStdString();
        EXPECT_EQ(p.cabecera.Control(u"bebdCodTipoServ"_s)->isEnabled(), c.servicio);
        EXPECT_EQ(p.cabecera.Control(u"bebdCodCli"_s)->isEnabled(), c.editando);
    }
}

TEST(CabeceraRecFija, AServiceTypeDecidesWhichOfCountryAndProvinceTheRowKeeps)
{
    int configurado = 0;
    CabeceraRecFijaSola p({{}, [&] { ++configurado; }, {}});
    // Country and province both start filled, so whichever one is emptied shows up, and so does
    // the one that is kept.
    p.edita({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_PAIS"_s, u"PT"_s}, {u"V_COD_PRO_DES"_s, u"28"_s}});
    p.teclea(u"bebdCodTipoServ"_s, QString(), u"INT"_s);
    EXPECT_EQ(p.valor(u"V_COD_PRO_DES"_s), QString());
    EXPECT_EQ(p.valor(u"V_COD_PAIS"_s), u"PT"_s);
    // INT has just emptied the province. It is put back so that the change to N24 can show that it
    // keeps the province and drops the country.
    p.recfija.Tabla().setValue(u"V_COD_PRO_DES"_s, u"28"_s);
    p.teclea(u"bebdCodTipoServ"_s, u"INT"_s, u"N24"_s);
    EXPECT_EQ(p.valor(u"V_COD_PAIS"_s), QString());
    EXPECT_EQ(p.valor(u"V_COD_PRO_DES"_s), u"28"_s);
    // One call for each of the two changes of service type.
    EXPECT_EQ(configurado, 2);
    // The lookup table outlives the exit, and a filter left on would hide service types from its
    // next reader.
    EXPECT_FALSE(p.dm.consultas.tbConsTipoServ.isFiltered()) << "the service types' filter is switched off afterwards";
}
