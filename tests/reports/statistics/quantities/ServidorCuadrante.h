/*
 * Starts a VeldaServer on a small seed of branches, service types and shipments, logs a
 * DataModules in against it, and offers a helper that reads one pivot table as text. The
 * constructor brings the server up, points the HTTP channel at it, logs in and then fills the
 * global SesionActiva for the chosen user. After that, trae turns a row, column and quantity
 * choice into a December query, while other tests can work on the same logged-in modules through
 * d. SesionActiva is shared, so a later instance overwrites the user set by an earlier one.
 */
#pragma once

// The quantities pivot's fixture on the stand-in: a few shipments summed by hand, and the data
// modules logged in as a branch user, a regional administrator or an administrator of it.
#include "reports/statistics/quantities/FiltroEstCuadrCant.h"
#include "reports/statistics/quantities/TablasEstCuadrCant.h"

#include "base/appGlobales.h"
#include "data/AppComCanales.h"
#include "data/FiltrosVisibilidad.h"
#include "tests/support/ContractRegistration.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <memory>

namespace cuadrante {

using namespace Qt::Literals::StringLiterals;

// Five shipments of December 2026 between the branches 000021 and 000022 (centre 000020) and 000031
// (centre 000030), and one of November.
inline const QString kSemillaCuadrante = uR"(row	AGENCIAS	V_COD=000020	V_NOM=Centro Levante	V_COD_CR=000020
row	AGENCIAS	V_COD=000021	V_NOM=Agencia Valencia	V_COD_CR=000020
row	AGENCIAS	V_COD=000022	V_NOM=Agencia Alicante	V_COD_CR=000020
row	AGENCIAS	V_COD=000030	V_NOM=Centro Noroeste	V_COD_CR=000030
row	AGENCIAS	V_COD=000031	V_NOM=Agencia Vigo	V_COD_CR=000030
row	CONS_TIPO_SERV	V_COD=24	V_DES=Entrega en 24 horas	B_ACTIVO=1
row	CONS_TIPO_SERV	V_COD=48	V_DES=Entrega en 48 horas	B_ACTIVO=1
row	ENVIOS	V_COD_AGE_CARGO=000021	V_COD_AGE_ORI=000021	V_ALBARAN=0000000001	D_FECHA=2026-12-10T00:00:00	V_COD_AGE_DES=000022	V_COD_TIPO_SERV=24	V_TIPO_ENV=R	I_BUL=2	F_PESO_ORI=1.5	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000021	V_COD_AGE_ORI=000021	V_ALBARAN=0000000002	D_FECHA=2026-12-11T00:00:00	V_COD_AGE_DES=000031	V_COD_TIPO_SERV=48	V_TIPO_ENV=N	I_BUL=3	F_PESO_ORI=10.25	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000022	V_COD_AGE_ORI=000021	V_ALBARAN=0000000003	D_FECHA=2026-12-12T00:00:00	V_COD_AGE_DES=000021	V_COD_TIPO_SERV=24	V_TIPO_ENV=R	I_BUL=1	F_PESO_ORI=4	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000031	V_COD_AGE_ORI=000031	V_ALBARAN=0000000004	D_FECHA=2026-12-15T00:00:00	V_COD_AGE_DES=000022	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	I_BUL=5	F_PESO_ORI=7.5	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000031	V_COD_AGE_ORI=000031	V_ALBARAN=0000000005	D_FECHA=2026-12-20T00:00:00	V_COD_AGE_DES=000031	V_COD_TIPO_SERV=48	V_TIPO_ENV=L	I_BUL=4	F_PESO_ORI=2	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000022	V_COD_AGE_ORI=000022	V_ALBARAN=0000000006	D_FECHA=2026-11-30T00:00:00	V_COD_AGE_DES=000022	V_COD_TIPO_SERV=24	V_TIPO_ENV=L	I_BUL=1	F_PESO_ORI=0.75	B_ANULADO=0
login	lev	kind=user	cod=LEV01	nom=Agencia Valencia	pass=demo	age=000021	tipo=1	multidel=0
login	crlev	kind=user	cod=CRL01	nom=Centro Levante	pass=demo	age=000020	tipo=2	multidel=0
login	adm	kind=user	cod=ADM01	nom=Administración	pass=demo	age=000020	tipo=3	multidel=1
)"_s;

