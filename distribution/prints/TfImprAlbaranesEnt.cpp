/*
 * Builds the delivery-note print window and turns its choices into one SQL fragment plus a local
 * sort order. Consulta only reads the controls and returns either the fragment or the message that
 * refuses the print. bImprimirClick shows that message, or reopens the shared tbConsAlbEnt with
 * the fragment, sorts it and runs the chosen report. The constructor makes the widgets, FormCreate
 * then fills the lists and the report combo, and FormShow sets the dates. The two check boxes that
 * govern what is enabled both go through actualizaControles.
 */
#include "distribution/prints/TfImprAlbaranesEnt.h"

#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/VentanaImpresion.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kInformeAlbaranesEnt = u"ConsAlbEnt"_s;

} // namespace

TfImprAlbaranesEnt::TfImprAlbaranesEnt(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fImprAlbaranesEnt"_s);
    setWindowTitle(u"Impresión de albaranes de entrega"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    const RangoFechas rango = CreaRangoFechas(contenido, u" Rango de fechas de entrega "_s);
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    columna->addWidget(rango.grupo);

    auto* listas = new QHBoxLayout();
    Repartidores = CreaListaConTodos(contenido, u" Repartidores "_s, u"chlbRepartidores"_s, u"chbRepartidores"_s, u"Todos"_s);
    chbSinAsignar = new QCheckBox(u"Sin asignar"_s, Repartidores.grupo);
    chbSinAsignar->setObjectName(u"chbSinAsignar"_s);
    chbSinAsignar->setChecked(true);
    // insertWidget exists only on box layouts, so the box goes above the courier list when the
    // group has a vertical layout and is appended to the layout otherwise.
    if (auto* rl = qobject_cast<QVBoxLayout*>(Repartidores.grupo->layout()))
        rl->insertWidget(0, chbSinAsignar);
    else
        Repartidores.grupo->layout()->addWidget(chbSinAsignar);
    SalRuta = CreaListaConTodos(contenido, u" Salida ruta "_s, u"chlbSalRuta"_s, u"chbSalRuta"_s, u"Todas"_s);
    TipoServ = CreaListaConTodos(contenido, u" Tipo servicio "_s, u"chlbTipoServ"_s, u"chbTipoServ"_s, u"Todos"_s);
    listas->addWidget(Repartidores.grupo, 4);
    listas->addWidget(SalRuta.grupo, 3);
    listas->addWidget(TipoServ.grupo, 4);
    columna->addLayout(listas, 1);

    columna->addWidget(CreaCajasOrden(contenido));

    auto* impresion = new QGroupBox(u" Impresión "_s, contenido);
    impresion->setObjectName(u"gbImpresion"_s);
    auto* il = new QHBoxLayout(impresion);
    chbPlantAlbEnt = new QCheckBox(u"Plantilla alb. entr."_s, impresion);
    chbPlantAlbEnt->setObjectName(u"chbPlantAlbEnt"_s);
    chbPlantAlbEnt->setChecked(true);
    icbAlbEnt = new widgets::ImageComboBox(impresion);
    icbAlbEnt->setObjectName(u"icbAlbEnt"_s);
    il->addWidget(chbPlantAlbEnt);
    il->addWidget(icbAlbEnt, 1);
    columna->addWidget(impresion);

    AnadeBotonesImprimirCerrar(contenido, *columna, bImprimir, bCerrar, [this] { bImprimirClick(); });
    setContenido(contenido);
    resize(800, 540);

    connect(chbSinAsignar, &QCheckBox::toggled, this, [this] { actualizaControles(); });
    connect(chbPlantAlbEnt, &QCheckBox::toggled, this, [this] { actualizaControles(); });
    // The boxes were ticked before their signals were connected, so this call brings the other
    // controls into step. It dereferences bImprimir, which is null until
    // AnadeBotonesImprimirCerrar has run.
    actualizaControles();
}

TfImprAlbaranesEnt::~TfImprAlbaranesEnt()
{
    // The table belongs to the shared data module, not to the window, so the rows of the last
    // print are let go here, provided the module pointer is still set.
    if (fcdmConsultas)
        fcdmConsultas->tbConsAlbEnt.close();
}

// --- create and show steps ---

void TfImprAlbaranesEnt::FormCreate()
{
    TfFormBase::FormCreate();
    CargaListaConTodos(fcdmMantenimientos->tbRepartidores, Repartidores);
    CargaListaConTodos(fcdmConsultas->tbConsSalRuta, SalRuta, u"V_DES"_s);
    CargaListaConTodos(fcdmConsultas->tbConsTipoServ, TipoServ, u"V_DES"_s);
    CargaComboInformes(kInformeAlbaranesEnt, *icbAlbEnt, true);
    icbAlbEnt->setValue(0);
    actualizaControles();
}

void TfImprAlbaranesEnt::FormShow()
{
    TfFormBase::FormShow();
    RangoFechasHoy(*cdeDesde, *cdeHasta);
}

void TfImprAlbaranesEnt::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasImpresion(*this, {cdeDesde, cdeHasta},
                    {chbSinAsignar, Repartidores.todos, Repartidores.lista, SalRuta.todos, SalRuta.lista, TipoServ.todos, TipoServ.lista,
                     chbCP, chbPoblacion, chbDireccion, chbDestinatario, chbFecHoraAsig, chbUltDireccion, chbPlantAlbEnt},
                    bImprimir, bCerrar);
}

