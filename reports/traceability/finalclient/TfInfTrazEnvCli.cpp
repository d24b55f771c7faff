/*
 * Runs the report window: it builds the filter tabs and the grid, fetches the shipments and lets a
 * permitted login record readings on them. Applying the filter gathers every page into one
 * FiltroInfTrazEnvCli, has the statement built and checked, stores it in the model with its
 * printing texts and reopens the table with it. Readings come from the scan field or a double
 * click on a row, and LecturaInfTrazEnvCli changes the same table the grid shows. The controls and
 * the table must exist before that reader is created, and the profile check decides whether it can
 * be reached.
 */
#include "reports/traceability/finalclient/TfInfTrazEnvCli.h"

#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/CampoLectura.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TextEdit.h"
#include "reports/traceability/finalclient/PaginasInfTrazEnvCli.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using widgets::ColumnTag::Entero;
using widgets::ColumnTag::Fecha;

namespace {

// These help fragments carry no separator at their ends; CargaAyudasTeclado puts the ", " between
// them when it joins them.
const QString kIrEnvioTraz = u"[F9] Ir a envío asociado"_s;
const QString kTeclasTraz = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarTraz = u"[Espacio] Marcar/Desmarcar"_s;
const QString kFiltroEstadosTraz = u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;

// The titles and field names are UTF-8 literals, accents included, and are converted with fromUtf8
// when the columns are made. visible defaults to true, so only a hidden column has to state it.
struct ColumnaTraz {
    const char* campo;
    const char* titulo;
    int tag;
    bool visible = true;
};
// The columns are added to the grid in this order. The summaries in creaRejilla look their columns
// up by field name, so a field renamed here must be renamed there too.
const ColumnaTraz kColumnasTraz[] = {
    {"V_COD_AGE_CARGO", "Agencia Cargo", 0},
    {"V_COD_AGE_ORI", "Agencia Origen", 0},
    {"V_ALBARAN", "Albarán", 0},
    {"V_COD_AGE_DES", "Agencia Destino", 0},
    {"V_COD_TIPO_EST", "Estado", 0},
    {"V_COD_TIPO_SERV", "Tipo Servicio", 0},
    {"D_FEC_HORA_DOC", "Fecha Documentación", Fecha},
    {"D_FECHA", "Fecha Tránsito", Fecha},
    {"D_FEC_ENTR", "Fecha entrega", Fecha},
    {"V_COD_CLI", "Código Cliente", 0},
    {"V_NOM", "Nombre Cliente", 0},
    {"V_COD_CLI_DEP", "Departamento Cliente", 0},
    {"I_BUL", "Bultos", Entero},
    {"I_LEIDOS", "Lecturas", Entero},
    {"I_PENDIENTES", "Pendientes", Entero},
    {"V_CP_DES", "V_CP_DES", 0, false},
};

} // namespace

TfInfTrazEnvCli::TfInfTrazEnvCli(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfTrazEnvCli"_s);
    setWindowTitle(u"Informe de trazabilidad de envíos de cliente final"_s);
    setMinimumWidth(778);
    // Both calls have to come before the reader is made below: creaFiltros sets m_lecturas and
    // creaRejilla sets m_tabla, and the constructor dereferences both.
    creaFiltros();
    creaRejilla();
    m_barraOtros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s, {{u"bbtnEnvio"_s, u"Ir a envío"_s}});
    connect(m_barraOtros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        // The bar reports any of its buttons by name, so the name is tested here. The button and
        // the action acIrEnvio end in the same command.
        if (nombre == u"bbtnEnvio")
            EjecutaComando([this] { acIrEnvioExecute(); });
    });
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });

    widgets::TextEdit& meEnvio = *m_lecturas->meEnvio;
    // The options are passed as a callback, so each reading sees the point, the boxes and the
    // radio groups as they stand at that moment.
    m_lectura = std::make_unique<LecturaInfTrazEnvCli>(*this, *m_tabla, meEnvio, *m_lecturas->beCodPuntoLect, [this] { return OpcionesLectura(); });
    // The reading sounds, clears and refocuses by itself.
    auto* campo = new CampoLectura(*this, meEnvio, u"[0-9,a-z,A-Z]{0, 28}"_s);
    campo->setSonidos(false);
    campo->setLimpia({});
    // The empty optional gives the field no result to act on; the outcome of the reading is
    // handled entirely inside LeeEtiqueta.
    campo->setLectura([this]() -> std::optional<int> {
        meEnvioEnter();
        return std::nullopt;
    });
}

