/*
 * Filters shipments through four tabbed pages and marks or unmarks them as received one at a time,
 * from a typed code, a double click on the grid or the Asignar button. The pages write into the
 * filter held by m_modelo, which builds the query and keeps the table, the applied filter and the
 * date texts for the report. Receiving goes through recibe, which gathers the panel's values and
 * passes them to m_recepcion; that object reads the model back through callbacks. The model must
 * therefore exist before the pages and the grid are built.
 */
#include "distribution/closing/TfInfRecepEnvRep.h"

#include "data/EjecutaServidor.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/closing/ModeloInfRecepEnvRep.h"
#include "distribution/closing/PaginaListaRecep.h"
#include "distribution/closing/PaginaOtrasRecep.h"
#include "distribution/closing/PaginaRangoFechasRecep.h"
#include "distribution/closing/RecepcionEnvRep.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/appUtilidades.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/CampoLectura.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/routines/EditsCodigoEnvio.h"
#include "shipments/routines/ServiciosEnvio.h"

#include <QtCore/QDate>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Plain character pointers keep the column table constexpr; creaRejilla decodes both strings as
// UTF-8 when it adds the column.
struct ColumnaRecepEnvRep {
    const char* campo;
    const char* titulo;
};

// The grid gets its columns in this order. Fields that creaRejilla summarises must be listed here,
// since it looks their columns up by field name.
constexpr ColumnaRecepEnvRep kColumnasRecepEnvRep[] = {
    {"V_COD_AGE_CARGO", "Age. Cargo"},
    {"V_COD_AGE_ORI", "Age. Origen"},
    {"V_ALBARAN", "Albaran"},
    {"V_COD_TIPO_EST", "Estado"},
    {"F_REEMBOLSO", "Reembolso"},
    {"F_ANTICIPO", "Anticipo"},
    {"F_COB_CLI", "Cobro Cta. Cliente"},
    {"F_PORTE_DEB", "Porte Debido"},
    {"F_TOTAL", "Total"},
    {"B_RETORNO", "Retorno"},
    {"B_ACUSE", "Acuse"},
    {"V_COD_REP", "Repartidor"},
    {"D_FEC_ENTR", "Fecha Entrega"},
    {"V_COD_TIPO_SERV", "Tipo Servicio"},
    {"I_BUL", "Total Bultos"},
    {"I_BULTOS", "Bultos Leidos"},
    {"D_FECHA_HORA_LECT", "Fecha/Hora Lectura"},
    {"V_COD_PUN_LEC", "Punto Lectura"},
    {"V_COD_AGE", "Agencia Lectura"},
    {"D_FEC_RECEP", "Fecha Recepción"},
    {"V_NOM_DES", "Destinatario"},
    {"V_POB_DES", "Población destinatario"},
    {"F_PESO_ORI", "Peso origen"},
};

// The money columns, which FormShow rounds to the decimals of the session's currency. F_PESO_ORI
// is totalled in the grid too but is a weight, so it is not among them.
const char* const kImportesRecepEnvRep[] = {"F_REEMBOLSO", "F_ANTICIPO", "F_COB_CLI", "F_PORTE_DEB", "F_TOTAL"};

// One key for both loading and printing: bbtnImprimirClick has to use the same one in the two
// calls.
const QString kInformeRecepEnvRep = u"InfRecepEnvRep"_s;

} // namespace

