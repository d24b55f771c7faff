/*
 * Lists the extra charges of one courier on one day and starts their creation, change and
 * deletion. Everything turns on the shared table tbCargosExtraRep: RefrescaCargosExtraRep opens
 * and filters it, the grid shows it, and the charge dialog and the delete command work on its
 * current row. A new date or courier runs the refresh again, so the filter follows both fields.
 * The opener has to set date and courier before exec, because FormShow copies them into the
 * fields.
 */
#include "settlements/couriers/extras/TfFactRepDistribucionExtras.h"

#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "data/LookupOperations.h"
#include "data/QueryFragment.h"
#include "data/TableOperations.h"
#include "data/ServiciosCanalPrincipal.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/ErrorText.h"
#include "service/GrabaCargoExtraRepLlamada.h"
#include "settlements/couriers/extras/TfFactRepDistribucionExtrasDatos.h"

#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;


TfFactRepDistribucionExtras::TfFactRepDistribucionExtras(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fFactRepDistribucionExtras"_s);
    setWindowTitle(u"Facturación de repartidores distribución/extras"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    pbxDistribucionExtras = new QLabel(u"Distribución/extras"_s, contenido);
    pbxDistribucionExtras->setObjectName(u"pbxDistribucionExtras"_s);
    QFont negrita = pbxDistribucionExtras->font();
    negrita.setBold(true);
    pbxDistribucionExtras->setFont(negrita);
    columna->addWidget(pbxDistribucionExtras);

    auto* formulario = new QFormLayout();
    cdeFecha = new widgets::DateEdit(contenido);
    cdeFecha->setObjectName(u"cdeFecha"_s);
    cdeFecha->setProperty("Tag", 4);
    formulario->addRow(u"Fecha"_s, cdeFecha);
    auto* fila = new QHBoxLayout();
    beCodRep = new widgets::ButtonEdit(contenido);
    beCodRep->setObjectName(u"beCodRep"_s);
    beCodRep->setMaxLength(5);
    beCodRep->addButton(QIcon(), u"Buscar repartidor"_s);
    edCodRep = new QLineEdit(contenido);
    edCodRep->setObjectName(u"edCodRep"_s);
    edCodRep->setReadOnly(true);
    fila->addWidget(beCodRep);
    fila->addWidget(edCodRep, 1);
    formulario->addRow(u"Repartidor"_s, fila);
    columna->addLayout(formulario);

    auto* barra = new QToolBar(contenido);
    barra->setObjectName(u"tbDistribucionExtras"_s);
    tbtnNuevo = barra->addAction(u"Nuevo"_s);
    tbtnNuevo->setObjectName(u"tbtnNuevo"_s);
    tbtnNuevo->setToolTip(u"Nuevo"_s);
    tbtnEditar = barra->addAction(u"Editar"_s);
    tbtnEditar->setObjectName(u"tbtnEditar"_s);
    tbtnEditar->setToolTip(u"Editar"_s);
    tbtnBorrar = barra->addAction(u"Borrar"_s);
    tbtnBorrar->setObjectName(u"tbtnBorrar"_s);
    tbtnBorrar->setToolTip(u"Borrar"_s);
    columna->addWidget(barra);

    auto* rejilla = new widgets::Grid(contenido);
    rejilla->setObjectName(u"grLiqRepExtras"_s);
    grdLiqRepExtras = new widgets::GridTableView;
    grdLiqRepExtras->setObjectName(u"grdLiqRepExtras"_s);
    rejilla->addLevel(grdLiqRepExtras, u"grlLiqRepExtras"_s);
    // The grid shows the data module's own table, and the edit and delete commands read the
    // current row from that table, not from the grid.
    grdLiqRepExtras->setTable(&fcdmMantenimientos->tbCargosExtraRep);
    grdLiqRepExtras->addColumn(u"grdLiqRepExtrasV_COD"_s, u"V_COD"_s, u"Código"_s);
    grdLiqRepExtras->addColumn(u"grdLiqRepExtrasF_PRECIO_REP"_s, u"F_PRECIO_REP"_s, u"Importe"_s, 1);
    grdLiqRepExtras->addColumn(u"grdLiqRepExtrasF_PRECIO_REP_IMP"_s, u"F_PRECIO_REP_IMP"_s, u"Imp. con impuestos"_s, 1);
    grdLiqRepExtras->addColumn(u"grdLiqRepExtrasV_OBS"_s, u"V_OBS"_s, u"Observaciones"_s);
    grdLiqRepExtras->addColumn(u"grdLiqRepExtrasV_COD_USU_ALTA"_s, u"V_COD_USU_ALTA"_s, u"Usuario alta"_s);
    grdLiqRepExtras->addColumn(u"grdLiqRepExtrasD_FEC_HORA_ALTA"_s, u"D_FEC_HORA_ALTA"_s, u"Fecha/hora alta"_s);
    // The footer totals the plain amount; the column with taxes gets no total.
    grdLiqRepExtras->setFooterSummary(grdLiqRepExtras->columnByField(u"F_PRECIO_REP"_s), widgets::SummaryKind::Sum);
    widgets::GridTableView::Options opciones = grdLiqRepExtras->options();
    // Typing, adding and deleting inside the grid are all off, so a row changes only through the
    // commands, which also tell the server.
    opciones.editing = opciones.appending = opciones.inserting = opciones.deleting = false;
    grdLiqRepExtras->setOptions(opciones);
    grdLiqRepExtras->setFilterRowVisible(false);
    grdLiqRepExtras->setGroupByBoxVisible(false);
    grdLiqRepExtras->setCellDoubleClickHandler([this] { EjecutaComando([this] { tbtnEditarClick(); }); });
    columna->addWidget(rejilla, 1);

    auto* botones = new QHBoxLayout();
    botones->addStretch(1);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    setContenido(contenido);
    resize(760, 440);

    auto* comandos = new ComandosFormulario(this);
    comandos->registra(tbtnNuevo, [this] { tbtnNuevoClick(); });
    comandos->registra(tbtnEditar, [this] { tbtnEditarClick(); });
    comandos->registra(tbtnBorrar, [this] { tbtnBorrarClick(); });
    comandos->registra(bCerrar, [this] { reject(); });
    connect(beCodRep, &widgets::ButtonEdit::exited, this, [this] { EjecutaComando([this] { beCodRepExit(); }); });
    connect(beCodRep, &widgets::ButtonEdit::buttonClicked, this, [this] { EjecutaComando([this] { beCodRepPropertiesButtonClick(); }); });
    // Committing a date reloads the list at once; the courier field goes through beCodRepExit
    // first, because its code must be looked up.
    connect(cdeFecha, &widgets::DateEdit::valueCommitted, this, [this] { EjecutaComando([this] { RefrescaCargosExtraRep(); }); });
}

TfFactRepDistribucionExtras::~TfFactRepDistribucionExtras()
{
    // The table belongs to the data module and not to this window, so the window closes it on its
    // way out. The test covers a module that is null by then.
    if (fcdmMantenimientos)
        fcdmMantenimientos->tbCargosExtraRep.close();
}

void TfFactRepDistribucionExtras::FormShow()
{
    TfFormBase::FormShow();
    // An empty variant leaves the date field without a date, and the refresh below then keeps the
    // list closed.
    cdeFecha->setDate(m_fecha.isEmpty() ? std::nullopt : std::optional<core::DateTime>(m_fecha.toDateTime()));
    ValidaCodigoEdits(fcdmMantenimientos->tbRepartidores, {m_codRep}, u"V_COD"_s, QString(), true, {beCodRep, edCodRep},
                      {u"V_COD"_s, u"V_NOM"_s});
    // Remembers the code just validated. beCodRepExit compares against it, so leaving the field
    // untouched costs neither a lookup nor a reload.
    setStrContenido(beCodRep->text());
    RefrescaCargosExtraRep();
    grdLiqRepExtras->setFocus();
}

void TfFactRepDistribucionExtras::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString moverse = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    setAyudaTeclado(edCodRep, moverse);
    setAyudaTeclado(beCodRep, u"[F3] Buscar repartidor, "_s + moverse);
    setAyudaTeclado(cdeFecha, u"[F3] Buscar fecha, "_s + moverse);
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cerrar"_s);
}