// "Sin asignar" sets the courier list aside; the print needs the template box.
void TfImprAlbaranesEnt::actualizaControles()
{
    const bool lista = !chbSinAsignar->isChecked();
    Repartidores.todos->setEnabled(lista);
    Repartidores.lista->setEnabled(lista);
    bImprimir->setEnabled(chbPlantAlbEnt->isChecked());
}

// --- commands ---

ConsultaAlbaranesEnt TfImprAlbaranesEnt::Consulta() const
{
    ConsultaAlbaranesEnt c;
    if (!cdeDesde->date() || !cdeHasta->date()) {
        // The message carries the control at fault: the end date when the start is filled in,
        // otherwise the start date, also when both are blank.
        c.mensaje = FilterMessage{rsgInformacion.text(), u"Debe indicar un rango de fechas"_s, cdeDesde->date() ? cdeHasta : cdeDesde};
        return c;
    }
    // Started with And, the text brings its own leading "and" and can be joined directly behind
    // the branch condition below.
    QueryFragment condiciones(QueryFragment::Start::And);
    const QString vacio = querytext::quoted(QString());
    if (chbSinAsignar->isChecked())
        condiciones.add(u"(isnull(E.V_COD_REP, "_s + vacio + u") = "_s + vacio + u')');
    else if (Repartidores.todos->isChecked())
        condiciones.add(u"(isnull(E.V_COD_REP, "_s + vacio + u") <> "_s + vacio + u')');
    else
        condiciones.addCodes(u"E.V_COD_REP"_s, Repartidores.lista->checkedCodes(), false, u"Debe indicar al menos un repartidor"_s);
    // Here the "all" box is passed along with the codes, and the text is the refusal for a list
    // with nothing ticked.
    condiciones.addCodes(u"E.V_COD_SAL_RUTA"_s, SalRuta.lista->checkedCodes(), SalRuta.todos->isChecked(),
                         u"Debe indicar al menos una salida ruta"_s);
    condiciones.addCodes(u"E.V_COD_TIPO_SERV"_s, TipoServ.lista->checkedCodes(), TipoServ.todos->isChecked(),
                         u"Debe indicar al menos un tipo de servicio"_s);
    condiciones.setVisibility(FiltroVisibilidadEnvios(u"E"_s));
    if (!condiciones.isValid()) {
        // Several lists may be empty at once; only the first message is returned.
        c.mensaje = condiciones.messages().first();
        return c;
    }
    const OrdenAlbaranes orden = Orden();
    c.orden = orden.campos;
    // The parts are the date range, the session's branch as destination, the conditions with their
    // own "and", and the order clause, which SQL needs at the end.
    c.addSql = u" ("_s + querytext::dateBetween(u"E.D_FEC_ENTR"_s, cdeDesde->date()->date(), cdeHasta->date()->date()) + u") and "_s
               + querytext::equals(u"E.V_COD_AGE_DES"_s, SesionActiva.CodAgencia) + condiciones.text() + orden.clausula;
    return c;
}

void TfImprAlbaranesEnt::bImprimirClick()
{
    const ConsultaAlbaranesEnt consulta = Consulta();
    if (consulta.mensaje) {
        showFilterMessage(*consulta.mensaje);
        return;
    }
    dataset::MemTable& notas = fcdmConsultas->tbConsAlbEnt;
    // Closed first so that open fetches again with the new AddSQL instead of keeping the rows of
    // an earlier print.
    notas.close();
    notas.setParam(u"AddSQL"_s, consulta.addSql);
    notas.open();
    const QString ordenAnterior = notas.indexFieldNames();
    // The table is shared, so its previous order is put back on every way out, including the early
    // return below and an exception from the report.
    const auto restaura = qScopeGuard([&notas, ordenAnterior] { notas.setIndexFieldNames(ordenAnterior); });
    notas.setIndexFieldNames(consulta.orden);
    // The button is disabled without the template box, but this public method can also be called
    // directly; the notes are then loaded and no report runs.
    if (!chbPlantAlbEnt->isChecked())
        return;
    ImprimeInforme(kInformeAlbaranesEnt, nullptr, InformeElegido(*icbAlbEnt), false, true, false, false);
}