TfInfRecepEnvRep::TfInfRecepEnvRep(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfRecepEnvRep"_s);
    setWindowTitle(u"Informe de recepción de envíos por repartidor"_s);
    // Created first because the pages' context, the grid and the reception callbacks all refer to
    // it.
    m_modelo = new ModeloInfRecepEnvRep(fcdmConsultas->tbInfRecepEnvRep, fcdmConsultas->tbConsVarGen, this);

    auto* fila = new QHBoxLayout(pnFiltro());
    pcFiltros = new QTabWidget(pnFiltro());
    pcFiltros->setObjectName(u"pcFiltros"_s);
    const ContextoPagina<ModeloInfRecepEnvRep> contexto{*this, *m_modelo};
    m_fechas = new distribucion::PaginaRangoFechasRecep(contexto, pcFiltros);
    m_repartidores = new distribucion::PaginaListaRecep(distribucion::PaginaListaRecep::Lista::Repartidores, contexto, pcFiltros);
    m_ultEstado = new distribucion::PaginaListaRecep(distribucion::PaginaListaRecep::Lista::UltEstado, contexto, pcFiltros);
    m_otras = new distribucion::PaginaOtrasRecep(contexto, pcFiltros);
    // The pages are added in the order of this list, which sets the order of the tabs. The element
    // type is spelled out because the pages are of different classes.
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_fechas, m_repartidores, m_ultEstado, m_otras})
        p->AnadeA(*pcFiltros);
    fila->addWidget(pcFiltros, 1);
    // Needs the row layout already installed on pnFiltro, as the panel adds itself through
    // padre.layout().
    creaPanelRecepcion(*pnFiltro());
    creaRejilla();

    barmngOtros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                                 {{u"bbtnAsignar"_s, u"Asignar"_s}, {u"bbtnAbrirEnvios"_s, u"Abrir envíos"_s}});
    // The action names are the keys that tie the bar, these registrations, the F9 shortcut and the
    // enabling in FormShow together; renaming one means changing it in each place.
    m_comandos = new ComandosFormulario(this);
    m_comandos->registra(barmngOtros->action(u"bbtnAsignar"_s), [this] { bbtnAsignarClick(); });
    m_comandos->registra(barmngOtros->action(u"bbtnAbrirEnvios"_s), [this] { bbtnAbrirEnviosClick(); });
    // F9 presses the registered command instead of calling the method, so the key and the button
    // follow the same path.
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    connect(f9, &QShortcut::activated, this, [this] { m_comandos->pulsa(u"bbtnAbrirEnvios"_s); });

    // The first three callbacks ask the model at the moment of use, so a reception works with the
    // current table and with the filter last applied, not with the one being edited on the pages.
    // The last two carry the server calls and need nothing from the form.
    m_recepcion = std::make_unique<RecepcionEnvRep>(RecepcionEnvRep::Contexto{
        [this]() -> dataset::MemTable& { return m_modelo->Tabla(); },
        [this]() -> const FiltroInfRecepEnvRep& { return m_modelo->Aplicado(); },
        [this] { return m_modelo->EstEntregado(); },
        [](const QString& procedimiento, remoting::DataParameterArray entrada) {
            return EjecutaProcedimiento(procedimiento, std::move(entrada));
        },
        [](const QString& ageCargo, const QString& ageOri, const QString& albaran, int tipo) {
            GeneraServicioAsociado(ageCargo, ageOri, albaran, tipo);
        }});
}

// Defined here, where RecepcionEnvRep.h is included, because a unique_ptr needs the complete type
// to delete its object.
TfInfRecepEnvRep::~TfInfRecepEnvRep() = default;