// Defined here, where LecturaInfTrazEnvCli is a complete type, as the unique_ptr holding it needs
// that to destroy it.
TfInfTrazEnvCli::~TfInfTrazEnvCli() = default;

void TfInfTrazEnvCli::creaFiltros()
{
    pnFiltro()->setFixedHeight(190);
    auto* capa = new QHBoxLayout(pnFiltro());
    const ContextoPagina<ModeloInfTrazEnvCli> contexto{*this, m_modelo};

    auto* pcRangoFechas = new QTabWidget(pnFiltro());
    pcRangoFechas->setObjectName(u"pcRangoFechas"_s);
    m_fechas = new PaginaFechasTrazEnvCli(contexto, pcRangoFechas);
    m_fechas->AnadeA(*pcRangoFechas);
    capa->addWidget(pcRangoFechas);

    m_pcRangoAgencias = new QTabWidget(pnFiltro());
    m_pcRangoAgencias->setObjectName(u"pcRangoAgencias"_s);
    capa->addWidget(m_pcRangoAgencias, 1);
    // The order of these entries is also the order of m_listas, which FormCreate loads by index: 0
    // origin, 1 destination, 2 state, 3 service. A new list inserted in the middle would shift the
    // tables loaded into the later ones.
    const struct {
        NombresListaConTodos nombres;
        SeleccionConTodos FiltroInfTrazEnvCli::* campo;
    } listas[] = {
        {{u"tsAgeOri"_s, u"&Origen"_s, u"chlbAgeOri"_s, u"chbAgeOri"_s, u"Todas"_s}, &FiltroInfTrazEnvCli::ageOri},
        {{u"tsAgeDes"_s, u"Desti&no"_s, u"chlbAgeDes"_s, u"chbAgeDes"_s, u"Todas"_s}, &FiltroInfTrazEnvCli::ageDes},
        {{u"tsEstadoUlt"_s, u"&Estado"_s, u"chlbEstadoUlt"_s, u"chbEstadoUlt"_s, u"Todos"_s}, &FiltroInfTrazEnvCli::estadoUlt},
        {{u"tsTipoServ"_s, u"&Servicio"_s, u"chlbTipoServ"_s, u"chbTipoServ"_s, u"Todos"_s}, &FiltroInfTrazEnvCli::tipoServ},
    };
    // m_paginas holds every page that writes into the filter, the dates included although they sit
    // in a tab widget of their own; the loop below therefore skips them when filling the other
    // one.
    m_paginas = {m_fechas};
    for (const auto& l : listas) {
        m_listas.append(new PaginaListaTrazEnvCli(l.nombres, l.campo, contexto, m_pcRangoAgencias));
        m_paginas.append(m_listas.last());
    }
    m_clientes = new PaginaClientesTrazEnvCli(contexto, m_pcRangoAgencias);
    m_otros = new PaginaOtrosTrazEnvCli(contexto, m_pcRangoAgencias);
    m_paginas << m_clientes << m_otros;
    for (PaginaFiltroTrazEnvCli* p : m_paginas)
        if (p != m_fechas)
            p->AnadeA(*m_pcRangoAgencias);

    auto* pcDatos = new QTabWidget(pnFiltro());
    pcDatos->setObjectName(u"pcDatos"_s);
    // This page is kept out of m_paginas because it has no part in the filter; OpcionesLectura
    // reads its controls directly.
    m_lecturas = new PaginaLecturasTrazEnvCli(contexto, pcDatos);
    m_lecturas->AnadeA(*pcDatos);
    capa->addWidget(pcDatos);
}

void TfInfTrazEnvCli::creaRejilla()
{
    // The table belongs to fcdmConsultas. The window, the model, the grid and the reader all work
    // on this one object, so a row changed or deleted by a reading shows in the grid without a new
    // fetch.
    m_tabla = &fcdmConsultas->tbInfTrazEnvCli;
    m_modelo.setTabla(m_tabla);
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const ColumnaTraz& c : kColumnasTraz) {
        widgets::GridColumn* columna =
            vista->addColumn(u"grdInfBase"_s + QString::fromUtf8(c.campo), QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.tag);
        columna->setVisible(c.visible);
    }
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE_CARGO"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(vista->columnByField(u"V_COD_AGE_CARGO"_s), widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    // Each sum is set twice, for the footer and for the group rows, so that parcels, readings and
    // pending ones are totalled overall and per group.
    for (const char* suma : {"I_BUL", "I_LEIDOS", "I_PENDIENTES"}) {
        vista->setFooterSummary(vista->columnByField(QString::fromLatin1(suma)), widgets::SummaryKind::Sum);
        vista->addGroupSummary(vista->columnByField(QString::fromLatin1(suma)), widgets::SummaryKind::Sum);
    }
    vista->setCellDoubleClickHandler([this] { grdInfBaseCellDblClick(); });
}

