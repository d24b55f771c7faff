/*
 * Prints the master sheet of the active branch's shipments from the choices made in the window.
 * FormCreate fills the three check lists and sets the dates, Consulta turns the choices into a
 * query fragment, and bImprimirClick opens the table with that fragment and hands it to the report
 * "ConsDist". The table belongs to the shared data module and not to the window, so its index is
 * put back after printing and its rows are released when the window is destroyed.
 */
#include "distribution/prints/TfHojaMaestDist.h"

#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/VentanaImpresion.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QString textoFechaHojaMaest(const widgets::DateEdit& fecha)
{
    // A cleared date gives an empty text, so the report can be filled without checking the editor
    // first.
    return fecha.date() ? fecha.date()->date().toString(u"dd/MM/yyyy"_s) : QString();
}

} // namespace

TfHojaMaestDist::TfHojaMaestDist(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fHojaMaestDist"_s);
    setWindowTitle(u"Hoja maestra de distribución"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    const RangoFechas rango = CreaRangoFechas(contenido, u" Rango de fechas de asignación"_s);
    QGroupBox* fechas = rango.grupo;
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    columna->addWidget(fechas);

    auto* listas = new QHBoxLayout();
    Repartidores = CreaListaConTodos(contenido, u" Repartidores "_s, u"chlbRepartidores"_s, u"chbRepartidores"_s, u"Todos"_s);
    UltEst = CreaListaConTodos(contenido, u" Último Estado "_s, u"chlbUltEst"_s, u"chbUltEst"_s, u"Todos"_s);
    SalRuta = CreaListaConTodos(contenido, u" Salida Ruta "_s, u"chlbSalRuta"_s, u"chbSalRuta"_s, u"Todas"_s);
    listas->addWidget(Repartidores.grupo, 1);
    listas->addWidget(UltEst.grupo, 1);
    listas->addWidget(SalRuta.grupo, 1);
    columna->addLayout(listas, 1);

    AnadeBotonesImprimirCerrar(contenido, *columna, bImprimir, bCerrar, [this] { bImprimirClick(); });
    setContenido(contenido);
    resize(720, 420);
}

TfHojaMaestDist::~TfHojaMaestDist()
{
    // The data module can already be gone when the window is destroyed, for example while the
    // application shuts down, hence the check.
    if (fcdmConsultas)
        fcdmConsultas->tbConsHojaMaestDist.close();
}

void TfHojaMaestDist::FormCreate()
{
    TfFormBase::FormCreate();
    CargaListaConTodos(fcdmMantenimientos->tbRepartidores, Repartidores);
    CargaListaConTodos(fcdmConsultas->tbConsTipoEstados, UltEst, u"V_DES"_s);
    CargaListaConTodos(fcdmConsultas->tbConsSalRuta, SalRuta, u"V_DES"_s);
    RangoFechasHoy(*cdeDesde, *cdeHasta);
}

void TfHojaMaestDist::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasImpresion(*this, {cdeDesde, cdeHasta},
                    {Repartidores.todos, Repartidores.lista, UltEst.todos, UltEst.lista, SalRuta.todos, SalRuta.lista}, bImprimir,
                    bCerrar);
}

QueryFragment TfHojaMaestDist::Consulta() const
{
    QueryFragment f;
    f.addDateRange(u"E.D_FEC_HORA_ASIG_REP"_s, *cdeDesde, *cdeHasta, DateRange::DayTimes);
    // The branch always comes from the session; the window offers no choice of it.
    f.add(querytext::equals(u"V_COD_AGE_DES"_s, SesionActiva.CodAgencia));
    f.addCodes(u"E.V_COD_REP"_s, Repartidores.lista->checkedCodes(), Repartidores.todos->isChecked(),
               u"Debe indicar al menos un repartidor"_s);
    f.addCodes(u"UE.V_COD_TIPO_EST"_s, UltEst.lista->checkedCodes(), UltEst.todos->isChecked(), u"Debe indicar al menos un estado"_s);
    f.addCodes(u"E.V_COD_SAL_RUTA"_s, SalRuta.lista->checkedCodes(), SalRuta.todos->isChecked(),
               u"Debe indicar al menos una salida ruta"_s);
    f.add(u"(isnull(V_COD_REP, '') <> '')"_s);
    f.setVisibility(FiltroVisibilidadEnvios(u"E"_s));
    return f;
}

void TfHojaMaestDist::bImprimirClick()
{
    const QueryFragment consulta = Consulta();
    // Checked before the table is touched, so an incomplete choice leaves the rows of the last
    // print as they were.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    dataset::MemTable& hoja = fcdmConsultas->tbConsHojaMaestDist;
    hoja.close();
    hoja.setParam(u"V_COD_AGE_DES"_s, SesionActiva.CodAgencia);
    // Both parameters are set between close and open, because the query is run with the values in
    // place when the table opens.
    hoja.setParam(u"AddSQL"_s, consulta.text());
    hoja.open();
    const QString ordenAnterior = hoja.indexFieldNames();
    // The guard holds its own copy of the earlier index and restores it on every way out, also
    // when the report throws.
    const auto restaura = qScopeGuard([&hoja, ordenAnterior] { hoja.setIndexFieldNames(ordenAnterior); });
    hoja.setIndexFieldNames(u"V_COD_TIPO_SERV"_s);
    // The report is loaded first so that the date texts below have a loaded report to go into;
    // printing comes last.
    CargaInforme(u"ConsDist"_s, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, textoFechaHojaMaest(*cdeDesde));
    AsignaTextoInforme(u"mMemoHasta"_s, textoFechaHojaMaest(*cdeHasta));
    AsignaTextoInforme(u"mMemoFecha"_s, u"Fecha entrega"_s);
    ImprimeInforme(u"ConsDist"_s, nullptr, 0, false, true, true, false);
}