// Builds the panel whose values recibe reads. The widgets are given their initial state before any
// signal is connected, so marcarCambiado does not run during construction.
void TfInfRecepEnvRep::creaPanelRecepcion(QWidget& padre)
{
    auto* grupo = new QGroupBox(u"Asignación"_s, &padre);
    grupo->setObjectName(u"gbAsignacion"_s);
    auto* rejilla = new QGridLayout(grupo);
    m_codigo = new EditsCodigoEnvio(*this, *grupo);
    rejilla->addWidget(new QLabel(u"Envío"_s, grupo), 0, 0);
    rejilla->addLayout(m_codigo->fila(), 0, 1);
    cdeFecRecep = new widgets::DateEdit(grupo);
    cdeFecRecep->setObjectName(u"cdeFecRecep"_s);
    rejilla->addWidget(new QLabel(u"Fecha recep."_s, grupo), 1, 0);
    rejilla->addWidget(cdeFecRecep, 1, 1);
    mmObs = new QLineEdit(grupo);
    mmObs->setObjectName(u"mmObs"_s);
    // The edit itself enforces the limit on typed or pasted text, so recibe passes the
    // observations on without checking their length.
    mmObs->setMaxLength(100);
    rejilla->addWidget(new QLabel(u"Observaciones"_s, grupo), 2, 0);
    rejilla->addWidget(mmObs, 2, 1);
    chbPasarEntregado = new QCheckBox(u"Pasar a estado \"Entregado\""_s, grupo);
    chbPasarEntregado->setObjectName(u"chbPasarEntregado"_s);
    chbPasarEntregado->setChecked(true);
    rejilla->addWidget(chbPasarEntregado, 3, 1);
    auto* recibido = new QGroupBox(u" Recibido "_s, grupo);
    recibido->setObjectName(u"rgRecibido"_s);
    auto* opciones = new QHBoxLayout(recibido);
    rbMarcar = new QRadioButton(u"Marcar"_s, recibido);
    rbMarcar->setObjectName(u"rbMarcar"_s);
    rbMarcar->setChecked(true);
    rbDesmarcar = new QRadioButton(u"Desmarcar"_s, recibido);
    rbDesmarcar->setObjectName(u"rbDesmarcar"_s);
    opciones->addWidget(rbMarcar);
    opciones->addWidget(rbDesmarcar);
    rejilla->addWidget(recibido, 4, 0, 1, 2);
    // One connection is enough: the two buttons share a parent and exclude each other, so choosing
    // rbDesmarcar also toggles rbMarcar.
    connect(rbMarcar, &QRadioButton::toggled, this, [this] { marcarCambiado(); });
    padre.layout()->addWidget(grupo);

    // Accepts from zero to ten digits, so an empty delivery note matches the pattern as well.
    auto* campo = new CampoLectura(*this, *m_codigo->meAlbaran(), u"[0-9]{0,10}"_s);
    campo->setSonidos(false);
    campo->setLectura([this]() -> std::optional<int> {
        RecibeCodigo();
        return 0;
    });
    // The whole code is cleared, not just the delivery note, and the focus target is the first of
    // the three edits, ready for another code.
    campo->setLimpia({m_codigo->meCodAgeCargo(), m_codigo->meCodAgeOri(), m_codigo->meAlbaran()});
    campo->setFoco(m_codigo->meCodAgeCargo());
}

