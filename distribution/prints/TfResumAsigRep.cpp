/*
 * Prints a summary of the shipments assigned to couriers, filtered by assignment date, courier and
 * route exit. FormCreate loads both lists and FormShow sets the dates. On printing, Consulta
 * builds one fragment from the controls, carrying either the conditions or the messages to show;
 * bImprimirClick stops on the messages or opens tbConsResumAsigRep with the text and prints
 * ConsResumRep. The table lives in the shared fcdmConsultas and is closed when the form is
 * destroyed.
 */
#include "distribution/prints/TfResumAsigRep.h"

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

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QString textoFechaResumAsig(const widgets::DateEdit& fecha)
{
    // A date control left empty gives an empty text for the report memo.
    return fecha.date() ? fecha.date()->date().toString(u"dd/MM/yyyy"_s) : QString();
}

} // namespace

TfResumAsigRep::TfResumAsigRep(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fResumAsigRep"_s);
    setWindowTitle(u"Resumen de asignación de reparto"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    // Qt's default tab order follows creation, so building the couriers, then the dates, then the
    // route exits also sets the keyboard order. Moving these calls would change it even with the
    // layout untouched.
    Repartidores = CreaListaConTodos(contenido, u" Repartidores "_s, u"chlbRepartidores"_s, u"chbRepartidores"_s, u"Todos"_s);
    const RangoFechas rango = CreaRangoFechas(contenido, u" Rango de fechas de asignación"_s);
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    SalRuta = CreaListaConTodos(contenido, u" Salida ruta "_s, u"chlbSalRuta"_s, u"chbSalRuta"_s, u"Todas"_s);
    auto* filas = new QHBoxLayout();
    auto* derecha = new QVBoxLayout();
    derecha->addWidget(rango.grupo);
    derecha->addWidget(SalRuta.grupo, 1);
    filas->addWidget(Repartidores.grupo, 1);
    filas->addLayout(derecha, 1);
    columna->addLayout(filas, 1);

    AnadeBotonesImprimirCerrar(contenido, *columna, bImprimir, bCerrar, [this] { bImprimirClick(); });
    setContenido(contenido);
    resize(620, 400);
}

TfResumAsigRep::~TfResumAsigRep()
{
    // Closes the table the form leaves open after printing, unless the shared module has already
    // gone.
    if (fcdmConsultas)
        fcdmConsultas->tbConsResumAsigRep.close();
}

void TfResumAsigRep::FormCreate()
{
    TfFormBase::FormCreate();
    for (const ListaConTodos* l : {&Repartidores, &SalRuta})
        l->todos->setChecked(false);
    CargaListaConTodos(fcdmMantenimientos->tbRepartidores, Repartidores);
    // The route exits pass V_DES explicitly, while the couriers above use the default of that
    // argument.
    CargaListaConTodos(fcdmConsultas->tbConsSalRuta, SalRuta, u"V_DES"_s);
}

void TfResumAsigRep::FormShow()
{
    TfFormBase::FormShow();
    RangoFechasHoy(*cdeDesde, *cdeHasta);
}

void TfResumAsigRep::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasImpresion(*this, {cdeDesde, cdeHasta}, {Repartidores.todos, Repartidores.lista, SalRuta.todos, SalRuta.lista}, bImprimir, bCerrar);
}

QueryFragment TfResumAsigRep::Consulta() const
{
    QueryFragment f(QueryFragment::Start::And);
    const std::optional<QDate> desde = DiaFecha(*cdeDesde);
    const std::optional<QDate> hasta = DiaFecha(*cdeHasta);
    // The column holds a time as well, so the range ends before the day after the last date: 01/03
    // to 03/03 becomes ">= 01/03 and < 04/03", which keeps an assignment made on 03/03 at 18:30.
    // If a date is missing, the failure is recorded and the remaining checks still run.
    if (!desde || !hasta)
        f.fail(u"Debe indicar un rango de fechas"_s, u"Información"_s, !desde ? cdeDesde : cdeHasta);
    else
        f.add(u"(E.D_FEC_HORA_ASIG_REP >= %1 and E.D_FEC_HORA_ASIG_REP < %2)"_s.arg(querytext::dateLiteral(*desde),
                                                                                     querytext::dateLiteral(hasta->addDays(1))));
    f.addCodes(u"E.V_COD_REP"_s, Repartidores.lista->checkedCodes(), Repartidores.todos->isChecked(),
               u"Debe indicar al menos un repartidor"_s);
    f.addCodes(u"E.V_COD_SAL_RUTA"_s, SalRuta.lista->checkedCodes(), SalRuta.todos->isChecked(),
               u"Debe indicar al menos una salida ruta"_s);
    f.setVisibility(FiltroVisibilidadEnvios(u"E"_s));
    // The grouping goes in through setOrder because SQL wants it after all the where conditions,
    // the visibility one included. It yields one row per courier, service type and R.V_NOM.
    f.setOrder(u" group by E.V_COD_REP, E.V_COD_TIPO_SERV, R.V_NOM"_s);
    return f;
}

void TfResumAsigRep::bImprimirClick()
{
    // Leaves the focused control before Consulta reads the form, so that text taken over on focus
    // loss is counted.
    focusNextChild();
    const QueryFragment consulta = Consulta();
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    dataset::MemTable& resumen = fcdmConsultas->tbConsResumAsigRep;
    // The table may still be open from an earlier print; it is closed before the new parameters
    // are set, and opening it then runs with them.
    resumen.close();
    resumen.setParam(u"V_COD_AGE_DES"_s, SesionActiva.CodAgencia);
    resumen.setParam(u"AddSQL"_s, consulta.text());
    resumen.open();
    const QString clave = u"ConsResumRep"_s;
    // Loading precedes the memo texts, which need a loaded report to go into.
    CargaInforme(clave, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, textoFechaResumAsig(*cdeDesde));
    AsignaTextoInforme(u"mMemoHasta"_s, textoFechaResumAsig(*cdeHasta));
    AsignaTextoInforme(u"mMemoFecha"_s, u"Fecha entrega"_s);
    ImprimeInforme(clave, nullptr, 0, false, true, true, false);
}
