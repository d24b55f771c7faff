// The cancelled shipments report: its fragment byte for byte, and the window on the demo over
// HTTP, its rights and its texts.
#include "reports/shipments/cancelled/TfInfEnviosAnul.h"

#include "base/appGlobales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/shipments/cancelled/PaginasInfEnviosAnul.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

QString dia(int desdeHoy)
{
    return QDate::currentDate().addDays(desdeHoy).toString(u"yyyyMMdd"_s);
}

FiltroInfEnviosAnul hoy()
{
    FiltroInfEnviosAnul f;
    f.desde = f.hasta = QDate::currentDate();
    return f;
}

// The range of today's transit, as every case below begins.
QString rangoHoy(const QString& columna = u"E.D_FECHA"_s)
{
    return u" where %1 >= '%2' and %1 < '%3'"_s.arg(columna, dia(0), dia(1));
}

const QString kJuntaIncidencias = u" where I.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and I.V_COD_AGE_ORI = E.V_COD_AGE_ORI and I.V_ALBARAN = E.V_ALBARAN"_s;
const QString kIncidencias = u"exists (select I.B_RESUELTA from ENV_INCIDENCIAS I"_s + kJuntaIncidencias;
const QString kSinIncidencias = u"not exists (select I.B_RESUELTA from ENV_INCIDENCIAS I"_s + kJuntaIncidencias + u')';
const QString kJuntaSeguimiento = u" where S.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and S.V_COD_AGE_ORI = E.V_COD_AGE_ORI and S.V_ALBARAN = E.V_ALBARAN"_s;
const QString kSeguimiento = u"exists (select S.B_GRAVE from ENV_SEGUIMIENTO S"_s + kJuntaSeguimiento;
const QString kSinSeguimiento = u"not exists (select S.B_GRAVE from ENV_SEGUIMIENTO S"_s + kJuntaSeguimiento + u')';
const QString kCargos = u"exists (select C.V_COD from CARGOS C where C.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN)"_s;

} // namespace