// The three texts repeat cod, tipo and age of a login line in kSemillaCuadrante, and nothing
// compares them: a change on one side must be made on the other.
struct QuienCuadrante {
    const char* usuario;
    const char* tipo;
    const char* agencia;
};
inline const QuienCuadrante kAgencia{"LEV01", "1", "000021"};
inline const QuienCuadrante kRegional{"CRL01", "2", "000020"};
inline const QuienCuadrante kAdmin{"ADM01", "3", "000020"};

// The stand-in with the fixture and the data modules logged in as one of its users, the session
// record as the login leaves it.
struct ServidorCuadrante {
    explicit ServidorCuadrante(const QuienCuadrante& quien, const QString& masSemilla = QString())
    {
        testsupport::VeldaServer::Options o;
        // The base seed ends in a line break, so masSemilla can begin directly with its first row;
        // its shipments may name the branches and service types already seeded.
        o.seed = kSemillaCuadrante + masSemilla;
        server = std::make_unique<testsupport::VeldaServer>(o);
        setDirectorioAplicacion(dir.path());
        d = std::make_unique<DataModules>();
        // The address exists once the server is running and must be set before loginDemo, which
        // talks through this client.
        d->client.canalHTTP->setTargetUrl(server->binUrl());
        CanalPrincipal();
        // The result is kept instead of asserted, because a gtest ASSERT cannot return from a
        // constructor; whoever builds the fixture checks entrado.
        entrado = clienttest::loginDemo(d->client, nullptr, nullptr, QString::fromLatin1(quien.usuario));
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = QString::fromLatin1(quien.tipo);
        SesionActiva.CodAgencia = QString::fromLatin1(quien.agencia);
        // One centre serves the three users: 000021 belongs to 000020, and the other two log in at
        // 000020 itself.
        SesionActiva.CodCentroRegional = u"000020"_s;
    }

    // The rows of the pair's table, "row code|column code=quantity" in the server's order.
    QString trae(int filas, int columnas, int datos)
    {
        FiltroEstCuadrCant f;
        f.desde = QDate(2026, 12, 1);
        f.hasta = QDate(2026, 12, 31);
        f.filas = filas;
        f.columnas = columnas;
        f.datos = datos;
        // Without local shipments, number 5 (type L, 000031 to itself) would drop out of the sums;
        // number 6, also L, is left out by its November date.
        f.local = true;
        f.visibilidad = FiltroVisibilidadEnvios(QString());
        const ConsultaEstCuadrCant c = ConsultaCuadrante(f);
        EXPECT_NE(c.tabla, nullptr);
        // The null check is repeated because EXPECT carries on after a failure, and ASSERT is not
        // usable in a function that returns a value.
        if (!c.tabla)
            return {};
        dataset::MemTable* t = d->consultas.findTable(QString::fromUtf16(c.tabla->componente));
        // A table left open by an earlier call is closed first, so that open sends a new request
        // with this fragment.
        t->close();
        t->setParam(u"AddSQL"_s, c.consulta.text());
        t->open();
        const auto log = server->callLog();
        EXPECT_EQ(log.last().method, u"TraeRegAddSql"_s);
        EXPECT_EQ(log.last().detail, QString(QString::fromUtf16(c.tabla->tabla) + u':' + c.consulta.text()))
            << "the table and its fragment byte for byte";
        QStringList filasLeidas;
        // The lower dimension index comes first in the text whichever axis it was chosen for:
        // trae(0, 1, 0) and trae(1, 0, 0) both put the charge branch before the bar and the origin
        // after it.
        const QString a = ColumnaDimension(std::min(filas, columnas));
        const QString b = ColumnaDimension(std::max(filas, columnas));
        // Six characters are exactly a branch code, so "000021 Agencia Valencia" becomes "000021";
        // a shorter code keeps the start of what follows it.
        for (t->first(); !t->eof(); t->next())
            filasLeidas.append(t->value(a).toString().left(6) + u'|' + t->value(b).toString().left(6) + u'='
                               + t->value(ColumnaCantidad(datos)).toString());
        return filasLeidas.join(u' ');
    }

    // Members are destroyed from the last to the first: the data modules go before the server they
    // talk to, and both before the directory and the registration.
    testsupport::ContractRegistration registration;
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::VeldaServer> server;
    std::unique_ptr<DataModules> d;
    bool entrado = false;
};

} // namespace cuadrante