void TfInfRecepEnvRep::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Tabla());
    for (const ColumnaRecepEnvRep& c : kColumnasRecepEnvRep) {
        const QString campo = QString::fromUtf8(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo));
    }
    // Each of these fields gets two sums, one in the footer for the whole list and one per group.
    // Shipments are counted instead of summed, below.
    for (const char* campo : {"F_REEMBOLSO", "F_ANTICIPO", "F_COB_CLI", "F_PORTE_DEB", "F_TOTAL", "I_BUL", "I_BULTOS", "B_ACUSE",
                              "B_RETORNO", "F_PESO_ORI"}) {
        vista->setFooterSummary(vista->columnByField(QString::fromUtf8(campo)), widgets::SummaryKind::Sum);
        vista->addGroupSummary(vista->columnByField(QString::fromUtf8(campo)), widgets::SummaryKind::Sum);
    }
    vista->setFooterSummary(vista->columnByField(u"V_ALBARAN"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    vista->setCellDoubleClickHandler([this] { EjecutaComando([this] { grdInfBaseDblClick(); }); });
}

// Only the exact value LE grants writing; any other profile value leaves reception by code and the
// Asignar button disabled.
bool TfInfRecepEnvRep::escritura() const
{
    return DerechoPerfil() == u"LE";
}

void TfInfRecepEnvRep::FormCreate()
{
    TfInfBase::FormCreate();
    // Filled as the profile's "Todos" boxes say, then the ticks the profile kept.
    for (distribucion::PaginaListaRecep* p : {m_repartidores, m_ultEstado}) {
        p->Carga();
        GuardaListaChequeo(*p->chlbLista(), QString(), DirectorioUsuario(u"ini"_s));
    }
}

void TfInfRecepEnvRep::FormShow()
{
    TfInfBase::FormShow();
    m_codigo->AplicaCodigoCorto();
    m_fechas->PasoMostrar();
    // Only an empty date is set to today, so a date already in the edit survives the form being
    // shown again.
    if (!cdeFecRecep->date())
        cdeFecRecep->setDate(core::DateTime::fromDate(QDate::currentDate()));
    for (const char* campo : kImportesRecepEnvRep)
        if (widgets::GridColumn* c = grdInfBase()->columnByField(QString::fromUtf8(campo)))
            RedondeaColumna(*c, SesionActiva.DecimalesMoneda);
    // The right is applied each time the form is shown. It governs the code edits and Asignar; the
    // button that opens shipments is left as it is.
    const bool e = escritura();
    m_codigo->setEnabled(e);
    barmngOtros->action(u"bbtnAsignar"_s)->setEnabled(e);
    pcFiltros->setCurrentWidget(m_fechas);
}

// Hints that share the navigation keys are built as a specific part plus comun: the delivery note
// shows "[Intro] Realizar recepción, " followed by the Esc, Intro and arrow keys.
void TfInfRecepEnvRep::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString comun = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    setAyudaTeclado(m_codigo->meCodAgeCargo(), u"[F3] Buscar agencia, "_s + comun);
    setAyudaTeclado(m_codigo->meCodAgeOri(), u"[F3] Buscar agencia, "_s + comun);
    setAyudaTeclado(m_codigo->meAlbaran(), u"[Intro] Realizar recepción, "_s + comun);
    setAyudaTeclado(cdeFecRecep, u"[F3] Buscar fecha, "_s + comun);
    for (QWidget* w : std::initializer_list<QWidget*>{m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(w, u"[F3] Buscar fecha, "_s + comun);
    // The list type is explicit because a check box and radio buttons have different pointer
    // types, from which the compiler could not deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{chbPasarEntregado, rbMarcar, rbDesmarcar})
        setAyudaTeclado(w, u"[Espacio] Marcar/Desmarcar, "_s + comun);
    setAyudaTeclado(grdInfBase()->site(),
                    u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}

void TfInfRecepEnvRep::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    distribucion::PaginaOtrasRecep& o = *m_otras;
    // Combos are registered by position, not by text: inserting or reordering entries changes what
    // a kept index selects.
    for (QComboBox* combo : {o.cbbReembolso, o.cbbAnticipo, o.cbbPorteDeb, o.cbbCobCli, o.cbbRetorno, o.cbbAcuse, m_fechas->cbbRecibido})
        RegistraPropiedades(combo, {u"currentIndex"_s});
    for (QAbstractButton* caja : std::initializer_list<QAbstractButton*>{rbMarcar, rbDesmarcar, o.chbAlgunaVerdadera, chbPasarEntregado,
                                                                          m_repartidores->chbTodas(), m_ultEstado->chbTodas()})
        RegistraPropiedades(caja, {u"checked"_s});
}

// Runs on both changes of rbMarcar. Unmarking a reception needs no date, observations or state
// change, so the three controls are disabled and the box is unticked. Going back to Marcar ticks
// it again even if the user had unticked it earlier: unticked, then Desmarcar, then Marcar ends up
// ticked.
void TfInfRecepEnvRep::marcarCambiado()
{
    const bool marcar = rbMarcar->isChecked();
    cdeFecRecep->setEnabled(marcar);
    mmObs->setEnabled(marcar);
    chbPasarEntregado->setEnabled(marcar);
    chbPasarEntregado->setChecked(marcar);
}

void TfInfRecepEnvRep::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // A reference, not a copy: the four pages write straight into the model's filter, and Consulta
    // must come after the last of them.
    FiltroInfRecepEnvRep& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_repartidores->Lee(filtro);
    m_ultEstado->Lee(filtro);
    m_otras->Lee(filtro);
    const QueryFragment consulta = m_modelo->Consulta();
    // An invalid query only shows its messages; Aplica is not reached, so this method leaves the
    // listed shipments as they were.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // The date texts go to the model with the query, and the report takes its own from the model,
    // not from the edits, which may have changed since.
    m_modelo->Aplica(consulta, m_fechas->cdeDesde->lineEdit()->text(), m_fechas->cdeHasta->lineEdit()->text());
    if (m_modelo->Tabla().isEmpty()) {
        // With nothing found the user is taken back to the dates. The page is brought to the front
        // first, because an edit on a hidden tab cannot show the focus.
        pcFiltros->setCurrentWidget(m_fechas);
        m_fechas->cdeDesde->setFocus(Qt::OtherFocusReason);
    } else {
        chbPasarEntregado->setFocus(Qt::OtherFocusReason);
    }
}

void TfInfRecepEnvRep::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    // The report is loaded before its memo texts are assigned and printed last, so the texts land
    // in the report that gets printed.
    CargaInforme(kInformeRecepEnvRep, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo->TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo->TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, u"Fecha entrega"_s);
    ImprimeInforme(kInformeRecepEnvRep, grdInfBase(), 0, false, true, true, true);
}