void TfInfTrazEnvCli::FormCreate()
{
    TfInfBase::FormCreate();
    m_listas[0]->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
    // Origin and destination offer the same agencies, so the second list copies the first, which
    // must already be loaded.
    m_listas[1]->CopiaDe(*m_listas[0]);
    m_listas[2]->Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, kFiltroEstadosTraz);
    m_listas[3]->Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s);
    // The lists as their boxes say, then the codes the window profile keeps checked.
    const QString carpeta = DirectorioUsuario(u"ini"_s);
    // This has to follow the loading above, as marks can be set only on items that are present.
    for (const PaginaListaTrazEnvCli* l : m_listas) {
        MarcaListaChequeo(*l->chlbLista(), l->chbTodas()->isChecked());
        GuardaListaChequeo(*l->chlbLista(), QString(), carpeta);
    }
}

void TfInfTrazEnvCli::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // Each code is registered together with its name, so that a code brought back does not stand
    // beside an empty description.
    for (QObject* e : std::initializer_list<QObject*>{m_clientes->beCodCliDesde, m_clientes->beCodCliHasta, m_lecturas->beCodPuntoLect,
                                                      m_clientes->edCodCliDesde, m_clientes->edCodCliHasta, m_lecturas->edCodPuntoLect})
        RegistraPropiedades(e, {u"text"_s});
    RegistraPropiedades(m_fechas->cbbFechas, {u"currentIndex"_s});
    for (widgets::RadioGroup* g : {m_otros->rgLecturas, m_otros->rgValidados})
        for (int i = 0; i < g->itemCount(); ++i) {
            // The buttons are named before they are registered, giving each its own name from the
            // group and its position: rgLecturas0, rgLecturas1 and rgLecturas2. Reordering the
            // options would therefore make a kept name refer to another option.
            g->button(i)->setObjectName(g->objectName() + QString::number(i));
            RegistraPropiedades(g->button(i), {u"checked"_s});
        }
    for (const PaginaListaTrazEnvCli* l : m_listas)
        RegistraPropiedades(l->chbTodas(), {u"checked"_s});
    // chbMensaje is not registered here and starts checked, as its page creates it.
    RegistraPropiedades(m_lecturas->chbValidarEnvio, {u"checked"_s});
}

void TfInfTrazEnvCli::FormShow()
{
    TfInfBase::FormShow();
    m_pcRangoAgencias->setCurrentIndex(0);
    // Only an empty date takes today's; a date already set stays as it is.
    for (widgets::DateEdit* d : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        if (!d->date())
            d->setDate(core::DateTime::fromDate(QDate::currentDate()));
    m_clientes->MuestraTodos();
}

FiltroInfTrazEnvCli TfInfTrazEnvCli::Filtro() const
{
    FiltroInfTrazEnvCli f;
    // The pages write separate fields, so their order in the list does not affect the result.
    for (const PaginaFiltroTrazEnvCli* p : m_paginas)
        p->Lee(f);
    return f;
}

OpcionesLecturaTrazEnvCli TfInfTrazEnvCli::OpcionesLectura() const
{
    const FiltroInfTrazEnvCli f = Filtro();
    // The values follow the member order of OpcionesLecturaTrazEnvCli: point, messages,
    // validation, then the two radio choices. The two booleans stand side by side, so swapping
    // them would still compile. The radio choices come through Filtro and so get the same index
    // limits as the fetch.
    return {m_lecturas->beCodPuntoLect->text(), m_lecturas->chbMensaje->isChecked(), m_lecturas->chbValidarEnvio->isChecked(), f.lecturas,
            f.validados};
}

// A failed check keeps the rows and the printing texts of the last fetch; a range with one end
// bounds the customers on that side.
void TfInfTrazEnvCli::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const FiltroInfTrazEnvCli filtro = Filtro();
    // The visibility condition is asked for under "E" because that is the alias of the shipments
    // in the statement; both names must agree.
    const UsuarioInfTrazEnvCli usuario{SesionActiva.TipoUsuario, SesionActiva.CodAgencia, FiltroVisibilidadEnvios(u"E"_s)};
    const QueryFragment consulta = ConsultaInfTrazEnvCli(filtro, usuario);
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // Both dates are dereferenced here, so this must stay behind the validity test. The texts are
    // fixed at this moment, for example "05/03/2024" for the fifth of March.
    m_modelo.setConsultaEnviada(consulta.text(), TituloFechaInfTrazEnvCli(filtro.fecha), filtro.desde->toString(u"dd/MM/yyyy"_s),
                                filtro.hasta->toString(u"dd/MM/yyyy"_s));
    // The table is closed before its parameter changes and opened afterwards, so the rows shown
    // belong to the statement the model has just stored.
    m_tabla->close();
    m_tabla->setParam(u"AddSQL"_s, m_modelo.Consulta());
    m_tabla->open();
}