bool TfFactRepDistribucionExtras::conFilas() const
{
    const dataset::MemTable& cargos = fcdmMantenimientos->tbCargosExtraRep;
    // The order matters: a closed table fails the first test and is not asked whether it is empty.
    return cargos.isActive() && !cargos.isEmpty();
}

void TfFactRepDistribucionExtras::RefrescaCargosExtraRep()
{
    dataset::MemTable& cargos = fcdmMantenimientos->tbCargosExtraRep;
    const QString rep = beCodRep->text().trimmed();
    // Without a courier or a day there is nothing to filter by, so the list is closed instead of
    // showing other charges. A code made only of blanks counts as no courier. The closed table
    // also makes the new, edit and delete commands do nothing.
    if (rep.isEmpty() || !cdeFecha->date()) {
        cargos.close();
        return;
    }
    // The table is closed and opened again on each refresh, so it starts afresh instead of keeping
    // what the previous courier or day left. The old filter is switched off while its text is
    // replaced and comes back on last, when the new text is complete.
    cargos.close();
    cargos.open();
    cargos.setFiltered(false);
    // Branch, courier and day must all match; the branch comes from the session, not from a field.
    // The day is written as two-digit day, two-digit month and four-digit year, so the fifth of
    // March 2024 becomes 05/03/2024 before quoting.
    cargos.setFilter(u" V_COD_AGE_REP = "_s + querytext::quoted(SesionActiva.CodAgencia) + u" and V_COD_REP = "_s
                     + querytext::quoted(beCodRep->text()) + u" and D_FECHA = "_s
                     + querytext::quoted(cdeFecha->date()->date().toString(u"dd/MM/yyyy"_s)));
    cargos.setFiltered(true);
}

