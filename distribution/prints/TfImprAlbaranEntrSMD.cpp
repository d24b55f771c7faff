/*
 * Prints the delivery notes of one configured service type together with their parcels. Consulta
 * builds two SQL fragments from the same conditions, one for the notes and one for the parcels,
 * plus the local index. bImprimirClick loads both tables with them, sorts the notes, links the
 * parcels as detail and runs the report with the chosen template. The tables are shared through
 * the data module, so the link and the index are undone after each print.
 */
#include "distribution/prints/TfImprAlbaranEntrSMD.h"

#include "data/FiltrosVisibilidad.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/DataModuleHandlers.h"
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
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kInformeAlbaranSMD = u"AlbaranEntrPDA"_s;
// The three fields that identify a shipment, named alike in both tables, so one text serves for
// both sides of the link.
const QString kEnlaceAlbaranSMD = u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s;

// The three branches of a shipment in the centre's regional centre.
QString centroAlbaranSMD(const QString& centro)
{
    QStringList t;
    // The terms are joined with "or": a shipment belongs to the centre when any one of its three
    // branches does.
    for (const char* columna : {"E.V_COD_AGE_CARGO", "E.V_COD_AGE_ORI", "E.V_COD_AGE_DES"})
        t.append(querytext::equals(u"dbo.FN_CR("_s + QString::fromLatin1(columna) + u')', centro));
    return t.join(u" or "_s);
}

} // namespace

TfImprAlbaranEntrSMD::TfImprAlbaranEntrSMD(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fImprAlbaranEntrSMD"_s);
    setWindowTitle(u"Impresión de albaranes de entrega servicios medio dia"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    const RangoFechas rango = CreaRangoFechas(contenido, u" Rango de fechas de asignación"_s);
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    columna->addWidget(rango.grupo);

    auto* listas = new QHBoxLayout();
    CenReg = CreaListaConTodos(contenido, u" Centros regionales "_s, u"chlbCenReg"_s, u"chbCenReg"_s, u"Todos"_s);
    SalRuta = CreaListaConTodos(contenido, u" Salida ruta "_s, u"chlbSalRuta"_s, u"chbSalRuta"_s, u"Todas"_s);
    listas->addWidget(CenReg.grupo, 1);
    listas->addWidget(SalRuta.grupo, 1);
    columna->addLayout(listas, 1);

    columna->addWidget(CreaCajasOrden(contenido));

    auto* impresion = new QGroupBox(u" Impresión "_s, contenido);
    impresion->setObjectName(u"gbImpresion"_s);
    auto* il = new QHBoxLayout(impresion);
    icbAlbEnt = new widgets::ImageComboBox(impresion);
    icbAlbEnt->setObjectName(u"icbAlbEnt"_s);
    auto* plantilla = new QLabel(u"Plantilla albaran de entrega"_s, impresion);
    plantilla->setBuddy(icbAlbEnt);
    il->addWidget(plantilla);
    il->addWidget(icbAlbEnt, 1);
    columna->addWidget(impresion);

    AnadeBotonesImprimirCerrar(contenido, *columna, bImprimir, bCerrar, [this] { bImprimirClick(); });
    setContenido(contenido);
    resize(640, 520);
}

TfImprAlbaranEntrSMD::~TfImprAlbaranEntrSMD()
{
    if (fcdmConsultas) {
        // The detail is unlinked before its master closes, so it doesn't stay tied to a closed
        // table.
        fcdmConsultas->tbConsAlbaranEntrPDADetBultos.clearMasterLink();
        fcdmConsultas->tbConsAlbaranEntrPDA.close();
        fcdmConsultas->tbConsAlbaranEntrPDADetBultos.close();
    }
}

// --- create and show steps ---

void TfImprAlbaranEntrSMD::FormCreate()
{
    TfFormBase::FormCreate();
    // Consulta takes the service type from this table, so it has to be open before the first
    // print; if it is already open, it is used as it is.
    if (!fcdmConsultas->tbConsVarGen.isActive())
        fcdmConsultas->tbConsVarGen.open();
    CargaListaConTodos(fcdmConsultas->tbConsCenReg, CenReg);
    CargaListaConTodos(fcdmConsultas->tbConsSalRuta, SalRuta, u"V_DES"_s);
    CargaComboInformes(kInformeAlbaranSMD, *icbAlbEnt, true);
    icbAlbEnt->setValue(0);
}

void TfImprAlbaranEntrSMD::FormShow()
{
    TfFormBase::FormShow();
    // Runs at every show, so dates typed earlier give way to today's, while the lists are loaded
    // once at creation.
    RangoFechasHoy(*cdeDesde, *cdeHasta);
}

void TfImprAlbaranEntrSMD::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasImpresion(*this, {cdeDesde, cdeHasta},
                    {CenReg.todos, CenReg.lista, SalRuta.todos, SalRuta.lista, chbCP, chbPoblacion, chbDireccion, chbDestinatario,
                     chbFecHoraAsig, chbUltDireccion},
                    bImprimir, bCerrar);
}