void TfInfTrazEnvCli::grdInfBaseCellDblClick()
{
    // Without the right to read, a double click does nothing, just as the scan field is disabled
    // by CompruebaPermisos.
    if (m_modelo.Lectura())
        m_lectura->LeeFila();
}

void TfInfTrazEnvCli::meEnvioEnter()
{
    m_lectura->LeeEtiqueta();
}

void TfInfTrazEnvCli::acIrEnvioExecute()
{
    // With no fetch made yet or no rows found there is no current shipment to open.
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    // Charge agency, origin agency and albarán together identify the shipment, the same three
    // fields ActualizaLecturasFila searches by.
    AbreEnvio(m_tabla->value(u"V_COD_AGE_CARGO"_s).toString(), m_tabla->value(u"V_COD_AGE_ORI"_s).toString(),
              m_tabla->value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfInfTrazEnvCli::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    CargaInforme(u"InfTrazEnvCli"_s, 0, false);
    // The captions come from the model and not from the controls, so dates edited after the last
    // fetch do not appear over rows they did not select. They are assigned between loading the
    // report and printing it.
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo.TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo.TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo.TextoFecha());
    ImprimeInforme(u"InfTrazEnvCli"_s, grdInfBase(), 0, false, true, true, true);
}

// Readings write: the window's profile must give "LE".
void TfInfTrazEnvCli::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    // The field is closed first and opened again only once the profile has answered. The model
    // keeps that answer, and the double click consults it later.
    m_lecturas->meEnvio->setEnabled(false);
    m_modelo.setLectura(TienePerfil() && DerechoPerfil() == u"LE"_s);
    m_lecturas->meEnvio->setEnabled(m_modelo.Lectura());
}

void TfInfTrazEnvCli::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    // Every help text starts with the F9 hint, as the shipment can be opened from any of these
    // controls.
    const QString comun = kIrEnvioTraz + u", "_s;
    for (QWidget* w : std::initializer_list<QWidget*>{m_fechas->cbbFechas, m_clientes->edCodCliDesde, m_clientes->edCodCliHasta,
                                                      m_lecturas->edCodPuntoLect})
        setAyudaTeclado(w, comun + kTeclasTraz);
    for (widgets::DateEdit* d : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(d, comun + u"[F3] Buscar fecha, "_s + kTeclasTraz);
    for (const PaginaListaTrazEnvCli* l : m_listas) {
        setAyudaTeclado(l->chbTodas(), comun + kMarcarTraz + u", "_s + kTeclasTraz);
        // The check lists get a shorter ending than their boxes, without the next and previous
        // keys that kTeclasTraz announces.
        setAyudaTeclado(l->chlbLista(), comun + kMarcarTraz + u", [Esc] Cerrar"_s);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_otros->rgLecturas, m_otros->rgValidados, m_lecturas->chbMensaje,
                                                      m_lecturas->chbValidarEnvio})
        setAyudaTeclado(w, comun + kMarcarTraz + u", "_s + kTeclasTraz);
    for (QWidget* w : std::initializer_list<QWidget*>{m_clientes->beCodCliDesde, m_clientes->beCodCliHasta})
        setAyudaTeclado(w, comun + u"[F3] Buscar cliente, "_s + kTeclasTraz);
    setAyudaTeclado(m_lecturas->beCodPuntoLect, comun + u"[F3] Buscar pto. de lectura, "_s + kTeclasTraz);
    setAyudaTeclado(m_lecturas->meEnvio, comun + u"[Intro] Realizar lectura, "_s + kTeclasTraz);
    setAyudaTeclado(grInfBase(), comun + u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}