void TfFactRepDistribucionExtras::beCodRepExit()
{
    if (beCodRep->text() == strContenido())
        return;
    // An unknown code empties both the code and the name. The remembered value then becomes empty
    // too, and the refresh closes the list because there is no courier.
    if (!ValidaCodigoEdits(fcdmMantenimientos->tbRepartidores, {beCodRep->text()}, u"V_COD"_s, QString(), true, {beCodRep, edCodRep},
                           {u"V_COD"_s, u"V_NOM"_s})) {
        beCodRep->clear();
        edCodRep->clear();
    }
    setStrContenido(beCodRep->text());
    RefrescaCargosExtraRep();
}

void TfFactRepDistribucionExtras::beCodRepPropertiesButtonClick()
{
    // The condition offers only couriers with B_ACTIVO set. Leaving the list without a choice
    // returns here, with the code, the remembered value and the grid as they were.
    if (!SeleccionaRegistroEdits(FabricaFormularioLista(u"TfManRepartidores"_s), {u"V_COD"_s, u"V_NOM"_s}, {beCodRep, edCodRep},
                                 u"Repartidores"_s, u"bbtnRepartidores"_s, QString(), u" B_ACTIVO = True "_s, true))
        return;
    // The picked code counts as already validated, so leaving the field afterwards does not look
    // it up again.
    setStrContenido(beCodRep->text());
    RefrescaCargosExtraRep();
}

// Needs a date in the field, since it is dereferenced below. Both callers first test that the
// table is active, and RefrescaCargosExtraRep closes the table when the date or the courier is
// empty. The dialog gets its values before exec because it uses them when it is shown.
bool TfFactRepDistribucionExtras::abreDatos(TModoDatos modo)
{
    std::unique_ptr<TfFactRepDistribucionExtrasDatos> datos(TfFormBase::Nuevo<TfFactRepDistribucionExtrasDatos>(this));
    datos->setNomMenu(NomMenu());
    datos->setCaptionMenu(CaptionMenu());
    datos->setModo(modo);
    datos->setCodRep(beCodRep->text());
    datos->setFecha(*cdeFecha->date());
    return datos->exec() == QDialog::Accepted;
}

void TfFactRepDistribucionExtras::tbtnNuevoClick()
{
    if (!fcdmMantenimientos->tbCargosExtraRep.isActive())
        return;
    // The dialog posts a new row without a code of its own, so an accepted charge is read again to
    // show it as stored. Cancelling needs no reload.
    if (abreDatos(TModoDatos::moInsercion))
        RefrescaCargosExtraRep();
}

void TfFactRepDistribucionExtras::tbtnEditarClick()
{
    // No reload follows an edit: the dialog writes the amount and remarks into the same table row
    // that the grid shows.
    if (conFilas())
        abreDatos(TModoDatos::moEdicion);
}

void TfFactRepDistribucionExtras::tbtnBorrarClick()
{
    if (!conFilas())
        return;
    // Only an explicit yes goes on; closing the question in another way leaves the charge alone.
    if (MuestraMensaje(u"Confirmación"_s, u"¿Desea eliminar el registro activo?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    dataset::MemTable& cargos = fcdmMantenimientos->tbCargosExtraRep;
    // Deletion uses the same call as saving, with bBorrar set. The code, amount and remarks come
    // from the current row, the courier and day from the fields that filter the list.
    contract::GrabaCargoExtraRepPeticion p;
    p.strCodCargo = cargos.value(u"V_COD"_s).toString();
    p.strCodRep = beCodRep->text();
    p.dFecha = *cdeFecha->date();
    p.dImporte = cargos.value(u"F_PRECIO_REP"_s).toDouble();
    p.strObs = cargos.value(u"V_OBS"_s).toString();
    p.bBorrar = true;
    const int codigo = contract::GrabaCargoExtraRep(ServicioMantenimientosPrincipal(), p).iCodError;
    // Zero means the server did it. Any other code is shown with its text, and the row stays in
    // the list.
    if (codigo != 0) {
        MuestraMensaje(u"Información"_s, contract::ErrorText::of("MantenimientosService", "GrabaCargoExtraRep", "iCodError", codigo).text(),
                       MB_ICONINFORMATION, MB_OK);
        return;
    }
    // The local row goes only after the server has accepted the deletion, so a refused one does
    // not vanish from the grid.
    BorraSinRegistrar(cargos);
}

void AbreFactRepDistribucionExtras(QWidget* padre, const QString& nomMenu, const QString& captionMenu,
                                   const core::Variant& fecha, const QString& codRep)
{
    std::unique_ptr<TfFactRepDistribucionExtras> ventana(TfFormBase::Nuevo<TfFactRepDistribucionExtras>(padre));
    ventana->setNomMenu(nomMenu);
    ventana->setCaptionMenu(captionMenu);
    ventana->setFecha(fecha);
    ventana->setCodRep(codRep);
    ventana->exec();
}