// Each date kind's column, the next day as the "<" bound, every date as 'yyyymmdd'; a missing
// bound and empty lists each leave their message, in the builders' order.
TEST(ConsultaInfEnviosAnul, TheDatesTheListsAndTheirMessages)
{
    const struct {
        const char* que;
        std::function<void(FiltroInfEnviosAnul&)> prepara;
        QString fragmento;
        QStringList mensajes;
    } casos[] = {
        {"transit today", [](FiltroInfEnviosAnul&) {}, rangoHoy(), {}},
        {"documentation", [](FiltroInfEnviosAnul& f) { f.fecha = FechaEnviosAnul::Documentacion; }, rangoHoy(u"E.D_FEC_HORA_ALTA"_s), {}},
        {"delivery over a week",
         [](FiltroInfEnviosAnul& f) {
             f.fecha = FechaEnviosAnul::Entrega;
             f.desde = QDate::currentDate().addDays(-7);
         },
         u" where E.D_FEC_ENTR >= '%1' and E.D_FEC_ENTR < '%2'"_s.arg(dia(-7), dia(1)),
         {}},
        {"two origins, one destination, a service",
         [](FiltroInfEnviosAnul& f) {
             f.ageOri = {false, {u"000001"_s, u"000002"_s}};
             f.ageDes = {false, {u"000002"_s}};
             f.tipoServ = {false, {u"24"_s}};
         },
         rangoHoy() + u" and (E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_ORI = '000002') and (E.V_COD_AGE_DES = '000002')"
                      " and (E.V_COD_TIPO_SERV = '24')"_s,
         {}},
        {"a quote in a code", [](FiltroInfEnviosAnul& f) { f.ageCargo = {false, {u"0'1"_s}}; },
         rangoHoy() + u" and (E.V_COD_AGE_CARGO = '0''1')"_s, {}},
        {"no from, every list empty",
         [](FiltroInfEnviosAnul& f) {
             f.desde.reset();
             f.ageCargo = f.ageOri = f.ageDes = f.tipoServ = {false, {}};
         },
         QString(),
         {u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos una agencia de cargo"_s, u"Debe indicar al menos una agencia de origen"_s,
          u"Debe indicar al menos una agencia de destino"_s, u"Debe indicar al menos un tipo de servicio"_s}},
        {"the visibility last", [](FiltroInfEnviosAnul& f) { f.visibilidad = u" and (E.V_COD_AGE_CARGO = '000001')"_s; f.campo5 = ThreeWay::No; },
         rangoHoy() + u" and E.B_CAMPO_5 = 0 and (E.V_COD_AGE_CARGO = '000001')"_s, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        FiltroInfEnviosAnul f = hoy();
        c.prepara(f);
        const QueryFragment q = ConsultaInfEnviosAnul(f);
        QStringList mensajes;
        for (const FilterMessage& m : q.messages())
            mensajes << m.text;
        EXPECT_EQ(mensajes, c.mensajes);
        if (c.mensajes.isEmpty()) {
            EXPECT_EQ(q.text(), c.fragmento);
        }
    }
}

// Two custom-field rows make one bracketed group joined by the first row's connector, the last
// row's dropped, a quote doubled.
TEST(ConsultaInfEnviosAnul, TheCustomFieldsMakeOneGroup)
{
    FiltroInfEnviosAnul f = hoy();
    f.campos = {{0, CriterioCondicion::Contiene, u"O'Neill"_s, Connector::Or}, {1, CriterioCondicion::EsIgual, u"X"_s, Connector::And},
                {2, CriterioCondicion::ComienzaPor, QString(), Connector::And}};
    EXPECT_EQ(ConsultaInfEnviosAnul(f).text(), rangoHoy() + u" and (E.V_CAMPO_1 like '%O''Neill%' or E.V_CAMPO_2 = 'X')"_s);
}

// "Otras &tablas": each table's exists / not exists; "Incidencias" and "Seguimiento" with their
// states, "Todos" with a state the rows in that state or none at all.
TEST(ConsultaInfEnviosAnul, TheRelatedTablesExistOrNot)
{
    using T = ThreeWay;
    const auto tabla = [](const QString& seleccion, const QString& nombre, const QString& alias) -> QString {
        return u"select "_s + seleccion + u" from "_s + nombre + u' ' + alias + u" where "_s + alias + u".V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and "_s
               + alias + u".V_COD_AGE_ORI = E.V_COD_AGE_ORI and "_s + alias + u".V_ALBARAN = E.V_ALBARAN"_s;
    };
    const struct {
        const char* que;
        std::function<void(FiltroInfEnviosAnul&)> prepara;
        QString condicion;
    } casos[] = {
        {"every combo Todos", [](FiltroInfEnviosAnul&) {}, QString()},
        {"with charges", [](FiltroInfEnviosAnul& f) { f.cargos = T::Yes; }, kCargos},
        {"without charges", [](FiltroInfEnviosAnul& f) { f.cargos = T::No; }, u"not "_s + kCargos},
        {"with POD", [](FiltroInfEnviosAnul& f) { f.pod = T::Yes; }, u"exists ("_s + tabla(u"P.V_COD_AGE_CARGO"_s, u"ENV_POD"_s, u"P"_s) + u')'},
        {"without traceability", [](FiltroInfEnviosAnul& f) { f.trazabilidad = T::No; },
         u"not exists ("_s + tabla(u"T.V_COD_AGE_CARGO"_s, u"ENV_TRAZ"_s, u"T"_s) + u')'},
        {"with courier traceability", [](FiltroInfEnviosAnul& f) { f.trazabilidadRep = T::Yes; },
         u"exists ("_s + tabla(u"TR.V_COD_AGE_CARGO"_s, u"ENV_TRAZ_REP"_s, u"TR"_s) + u')'},
        {"with incidents", [](FiltroInfEnviosAnul& f) { f.incidencias = T::Yes; }, kIncidencias + u')'},
        {"with solved incidents", [](FiltroInfEnviosAnul& f) { f.incidencias = T::Yes; f.resuelta = T::Yes; },
         kIncidencias + u" and I.B_RESUELTA = 1)"_s},
        {"without incidents, whatever Resuelta", [](FiltroInfEnviosAnul& f) { f.incidencias = T::No; f.resuelta = T::Yes; }, kSinIncidencias},
        {"unsolved incidents or none", [](FiltroInfEnviosAnul& f) { f.resuelta = T::No; },
         u"("_s + kIncidencias + u" and I.B_RESUELTA = 0) or "_s + kSinIncidencias + u')'},
        {"serious follow-ups", [](FiltroInfEnviosAnul& f) { f.seguimiento = T::Yes; f.grave = T::Yes; }, kSeguimiento + u" and S.B_GRAVE = 1)"_s},
        {"no follow-ups", [](FiltroInfEnviosAnul& f) { f.seguimiento = T::No; }, kSinSeguimiento},
        {"charges and serious follow-ups or none", [](FiltroInfEnviosAnul& f) { f.cargos = T::Yes; f.grave = T::Yes; },
         kCargos + u" and ("_s + kSeguimiento + u" and S.B_GRAVE = 1) or "_s + kSinSeguimiento + u')'},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        FiltroInfEnviosAnul f = hoy();
        c.prepara(f);
        EXPECT_EQ(ConsultaInfEnviosAnul(f).text(), c.condicion.isEmpty() ? rangoHoy() : rangoHoy() + u" and "_s + c.condicion);
    }
}