// --- commands ---

ConsultaAlbaranEntrSMD TfImprAlbaranEntrSMD::Consulta() const
{
    ConsultaAlbaranEntrSMD c;
    // The conditions both fragments share, the parcels' after their shipment's key.
    QueryFragment condiciones(QueryFragment::Start::And);
    condiciones.addDateRange(u"E.D_FEC_HORA_ASIG_REP"_s, *cdeDesde, *cdeHasta, DateRange::DayTimes);
    const QString tipoServ = fcdmConsultas ? datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"TipoServSMD"_s).toString() : QString();
    condiciones.add(querytext::equals(u"E.V_COD_TIPO_SERV"_s, tipoServ));
    if (!CenReg.todos->isChecked()) {
        QStringList terminos;
        for (const QString& centro : CenReg.lista->checkedCodes())
            terminos.append(centroAlbaranSMD(centro));
        // Nothing ticked is an error and doesn't mean every centre.
        if (terminos.isEmpty())
            condiciones.fail(u"Debe indicar al menos un centro regional"_s);
        condiciones.addAnyOf(terminos);
    }
    condiciones.addCodes(u"E.V_COD_SAL_RUTA"_s, SalRuta.lista->checkedCodes(), SalRuta.todos->isChecked(),
                         u"Debe indicar al menos una salida ruta"_s);
    condiciones.setVisibility(FiltroVisibilidadEnvios(u"E"_s));
    if (!condiciones.isValid()) {
        // Only the first message is passed on, so with neither a centre nor a route exit ticked
        // the user is told about the centre first.
        c.mensaje = condiciones.messages().first();
        return c;
    }
    const OrdenAlbaranes orden = Orden();
    c.orden = orden.campos;
    const QString cc = condiciones.text();
    // The conditions were started with And, so their text needs a condition before it; "1 = 1" is
    // there to give it one.
    c.notas = u" where 1 = 1"_s + cc + orden.clausula;
    // Parcels are chosen through their shipment. The subquery names ENVIOS as E, so the conditions
    // written for the notes apply here unchanged, and EB is the parcels' table of the outer query.
    // No order is added, since the parcels are reached through their note.
    c.bultos = u" where exists(select E.B_SABADO from ENVIOS E where E.V_COD_AGE_CARGO = EB.V_COD_AGE_CARGO"
               " and E.V_COD_AGE_ORI = EB.V_COD_AGE_ORI and E.V_ALBARAN = EB.V_ALBARAN "_s
               + cc + u')';
    return c;
}

void TfImprAlbaranEntrSMD::bImprimirClick()
{
    const ConsultaAlbaranEntrSMD consulta = Consulta();
    if (consulta.mensaje) {
        showFilterMessage(*consulta.mensaje);
        return;
    }
    dataset::MemTable& notas = fcdmConsultas->tbConsAlbaranEntrPDA;
    dataset::MemTable& bultos = fcdmConsultas->tbConsAlbaranEntrPDADetBultos;
    // A link left in place would tie the parcels to the notes while both are being replaced, so
    // they are loaded unlinked.
    bultos.clearMasterLink();
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&notas, nullptr, consulta.notas}, TMaestroDetalle{&bultos, nullptr, consulta.bultos}},
                                          ServiceKind::ConsultasService);
    const QString ordenAnterior = notas.indexFieldNames();
    // The link goes before the index is restored, so the parcels don't follow the notes while
    // these are sorted again. This also runs when printing throws.
    const auto restaura = qScopeGuard([&notas, &bultos, ordenAnterior] {
        bultos.clearMasterLink();
        notas.setIndexFieldNames(ordenAnterior);
    });
    // Sorted before the link is made. The report then runs through the notes by courier and by the
    // ticked terms, with the parcels of the current note beneath.
    notas.setIndexFieldNames(consulta.orden);
    bultos.setMasterLink(&notas, kEnlaceAlbaranSMD, kEnlaceAlbaranSMD);
    ImprimeInforme(kInformeAlbaranSMD, nullptr, InformeElegido(*icbAlbEnt), false, true, false, false);
}