// Shared by the typed code, the grid's double click and Asignar. It takes the panel's values at
// the moment of the call; with Desmarcar chosen, PasarEntregado is false unless the box was ticked
// by other means, since marcarCambiado unticks it.
void TfInfRecepEnvRep::recibe(const QString& ageCargo, const QString& ageOri, const QString& albaran, bool porCargoAlbaran)
{
    RecepcionEnvRep::Datos datos;
    // Takes in a date still being typed, so it has to come before date() is read.
    cdeFecRecep->acceptText();
    datos.Observaciones = mmObs->text();
    datos.FechaRecep = cdeFecRecep->date();
    datos.PasarEntregado = chbPasarEntregado->isChecked();
    datos.Marcar = rbMarcar->isChecked();
    m_recepcion->RecibeEnvio(ageCargo, ageOri, albaran, porCargoAlbaran, datos);
}

void TfInfRecepEnvRep::RecibeCodigo()
{
    // Enter does not leave the delivery note: it is padded as leaving it would.
    m_codigo->AlbaranExit();
    const TClaveEnvio clave = m_codigo->Clave();
    // The last argument follows the short-code setting, the mode in which bbtnAsignarClick also
    // accepts a code without an origin agency.
    recibe(clave.AgeCargo, clave.AgeOri, clave.Albaran, SesionActiva.UsaCodigoCorto);
}

// Receives the current row. The row supplies all three codes, so the cargo-and-note flag is false
// whatever the session's code setting.
void TfInfRecepEnvRep::grdInfBaseDblClick()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    // Stops before anything is sent when the reception date fails the check.
    if (!CompruebaValor(cdeFecRecep, u"Fecha de recepción no válida."_s, true))
        return;
    recibe(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), tabla.value(u"V_COD_AGE_ORI"_s).toString(),
           tabla.value(u"V_ALBARAN"_s).toString(), false);
    m_codigo->meCodAgeCargo()->setFocus(Qt::OtherFocusReason);
}

void TfInfRecepEnvRep::bbtnAsignarClick()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    // When shipments are listed the current row is the one received, whatever the code edits
    // contain.
    if (tabla.isActive() && !tabla.isEmpty()) {
        recibe(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), tabla.value(u"V_COD_AGE_ORI"_s).toString(),
               tabla.value(u"V_ALBARAN"_s).toString(), false);
    } else {
        const TClaveEnvio clave = m_codigo->Clave();
        if (!clave.AgeCargo.isEmpty() && !clave.Albaran.isEmpty() && (SesionActiva.UsaCodigoCorto || !clave.AgeOri.isEmpty()))
            m_codigo->Limpia();
    }
    // Reached from both branches, so the next code can be typed at once.
    m_codigo->meCodAgeCargo()->setFocus(Qt::OtherFocusReason);
}

void TfInfRecepEnvRep::bbtnAbrirEnviosClick()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    // Covers both a table not yet opened and a filter that found nothing; F9 can be pressed in
    // either state.
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    AbreEnvio(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), tabla.value(u"V_COD_AGE_ORI"_s).toString(),
              tabla.value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}
