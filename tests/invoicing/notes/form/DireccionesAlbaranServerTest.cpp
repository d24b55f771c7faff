// The delivery note's direct address lookups over HTTP on the demo server with its address
// lookups: Enter on a recipient's postcode with no grid showing, and the town and street patterns
// that reach the server byte for byte, as the stand-in's call log shows them.
#include "invoicing/notes/form/TfAlbaranes.h"

#include "data/ManejaTeclado.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/BusquedasDireccion.h"
#include "framework/forms/ComandosFormulario.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/routines/appServicios.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/SincFactuEnDemo.h"
#include "tests/invoicing/notes/form/NotaNueva.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::AlbaranMostrado;

namespace {

// A new note on a new bridge line of the demo customer's service 0000042, its route R01 from the
// branch's "CodRutaDef"; the town and street lists recorded instead of shown.
struct NotaEnDemo {
    NotaEnDemo() : demo(testsupport::Entrada::Cliente, {u"--demo-lookups"_s})
    {
        SesionActiva.AgenciaCanaliza = true;
        SesionActiva.PermiteEnvioInt = true;
        SesionActiva.TamMinBusqAsist = 4;
        SesionActiva.TamMinCodPostal = 5;
        if (!demo.conectado)
            return;
        acceso = core::registerOne(AccesoMenuPrincipal{[](const QString&) { return nullptr; }, [](const QString&) { return QString(); },
                                                       [this]() -> QWidget* { return &principal; }});
        registros += RegistraBusquedaPoblacion([this](MemTable*, const QStringList&, const QStringList&, const QStringList&,
                                                      const QList<QLineEdit*>&, const QString& dato, int tipo, bool porPoblacion) {
            listas.append(u"%1|%2|%3"_s.arg(dato).arg(tipo).arg(porPoblacion ? u"población"_s : u"C.P."_s));
            return false;
        });
        registros += RegistraBusquedaCalle([this](const QString& poblacion, MemTable*, const QStringList&, const QStringList&,
                                                  const QStringList&, const QList<QLineEdit*>&, const QString&, const QString& filtro,
                                                  const QString& dato, int tipo) {
            listas.append(u"%1|%2|%3|%4"_s.arg(poblacion, filtro, dato).arg(tipo));
            return false;
        });
        TfcdmSincFactu& s = *demo.sincFactu;
        CargaServicioCompleto(u"0000042"_s);
        for (MemTable* lista : {&s.tbConsArticulos, &s.tbConsRutas, &s.tbConsRepartidores, &s.tbConsVarGen}) {
            lista->setParam(u"V_COD_AGE"_s, u"000001"_s);
            lista->open();
        }
        fcdmConsultas->tbConsAgencias.open();
        MemTable& linea = s.tbServPuente;
        form = AbreNotaNueva(linea, u"009"_s, principal, activo);
    }
    ~NotaEnDemo() { delete form.data(); }
    MemTable& nota() const { return demo.sincFactu->tbAlbaranes; }
    QString campo(const QString& nombre) const { return nota().value(nombre).toString(); }
    QLineEdit* control(const QString& nombre) const { return form->findChild<QLineEdit*>(nombre); }
    // The text put into the box with no typing (so that no grid opens), then Enter in it.
    void intro(const QString& caja, const QString& texto)
    {
        demo.server->clearCallLog();
        listas.clear();
        QLineEdit* e = control(caja);
        e->setText(texto);
        e->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The fragments of the address lookups fetched since the last Enter, as the server got them.
    QStringList fragmentos() const
    {
        QStringList out;
        for (const auto& e : demo.server->callLog())
            if (e.detail.startsWith(u"CONS_POBLA_CAN:") || e.detail.startsWith(u"CONS_CALLES_CAN:"))
                out.append(e.detail);
        return out;
    }

    testsupport::SesionActivaGuard sesion;
    testsupport::SincFactuEnDemo demo;
    ManejaTeclado teclado;
    QWidget principal;
    core::Registration acceso;
    core::Registrations registros;
    QPointer<TfAlbaranes> form;
    QStringList listas;
    bool activo = false;
};

const QString ordenCalles = u" order by I_COD_POB, V_NOM_VIA, V_TIPO_VIA, I_NUM_IMPAR_INF, V_LET_IMPAR_INF, I_NUM_IMPAR_SUP,"
                            u" V_LET_IMPAR_SUP, I_NUM_PAR_INF, V_LET_PAR_INF, I_NUM_PAR_SUP, V_LET_PAR_SUP"_s;
const QString ordenCallesRuta = u" order by C.I_COD_POB, C.V_NOM_VIA, C.V_TIPO_VIA, C.I_NUM_IMPAR_INF, C.V_LET_IMPAR_INF,"
                                u" C.I_NUM_IMPAR_SUP, C.V_LET_IMPAR_SUP, C.I_NUM_PAR_INF, C.V_LET_PAR_INF, C.I_NUM_PAR_SUP,"
                                u" C.V_LET_PAR_SUP"_s;

} // namespace

// With the postcode grid hidden, Enter on a recipient's postcode asks the server for its towns:
// two towns of one branch (28010) fill the branch and province and leave the town as it was; towns
// of two branches (28020) open the town list; a postcode the client knows and the server does not
// leaves branch and province as they were.
TEST(DireccionesAlbaranServer, EnterOnTheRecipientsPostcodeAsksTheServersTowns)
{
    MessageBoxRecorder cajas(QMessageBox::Ok);
    NotaEnDemo n;
    ASSERT_TRUE(n.demo.conectado);
    ASSERT_TRUE(n.activo);
    // A postcode of the client's cached towns that the server no longer has.
    TfcdmConsultas& c = *fcdmConsultas;
    for (MemTable* t : {&c.tbConsPoblaCP, &c.tbConsCallesCP, &c.tbConsPobla, &c.tbConsCalles})
        t->close();
    c.tbConsPobla.open();
    c.tbConsCalles.open();
    ASSERT_TRUE(c.tbConsPobla.locate(u"V_CP"_s, core::Variant(u"28010"_s)));
    c.tbConsPobla.setReadOnly(false);
    c.tbConsPobla.insertRows({{{u"I_COD"_s, 999}, {u"V_POB"_s, u"Desaparecida"_s}, {u"V_COD_PRO"_s, u"28"_s}, {u"V_CP"_s, u"28999"_s},
                               {u"V_COD_AGE"_s, u"000001"_s}}},
                             false);
    c.PreparaIndicesCP();
    const struct {
        const char* cp;
        const char* agencia;
        const char* provincia;
        QStringList listas;
    } casos[]{
        {"28010", "000001", "28", {}},
        {"28020", "000009", "99", {u"28020|0|C.P."_s}},
        {"28999", "000009", "99", {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.cp);
        MemTable& nota = n.nota();
        nota.setValue(u"V_POB_DES"_s, u"Como estaba"_s);
        nota.setValue(u"V_COD_AGE_DES"_s, u"000009"_s);
        nota.setValue(u"V_COD_PRO_DES"_s, u"99"_s);
        const QString cp = QString::fromLatin1(caso.cp);
        n.intro(u"bebdCPDes"_s, cp);
        EXPECT_EQ(n.fragmentos(), QStringList{u"CONS_POBLA_CAN: where V_CP = '"_s + cp + u"' order by V_CP, V_COD_AGE"_s});
        EXPECT_EQ(n.campo(u"V_COD_AGE_DES"_s), QString::fromLatin1(caso.agencia));
        EXPECT_EQ(n.campo(u"V_COD_PRO_DES"_s), QString::fromLatin1(caso.provincia));
        EXPECT_EQ(n.campo(u"V_POB_DES"_s), u"Como estaba"_s);
        EXPECT_EQ(n.listas, caso.listas);
    }
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

// The patterns go as typed, a quote doubled and a wildcard kept: a recipient's town, a recipient's
// street of its town, and a sender's street on the note's route or, without one, on the town's
// preferred route; one street found fills the side, none opens the list.
TEST(DireccionesAlbaranServer, TypedPatternsReachTheServerByteForByte)
{
    MessageBoxRecorder cajas(QMessageBox::Ok);
    NotaEnDemo n;
    ASSERT_TRUE(n.demo.conectado);
    ASSERT_TRUE(n.activo);
    ASSERT_EQ(n.campo(u"V_COD_RUTA"_s), u"R01"_s);
    // Every text typed here is shorter than the minimum: Enter looks up directly.
    SesionActiva.TamMinBusqAsist = 20;
    n.control(u"edCodPobOri"_s)->setText(u"11"_s);
    n.control(u"edCodPobDes"_s)->setText(u"11"_s);
    n.form->Albaran().PoblacionCallejeroOrigen = n.form->Albaran().PoblacionCallejeroDestino = true;
    const struct {
        const char* nombre;
        QString caja;
        QString texto;
        bool conRuta;
        QString fragmento;
        QStringList listas;
    } casos[]{
        {"recipient's town", u"bebdPobDes"_s, u"O'Donnell"_s, true,
         u"CONS_POBLA_CAN: where V_POB like 'O''Donnell' order by V_POB, V_COD_PRO, V_CP"_s, {u"O'Donnell|0|población"_s}},
        {"recipient's street", u"bebdDirDes"_s, u"50%"_s, true, u"CONS_CALLES_CAN: where I_COD_POB = 11 and V_NOM_VIA like '50%'"_s + ordenCalles,
         {u"11|I_COD_POB = 11|50%|0"_s}},
        {"sender's street on the route", u"bebdDirOri"_s, u"O'Donnell"_s, true,
         u"CONS_CALLES_CAN: where C.I_COD_POB = 11 and C.V_NOM_VIA like 'O''Donnell' and CR.V_COD_RUTA = 'R01'"_s + ordenCallesRuta,
         {u"11|C.I_COD_POB = 11 and CR.V_COD_RUTA = 'R01'|O'Donnell|0"_s}},
        {"sender's street on the preferred route", u"bebdDirOri"_s, u"de la%"_s, false,
         u"CONS_CALLES_CAN: where C.I_COD_POB = 11 and C.V_NOM_VIA like 'de la%' and (case when CR.V_COD_RUTA = P.V_COD_RUTA_PREF then 1"
         u" else 0 end) = 1"_s + ordenCallesRuta,
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!c.conRuta)
            n.nota().setValue(u"V_COD_RUTA"_s, core::Variant::null());
        n.intro(c.caja, c.texto);
        EXPECT_EQ(n.fragmentos(), QStringList{c.fragmento}) << n.fragmentos().join(u'|').toStdString();
        EXPECT_EQ(n.listas, c.listas) << n.listas.join(u'|').toStdString();
    }
    // The one street of that pattern on the preferred route.
    EXPECT_EQ(n.campo(u"V_DIR_ORI"_s), u"de la Fuente"_s);
    EXPECT_EQ(n.campo(u"V_TIPO_VIA_ORI"_s), u"PZ"_s);
    EXPECT_EQ(n.campo(u"V_CP_ORI"_s), u"28010"_s);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

// The client's towns and streets come from the server with their route: a town its preferred one,
// marked preferred; a street its branch's route, marked when it is its town's preferred one.
TEST(DireccionesAlbaranServer, TheCachedTownsAndStreetsCarryTheirRoute)
{
    NotaEnDemo n;
    ASSERT_TRUE(n.demo.conectado);
    TfcdmConsultas& c = *fcdmConsultas;
    for (MemTable* t : {&c.tbConsPoblaCP, &c.tbConsCallesCP, &c.tbConsPobla, &c.tbConsCalles})
        t->close();
    c.tbConsPobla.open();
    c.tbConsCalles.open();
    const struct {
        const char* pob;
        const char* ruta;
    } poblaciones[]{{"Fuentelsol", "R01"}, {"Monteviejo de Arriba", "R02"}};
    for (const auto& p : poblaciones) {
        SCOPED_TRACE(p.pob);
        ASSERT_TRUE(c.tbConsPobla.locate(u"V_POB"_s, core::Variant(QString::fromUtf8(p.pob))));
        EXPECT_EQ(c.tbConsPobla.value(u"V_COD_RUTA"_s).toString(), QString::fromLatin1(p.ruta));
        EXPECT_TRUE(c.tbConsPobla.value(u"B_RUTA_PREF"_s).toBool());
    }
    // Fuentelsol's "Larga" is served by both branches: only the south's route is its preferred one.
    QStringList larga;
    for (c.tbConsCalles.first(); !c.tbConsCalles.eof(); c.tbConsCalles.next())
        if (c.tbConsCalles.value(u"I_COD_POB"_s).toInt() == 11 && c.tbConsCalles.value(u"V_NOM_VIA"_s).toString() == u"Larga")
            larga << c.tbConsCalles.value(u"V_COD_AGE"_s).toString() + u' ' + c.tbConsCalles.value(u"V_COD_RUTA"_s).toString() + u' ' +
                         (c.tbConsCalles.value(u"B_RUTA_PREF"_s).toBool() ? u"preferida"_s : u"otra"_s);
    larga.sort();
    EXPECT_EQ(larga, (QStringList{u"000001 R01 preferida"_s, u"000002 R02 otra"_s}));
}
