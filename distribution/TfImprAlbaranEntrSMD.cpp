/*
 * Builds a dialog that picks shipments by assignment date, service type, regional centre and route
 * departure, and prints their delivery notes with a chosen template. Consulta turns the widgets
 * into a plain value: either a message to show, or two server clauses, for the notes and for their
 * parcels, plus a local sort order. The print command fetches both tables with those clauses,
 * sorts the notes, links the parcels to them and runs the report. The two tables live in
 * fcdmConsultas, outside the form, so the link and the sort order are undone after a print and the
 * tables are closed with the form.
 */
#include "distribution/TfImprAlbaranEntrSMD.h"

#include "data/FiltrosVisibilidad.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/DataModuleHandlers.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kNavegaAlbaranSMD = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kInformeAlbaranSMD = u"AlbaranEntrPDA"_s;
// Serves as both sides of the master link, so the notes and the parcels must each carry these
// three fields under the same names.
const QString kEnlaceAlbaranSMD = u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s;

// The order boxes in the order of their terms: the server's column and the local table's field.
struct OrdenAlbaranSMD {
    // A pointer to member lets this static table name the boxes before any form exists; Consulta
    // applies it to its own form.
    QCheckBox* TfImprAlbaranEntrSMD::*caja;
    const char* columna;
    const char* campo;
};
// Precedence follows this table, not the order in which the boxes are ticked. With chbCP and
// chbDestinatario ticked the server sorts by E.V_COD_REP, E.V_CP_DES, E.V_NOM_DES and the local
// table by V_COD_REP;V_CP_DES;V_NOM_DES. V_ULT_DIR goes without the E alias, so the server column
// cannot be derived from the field name with a fixed prefix.
const OrdenAlbaranSMD kOrdenesAlbaranSMD[] = {
    {&TfImprAlbaranEntrSMD::chbCP, "E.V_CP_DES", "V_CP_DES"},
    {&TfImprAlbaranEntrSMD::chbPoblacion, "E.V_POB_DES", "V_POB_DES"},
    {&TfImprAlbaranEntrSMD::chbDireccion, "E.V_DIR_DES", "V_DIR_DES"},
    {&TfImprAlbaranEntrSMD::chbDestinatario, "E.V_NOM_DES", "V_NOM_DES"},
    {&TfImprAlbaranEntrSMD::chbFecHoraAsig, "E.D_FEC_HORA_ASIG_REP", "D_FEC_HORA_ASIG_REP"},
    {&TfImprAlbaranEntrSMD::chbUltDireccion, "V_ULT_DIR", "V_ULT_DIR"},
};

