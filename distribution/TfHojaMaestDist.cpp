/*
 * Asks for an assignment date range, couriers, last states and route departures, and prints the
 * distribution master sheet for them. FormCreate loads the three lists and the default dates; on
 * printing, Consulta turns the controls into a query fragment that bImprimirClick passes to a
 * shared table before running the report. That table lives in the data module fcdmConsultas, not
 * in the window, so its sort order is restored after printing and the destructor closes it.
 */
#include "distribution/TfHojaMaestDist.h"

#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kNavegaHojaMaest = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// Gives a blank editor as empty text, so the report shows nothing for an open end of the range.
QString textoFechaHojaMaest(const widgets::DateEdit& fecha)
{
    return fecha.date() ? fecha.date()->date().toString(u"dd/MM/yyyy"_s) : QString();
}

} // namespace

TfHojaMaestDist::TfHojaMaestDist(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fHojaMaestDist"_s);
    setWindowTitle(u"Hoja maestra de distribución"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    // The helper builds the group and both editors; the window keeps the editors to read them
    // later.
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

    auto* botones = new QHBoxLayout();
    botones->addStretch(1);
    bImprimir = new QPushButton(u"Imprimir"_s, contenido);
    bImprimir->setObjectName(u"bImprimir"_s);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    botones->addWidget(bImprimir);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    setContenido(contenido);
    resize(720, 420);

    connect(bImprimir, &QPushButton::clicked, this, [this] {
        // The command runs only while the button is visible and enabled, even if the click was
        // raised by code.
        if (bImprimir->isVisible() && bImprimir->isEnabled())
            EjecutaComando([this] { bImprimirClick(); });
    });
    connect(bCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

TfHojaMaestDist::~TfHojaMaestDist()
{
    // The data module may already be gone when the window is destroyed, hence the test.
    if (fcdmConsultas)
        fcdmConsultas->tbConsHojaMaestDist.close();
}

void TfHojaMaestDist::FormCreate()
{
    TfFormBase::FormCreate();
    // The couriers use the helper's default description field; the other two lists name V_DES.
    CargaListaConTodos(fcdmMantenimientos->tbRepartidores, Repartidores);
    CargaListaConTodos(fcdmConsultas->tbConsTipoEstados, UltEst, u"V_DES"_s);
    CargaListaConTodos(fcdmConsultas->tbConsSalRuta, SalRuta, u"V_DES"_s);
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta}) {
        // Only a blank date becomes today, so a date set earlier is kept.
        if (!fecha->date())
            fecha->setDate(hoy);
    }
}

void TfHojaMaestDist::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kNavegaHojaMaest);
    for (const ListaConTodos* l : {&Repartidores, &UltEst, &SalRuta}) {
        setAyudaTeclado(l->todos, u"[Espacio] Marcar/Desmarcar"_s);
        setAyudaTeclado(l->lista, u"[Espacio] Marcar/Desmarcar"_s);
    }
    setAyudaTeclado(bImprimir, u"[Intro] Imprimir, "_s + rsgTeclasCerrar.text());
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cerrar"_s);
}

// Builds the whole filter from the controls without running it. Problems such as a list with
// nothing chosen are gathered in the fragment, and the caller tests isValid() before using the
// text.
QueryFragment TfHojaMaestDist::Consulta() const
{
    QueryFragment f;
    f.addDateRange(u"E.D_FEC_HORA_ASIG_REP"_s, *cdeDesde, *cdeHasta, DateRange::DayTimes);
    f.add(querytext::equals(u"V_COD_AGE_DES"_s, SesionActiva.CodAgencia));
    // Both the ticked codes and the "all" box are passed, along with the message for when neither
    // gives a choice.
    f.addCodes(u"E.V_COD_REP"_s, Repartidores.lista->checkedCodes(), Repartidores.todos->isChecked(),
               u"Debe indicar al menos un repartidor"_s);
    f.addCodes(u"UE.V_COD_TIPO_EST"_s, UltEst.lista->checkedCodes(), UltEst.todos->isChecked(), u"Debe indicar al menos un estado"_s);
    f.addCodes(u"E.V_COD_SAL_RUTA"_s, SalRuta.lista->checkedCodes(), SalRuta.todos->isChecked(),
               u"Debe indicar al menos una salida ruta"_s);
    // Keeps out shipments with no courier, null or blank, which matters when every courier is
    // accepted.
    f.add(u"(isnull(V_COD_REP, '') <> '')"_s);
    f.setVisibility(FiltroVisibilidadEnvios(u"E"_s));
    return f;
}

void TfHojaMaestDist::bImprimirClick()
{
    const QueryFragment consulta = Consulta();
    // An invalid filter stops here, before the shared table is closed or changed.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    dataset::MemTable& hoja = fcdmConsultas->tbConsHojaMaestDist;
    // Closed first, so that open() runs the query with the new parameters.
    hoja.close();
    hoja.setParam(u"V_COD_AGE_DES"_s, SesionActiva.CodAgencia);
    hoja.setParam(u"AddSQL"_s, consulta.text());
    hoja.open();
    const QString ordenAnterior = hoja.indexFieldNames();
    // Restores the order on leaving the function, after the report has run over the sorted rows or
    // if something throws on the way.
    const auto restaura = qScopeGuard([&hoja, ordenAnterior] { hoja.setIndexFieldNames(ordenAnterior); });
    hoja.setIndexFieldNames(u"V_COD_TIPO_SERV"_s);
    // The report is loaded before its texts are assigned, and printed last, so the dates reach the
    // loaded report.
    CargaInforme(u"ConsDist"_s, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, textoFechaHojaMaest(*cdeDesde));
    AsignaTextoInforme(u"mMemoHasta"_s, textoFechaHojaMaest(*cdeHasta));
    AsignaTextoInforme(u"mMemoFecha"_s, u"Fecha entrega"_s);
    ImprimeInforme(u"ConsDist"_s, nullptr, 0, false, true, true, false);
}
