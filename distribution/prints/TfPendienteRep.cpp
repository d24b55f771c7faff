/*
 * Turns a delivery date range, a choice of couriers and a deposit state into a query, and prints
 * the result as the ConsPendienRep report. FormCreate loads the couriers and FormShow sets the
 * dates. On printing, Consulta gathers the conditions or the messages of the failed checks, and
 * bImprimirClick opens tbConsPendienteRep with them and fills the report's memos. That table
 * belongs to the shared fcdmConsultas, so its index order is put back after printing and it is
 * closed with the form.
 */
#include "distribution/prints/TfPendienteRep.h"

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
#include "platform/widgets/RadioGroup.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QString textoFechaPendienteRep(const widgets::DateEdit& fecha)
{
    // An empty date gives an empty text, so the optional is tested before it is dereferenced.
    return fecha.date() ? fecha.date()->date().toString(u"dd/MM/yyyy"_s) : QString();
}

// The condition of each state: the kinds with an amount, deposited or not.
QString condicionEstadoPendienteRep(const QString& ingreso)
{
    // arg() replaces all three %1 marks with the same test, and each amount is paired with the
    // date of its own alias. A shipment with F_REEMBOLSO 10 deposited and F_PORTE_DEB 5 not
    // deposited therefore meets both the "is not null" and the "is null" condition, and appears
    // under either state.
    return u"((E.F_REEMBOLSO <> 0 and EA.D_FEC_ING %1) or (E.F_PORTE_DEB <> 0 and EA2.D_FEC_ING %1) or "
           "(E.F_COB_CLI <> 0 and EA3.D_FEC_ING %1))"_s.arg(ingreso);
}

} // namespace

TfPendienteRep::TfPendienteRep(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fPendienteRep"_s);
    setWindowTitle(u"Pendiente por repartidores"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    const RangoFechas rango = CreaRangoFechas(contenido, u" Rango de fechas de entrega "_s);
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    Repartidores = CreaListaConTodos(contenido, u" Repartidores "_s, u"chlbRepartidores"_s, u"chbRepartidores"_s, u"Todos"_s);
    rgEstado = new widgets::RadioGroup(u" Estado "_s, contenido);
    rgEstado->setObjectName(u"rgEstado"_s);
    // The items must stay in the order of the Estado enum, because Consulta compares the selected
    // index with its values.
    for (const QString& item : {u"Ingresados"_s, u"Pendientes de ingreso"_s, u"Todos"_s})
        rgEstado->addItem(item);
    rgEstado->setItemIndex(Todos);
    auto* filas = new QHBoxLayout();
    auto* izquierda = new QVBoxLayout();
    izquierda->addWidget(rango.grupo);
    izquierda->addWidget(rgEstado);
    izquierda->addStretch(1);
    filas->addLayout(izquierda, 1);
    filas->addWidget(Repartidores.grupo, 1);
    columna->addLayout(filas, 1);

    AnadeBotonesImprimirCerrar(contenido, *columna, bImprimir, bCerrar, [this] { bImprimirClick(); });
    setContenido(contenido);
    resize(620, 400);
    // The dates, then the couriers, then the state.
    setTabOrder(cdeHasta, Repartidores.todos);
    setTabOrder(Repartidores.lista, rgEstado->button(Ingresados));
}

TfPendienteRep::~TfPendienteRep()
{
    // The shared module can already be gone when the form is destroyed, hence the test before
    // closing its table.
    if (fcdmConsultas)
        fcdmConsultas->tbConsPendienteRep.close();
}

void TfPendienteRep::FormCreate()
{
    TfFormBase::FormCreate();
    Repartidores.todos->setChecked(false);
    CargaListaConTodos(fcdmMantenimientos->tbRepartidores, Repartidores);
}

void TfPendienteRep::FormShow()
{
    TfFormBase::FormShow();
    RangoFechasHoy(*cdeDesde, *cdeHasta);
}

void TfPendienteRep::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasImpresion(*this, {cdeDesde, cdeHasta}, {Repartidores.todos, Repartidores.lista}, bImprimir, bCerrar);
}

QueryFragment TfPendienteRep::Consulta() const
{
    QueryFragment f(QueryFragment::Start::And);
    const std::optional<QDate> desde = DiaFecha(*cdeDesde);
    const std::optional<QDate> hasta = DiaFecha(*cdeHasta);
    // A missing date is recorded without returning, so the courier check below still runs and its
    // message can be shown too. The control passed along is the first empty one: cdeDesde if both
    // are empty, cdeHasta if just the end is missing.
    if (!desde || !hasta)
        f.fail(u"Debe indicar un rango de fechas"_s, u"Error"_s, !desde ? cdeDesde : cdeHasta);
    else
        f.add(u'(' + querytext::dateBetween(u"E.D_FEC_ENTR"_s, *desde, *hasta) + u')');
    f.addCodes(u"E.V_COD_REP"_s, Repartidores.lista->checkedCodes(), Repartidores.todos->isChecked(),
               u"Debe indicar al menos un repartidor"_s);
    switch (rgEstado->itemIndex()) {
    case Ingresados:
        f.add(condicionEstadoPendienteRep(u"is not null"_s));
        break;
    case PendientesIngreso:
        f.add(condicionEstadoPendienteRep(u"is null"_s));
        break;
    default:
        f.add(u"(E.F_REEMBOLSO <> 0 or E.F_PORTE_DEB <> 0 or E.F_COB_CLI <> 0)"_s);
        break;
    }
    f.setVisibility(FiltroVisibilidadEnvios(u"E"_s));
    f.setOrder(u" order by E.V_COD_REP, E.D_FEC_ENTR"_s);
    return f;
}

void TfPendienteRep::bImprimirClick()
{
    // Moves the focus before the controls are read, so an editor that takes over its typed text on
    // losing the focus has done so by then.
    focusNextChild();
    const QueryFragment consulta = Consulta();
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    dataset::MemTable& pendiente = fcdmConsultas->tbConsPendienteRep;
    pendiente.close();
    pendiente.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    pendiente.setParam(u"AddSQL"_s, consulta.text());
    pendiente.open();
    const QString ordenAnterior = pendiente.indexFieldNames();
    // Set up before the index changes and holding its own copy of the old order, so the shared
    // table gets it back on any exit from here on.
    const auto restaura = qScopeGuard([&pendiente, ordenAnterior] { pendiente.setIndexFieldNames(ordenAnterior); });
    // Keeps the rows of one courier together for the report.
    pendiente.setIndexFieldNames(u"V_COD_REP"_s);
    const QString clave = u"ConsPendienRep"_s;
    // The report is loaded first because the texts below are assigned to its memos; printing comes
    // last so that it shows them.
    CargaInforme(clave, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, textoFechaPendienteRep(*cdeDesde));
    AsignaTextoInforme(u"mMemoHasta"_s, textoFechaPendienteRep(*cdeHasta));
    AsignaTextoInforme(u"mMemoFecha"_s, u"Fecha entrega"_s);
    ImprimeInforme(clave, nullptr, 0, false, true, true, false);
}