// The three branches of a shipment in the centre's regional centre.
QString centroAlbaranSMD(const QString& centro)
{
    // One centre gives three equalities joined by "or", with no parentheses round them. Appending
    // the result directly to a chain of "and" would change its meaning, so Consulta passes it
    // through addAnyOf.
    QStringList t;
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

    auto* orden = new QGroupBox(u" Ordenar por "_s, contenido);
    orden->setObjectName(u"gbOrdenar"_s);
    auto* ol = new QGridLayout(orden);
    int n = 0;
    // Stores the new box in the member passed by reference and places it three to a row. The fifth
    // box has n = 4, which gives row 1, column 1, so the six boxes fill two rows.
    const auto caja = [&](QCheckBox*& c, const QString& nombre, const QString& texto) {
        c = new QCheckBox(texto, orden);
        c->setObjectName(nombre);
        ol->addWidget(c, n / 3, n % 3);
        ++n;
    };
    caja(chbCP, u"chbCP"_s, u"Código postal"_s);
    caja(chbPoblacion, u"chbPoblacion"_s, u"Población"_s);
    caja(chbDireccion, u"chbDireccion"_s, u"Dirección"_s);
    caja(chbDestinatario, u"chbDestinatario"_s, u"Destinatario"_s);
    caja(chbFecHoraAsig, u"chbFecHoraAsig"_s, u"Fecha/hora asignación"_s);
    caja(chbUltDireccion, u"chbUltDireccion"_s, u"Última dirección"_s);
    columna->addWidget(orden);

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
    resize(640, 520);

    // Qt lets click() fire on a hidden button, so visibility is tested as well before the command
    // runs.
    connect(bImprimir, &QPushButton::clicked, this, [this] {
        if (bImprimir->isVisible() && bImprimir->isEnabled())
            EjecutaComando([this] { bImprimirClick(); });
    });
    connect(bCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

TfImprAlbaranEntrSMD::~TfImprAlbaranEntrSMD()
{
    // The data module may no longer exist when the form is destroyed. The link goes first, so the
    // parcels are not tied to the notes while the notes are being closed.
    if (fcdmConsultas) {
        fcdmConsultas->tbConsAlbaranEntrPDADetBultos.clearMasterLink();
        fcdmConsultas->tbConsAlbaranEntrPDA.close();
        fcdmConsultas->tbConsAlbaranEntrPDADetBultos.close();
    }
}

// --- create and show steps ---

void TfImprAlbaranEntrSMD::FormCreate()
{
    TfFormBase::FormCreate();
    // Consulta reads the service type from this table, so it has to be open before the first
    // print. A table that is already active is used as it is.
    if (!fcdmConsultas->tbConsVarGen.isActive())
        fcdmConsultas->tbConsVarGen.open();
    CargaListaConTodos(fcdmConsultas->tbConsCenReg, CenReg);
    CargaListaConTodos(fcdmConsultas->tbConsSalRuta, SalRuta, u"V_DES"_s);
    CargaComboInformes(kInformeAlbaranSMD, *icbAlbEnt, true);
    // The choice is made after the combo has been loaded. Template 0 is also what bImprimirClick
    // uses when the combo holds no value.
    icbAlbEnt->setValue(0);
}

void TfImprAlbaranEntrSMD::FormShow()
{
    TfFormBase::FormShow();
    // Today is read once for both edits, so the pair cannot fall on two different days around
    // midnight. Only empty edits are filled, which keeps a range that is already there when the
    // form is shown again.
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta}) {
        if (!fecha->date())
            fecha->setDate(hoy);
    }
}

void TfImprAlbaranEntrSMD::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kNavegaAlbaranSMD);
    for (QWidget* w : std::initializer_list<QWidget*>{CenReg.todos, CenReg.lista, SalRuta.todos, SalRuta.lista, chbCP, chbPoblacion,
                                                       chbDireccion, chbDestinatario, chbFecHoraAsig, chbUltDireccion})
        setAyudaTeclado(w, u"[Espacio] Marcar/Desmarcar"_s);
    setAyudaTeclado(bImprimir, u"[Intro] Imprimir, "_s + rsgTeclasCerrar.text());
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cerrar"_s);
}

// --- commands ---

ConsultaAlbaranEntrSMD TfImprAlbaranEntrSMD::Consulta() const
{
    // On failure only the message is filled and the clauses stay unset; on success the message
    // stays empty. The caller must therefore test the message before it uses the clauses.
    ConsultaAlbaranEntrSMD c;
    // The conditions both fragments share, the parcels' after their shipment's key.
    QueryFragment condiciones(QueryFragment::Start::And);
    condiciones.addDateRange(u"E.D_FEC_HORA_ASIG_REP"_s, *cdeDesde, *cdeHasta, DateRange::DayTimes);
    // The service type comes from the general variable TipoServSMD and not from a widget, so
    // changing that variable changes which shipments the dialog prints.
    const QString tipoServ = fcdmConsultas ? datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"TipoServSMD"_s).toString() : QString();
    condiciones.add(querytext::equals(u"E.V_COD_TIPO_SERV"_s, tipoServ));
    // With the "all" box ticked no centre condition is added and the ticks in the list are
    // ignored. Otherwise a shipment may match any ticked centre through any of its three branches:
    // two centres give six equalities. With nothing ticked the failure is recorded here and the
    // fragment is discarded below.
    if (!CenReg.todos->isChecked()) {
        QStringList terminos;
        for (const QString& centro : CenReg.lista->checkedCodes())
            terminos.append(centroAlbaranSMD(centro));
        if (terminos.isEmpty())
            condiciones.fail(u"Debe indicar al menos un centro regional"_s);
        condiciones.addAnyOf(terminos);
    }
    condiciones.addCodes(u"E.V_COD_SAL_RUTA"_s, SalRuta.lista->checkedCodes(), SalRuta.todos->isChecked(),
                         u"Debe indicar al menos una salida ruta"_s);
    // The filter is written for alias E, like the other conditions. Both server queries must know
    // the shipments by that alias.
    condiciones.setVisibility(FiltroVisibilidadEnvios(u"E"_s));
    // Several conditions may have failed, but only the first message is handed back.
    if (!condiciones.isValid()) {
        c.mensaje = condiciones.messages().first();
        return c;
    }
    // The two orders are built in step, with commas and server columns for one and semicolons and
    // local fields for the other. V_COD_REP leads in both, so notes with the same code stay
    // together whichever boxes are ticked.
    QString orden = u" order by E.V_COD_REP"_s;
    c.orden = u"V_COD_REP"_s;
    for (const OrdenAlbaranSMD& o : kOrdenesAlbaranSMD) {
        if ((this->*o.caja)->isChecked()) {
            orden += u", "_s + QString::fromLatin1(o.columna);
            c.orden += u';' + QString::fromLatin1(o.campo);
        }
    }
    // The shared conditions begin with "and", so something must stand before them: "1 = 1" for the
    // notes, the key comparison for the parcels. The parcels are chosen through exists, which
    // cannot repeat a parcel as a join could, and they carry no order.
    const QString cc = condiciones.text();
    c.notas = u" where 1 = 1"_s + cc + orden;
    c.bultos = u" where exists(select E.B_SABADO from ENVIOS E where E.V_COD_AGE_CARGO = EB.V_COD_AGE_CARGO"
               " and E.V_COD_AGE_ORI = EB.V_COD_AGE_ORI and E.V_ALBARAN = EB.V_ALBARAN "_s
               + cc + u')';
    return c;
}

void TfImprAlbaranEntrSMD::bImprimirClick()
{
    const ConsultaAlbaranEntrSMD consulta = Consulta();
    if (consulta.mensaje) {
        MuestraMensaje(consulta.mensaje->caption, consulta.mensaje->text, MB_ICONINFORMATION, MB_OK);
        if (consulta.mensaje->focus)
            consulta.mensaje->focus->setFocus();
        return;
    }
    dataset::MemTable& notas = fcdmConsultas->tbConsAlbaranEntrPDA;
    dataset::MemTable& bultos = fcdmConsultas->tbConsAlbaranEntrPDADetBultos;
    // A link left on the parcels is dropped before the fetch, so neither table is refilled while
    // one still follows the other.
    bultos.clearMasterLink();
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&notas, nullptr, consulta.notas}, TMaestroDetalle{&bultos, nullptr, consulta.bultos}},
                                          ServiceKind::ConsultasService);
    // The order is copied before it is changed. The guard then restores it and drops the link on
    // every way out, including an exception from the report.
    const QString ordenAnterior = notas.indexFieldNames();
    const auto restaura = qScopeGuard([&notas, &bultos, ordenAnterior] {
        bultos.clearMasterLink();
        notas.setIndexFieldNames(ordenAnterior);
    });
    // The index sets the sequence in which the notes are read, and the link narrows the parcels to
    // those of the current note.
    notas.setIndexFieldNames(consulta.orden);
    bultos.setMasterLink(&notas, kEnlaceAlbaranSMD, kEnlaceAlbaranSMD);
    const core::Variant plantilla = icbAlbEnt->value();
    ImprimeInforme(kInformeAlbaranSMD, nullptr, plantilla.isNull() ? 0 : plantilla.toInt(), false, true, false, false);
}
